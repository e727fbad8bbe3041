#pragma once

#include "filter/soundchain.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QEventLoop>

namespace Engine {

/// A sound device with a short buffer. It lives on one thread, which needs no event loop of its own.
class Speaker
{
public:
    static SoundFormat format();
    /// Null when the device does not play.
    static std::unique_ptr<Speaker> open(const QAudioDevice &device);

    void setPaused(bool paused);
    /// How many samples it takes now.
    int room();
    /// The gain is applied this late so that a change of volume is heard at once.
    void write(const AVFrame &frame, double gain);
    /// What has been written and not yet heard.
    double bufferedSeconds() const;

private:
    explicit Speaker(const QAudioDevice &device);

    QEventLoop m_events;
    QAudioSink m_sink;
    QIODevice *m_input = nullptr; ///< Belongs to the sink.
    bool m_paused = false;
};

} // namespace Engine
