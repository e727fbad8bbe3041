#pragma once

#include "preview/listener.h"
#include "preview/transport.h"

#include <thread>

namespace Engine {

/// One run of a preview, on a thread for the picture and one for the sound, from construction to
/// the end of the range. It starts paused; destroying it stops it and waits. Made on the GUI thread.
class Playback
{
public:
    Playback(const PreviewSetup &setup, const Transport::Seek &start, PlaybackListener listener);
    ~Playback();

    Transport &transport() { return m_transport; }

private:
    void end(const Result<void> &result);

    const PreviewSetup m_setup;
    const PlaybackListener m_listener;
    Transport m_transport;
    std::jthread m_picture;
    std::jthread m_sound;
};

} // namespace Engine
