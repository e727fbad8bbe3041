#include "preview/playback.h"

#include "preview/pictureplayer.h"
#include "preview/soundplayer.h"

#include <QMediaDevices>

namespace Engine {

Playback::Playback(const PreviewSetup &setup, const Transport::Seek &start, PlaybackListener listener)
    : m_setup(setup), m_listener(std::move(listener))
{
    m_transport.setGain(setup.edits.gain());
    m_transport.seek(start);
    m_picture = std::jthread([this] { end(PicturePlayer(m_setup, m_transport, m_listener).run()); });
    if (!SoundReader::isWanted(setup.input))
        return;
    // Qt keeps its list of devices on the thread that first asks for it, which must outlive this one.
    m_sound = std::jthread([this, device = QMediaDevices::defaultAudioOutput()] {
        end(SoundPlayer(m_setup.input, device, m_transport, m_listener.log).run());
    });
}

Playback::~Playback()
{
    m_transport.stop();
}

void Playback::end(const Result<void> &result)
{
    if (m_transport.isStopped())
        return;
    m_transport.stop();
    if (!result)
        m_listener.log(result.failure().message);
    m_listener.ended(!result);
}

} // namespace Engine
