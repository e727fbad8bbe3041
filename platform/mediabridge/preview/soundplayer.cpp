/*
 * Feeds decoded sound to a speaker and tells the transport how far it has been heard. run() waits
 * for orders and hands them to serve(), which restarts on a new run number, opens or pauses the
 * speaker, and then feeds it. While paused it only decodes ahead, keeping at most one frame
 * pending.
 */
#include "preview/soundplayer.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {
/// A device that has taken nothing for this long is gone.
constexpr double longestStall = 2;
} // namespace

// Until the reader exists only a stop interrupts its opening; after that a newer run does too, so
// a seek cuts a long read short.
SoundPlayer::SoundPlayer(const CIInput &input, QAudioDevice device, Transport &transport, const Log &log)
    : m_input(input), m_device(std::move(device)),
      m_transport(transport), m_observer{log, [this] {
                                             return m_transport.isStopped()
                                                    || (m_reader && !m_transport.isCurrentRun(m_run));
                                         }}
{}

Result<void> SoundPlayer::run()
{
    m_orders = m_transport.awaitSoundOrders(m_orders);
    auto reader = SoundReader::open(m_input, m_observer);
    if (!reader)
        return reader.failure();
    m_reader = std::move(*reader);
    for (; !m_transport.isStopped(); m_orders = m_transport.awaitSoundOrders(m_orders)) {
        // A failure caused by an interruption is dropped, and the loop fetches the orders that
        // caused it.
        if (auto served = serve(); !served && !m_observer.interrupted())
            return served;
    }
    return {};
}

Result<void> SoundPlayer::serve()
{
    if (m_run != m_orders.run) {
        if (auto restarted = restart(); !restarted)
            return restarted;
    }
    if (m_orders.playing && !m_speaker) {
        m_speaker = Speaker::open(m_device);
        // A device that failed to open is forgotten, so later rounds do not try it again.
        if (!m_speaker)
            m_device = {};
    }
    if (m_speaker)
        m_speaker->setPaused(!m_orders.playing);
    return m_orders.playing ? feed() : decode();
}

Result<void> SoundPlayer::restart()
{
    // The run is taken over before seeking, or the observer would see an outdated run and
    // interrupt the seek itself.
    m_run = m_orders.run;
    m_speaker.reset();
    m_chain.emplace(Speaker::format(), 1);
    m_pending.reset();
    m_writtenUntil = m_orders.start;
    m_exhausted = false;
    return m_reader->seek(m_orders.start);
}

Result<void> SoundPlayer::feed()
{
    const double writtenBefore = m_writtenUntil;
    for (int free = room(); free > 0;) {
        if (auto decoded = decode(); !decoded)
            return decoded;
        if (!m_pending)
            break;
        const int count = std::min(free, m_pending->nb_samples);
        // Without a speaker the samples are dropped but still counted, so the rest goes on as if
        // they had been played.
        if (m_speaker)
            m_speaker->write(*slice(*m_pending, 0, count), m_orders.gain);
        m_writtenUntil += double(count) / m_pending->sample_rate;
        free -= count;
        m_pending = count < m_pending->nb_samples ? slice(*m_pending, count, m_pending->nb_samples - count) : nullptr;
    }
    // What is heard lags behind what is written: written until 10.0 with 0.1 buffered means 9.9.
    // The start is the lower limit.
    if (m_speaker && m_writtenUntil > writtenBefore)
        m_transport.followSound(m_run, std::max(m_writtenUntil - m_speaker->bufferedSeconds(), m_orders.start));
    // The end is reported only when the clock has reached the last sample, not when it has been
    // written.
    if (m_exhausted && !m_pending && m_transport.position() >= m_writtenUntil)
        m_transport.endSound(m_run);
    return {};
}

/// Sees to it that samples are pending, unless there are no more.
Result<void> SoundPlayer::decode()
{
    while (!m_pending && !m_exhausted) {
        const auto decoded = m_reader->next();
        if (!decoded)
            return decoded.failure();
        // The empty result at the end goes through the chain as well, and samples that come out
        // then are still played.
        m_exhausted = !*decoded;
        auto converted = m_chain->convert(decoded->get());
        if (!converted)
            return converted.failure();
        if ((*converted)->nb_samples > 0)
            m_pending = std::move(*converted);
    }
    return {};
}

int SoundPlayer::room()
{
    const double overdue = m_transport.position() - m_writtenUntil;
    if (m_speaker) {
        // A full buffer is normal; the device is given up only if the clock is also two seconds
        // past the last written sample and more sound is to come.
        if (const int free = m_speaker->room(); free > 0 || overdue < longestStall || m_exhausted)
            return free;
        m_observer.log(u"The sound device has stopped; playing on without it."_s);
        m_speaker.reset();
        m_device = {};
    }
    // Without a speaker the clock makes the room: 0.01 seconds overdue at 48000 gives 480 samples.
    return int(std::clamp(overdue, 0.0, longestStall) * Speaker::format().rate);
}

} // namespace Engine
