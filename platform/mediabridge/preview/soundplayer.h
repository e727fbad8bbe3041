#pragma once

#include "preview/speaker.h"
#include "preview/transport.h"
#include "source/soundreader.h"

namespace Engine {

/// Plays an input's sound as the transport says; without a working device, silently by the clock.
/// It is made, run and destroyed on one thread.
class SoundPlayer
{
public:
    SoundPlayer(const CIInput &input, QAudioDevice device, Transport &transport, const Log &log);

    /// Returns when the transport is stopped, or on a failure.
    Result<void> run();

private:
    Result<void> serve();
    Result<void> restart();
    Result<void> feed();
    Result<void> decode();
    int room();

    const CIInput &m_input;
    QAudioDevice m_device;
    Transport &m_transport;
    Observer m_observer;
    Transport::SoundOrders m_orders;

    std::unique_ptr<SoundReader> m_reader;
    std::optional<SoundChain> m_chain;
    std::unique_ptr<Speaker> m_speaker;
    int m_run = 0;
    FramePtr m_pending;
    double m_writtenUntil = 0;
    bool m_exhausted = false;
};

} // namespace Engine
