#pragma once

#include "preview/listener.h"
#include "preview/renderer.h"
#include "preview/transport.h"
#include "source/picturereader.h"

namespace Engine {

/// Carries out the transport's orders and shows each picture when the clock reaches it. It also
/// reports position and end, so it runs for a source without a picture too.
/// It is made, run and destroyed on one thread.
class PicturePlayer
{
public:
    PicturePlayer(const PreviewSetup &setup, Transport &transport, const PlaybackListener &listener);

    /// Returns at the end of the range, when the transport is stopped, or on a failure.
    Result<void> run();

private:
    Result<void> open();
    Result<void> serve(const Transport::PictureOrders &orders);
    Result<void> applyEdits(const Edits &edits, bool redraw);
    Result<void> seek(const Transport::Seek &seek);
    Result<void> step();
    Result<void> play();
    Result<void> snap();

    Result<void> load(double time);
    Result<void> readAhead();
    Result<void> showNext(bool expendable);
    Result<void> showCurrent();
    void reportPosition(double time, bool evenIfSame);

    const PreviewSetup &m_setup;
    Transport &m_transport;
    const PlaybackListener &m_listener;
    Observer m_observer;

    std::unique_ptr<PictureReader> m_reader;
    std::optional<PreviewRenderer> m_renderer;
    bool m_deinterlacing;
    Picture m_current;
    Picture m_next;
    std::optional<PreviewFrame> m_nextRendered;
    std::optional<double> m_end; ///< When the last picture has had its time; known once it has been read.
    double m_shownAt = 0;
    double m_wakeAt = 0;
    int m_seekNumber = 0;
    int m_reportedSeconds = -1;
    bool m_finished = false;
};

} // namespace Engine
