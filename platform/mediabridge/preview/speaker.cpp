/*
 * Plays 16-bit stereo through a Qt audio sink to which the caller pushes samples. open() starts
 * the sink at once; after that the caller asks room(), writes no more than that, and learns from
 * bufferedSeconds() how much is still to be heard.
 */
#include "preview/speaker.h"

#include <QIODevice>

#include <vector>

namespace Engine {
namespace {

constexpr int sampleRate = 48000;
constexpr int channels = 2;
// A sample here covers both channels, so it takes 2 * 2 = 4 bytes.
constexpr int bytesPerSample = channels * sizeof(int16_t);
constexpr double bufferSeconds = 0.15;

QAudioFormat deviceFormat()
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

SoundFormat Speaker::format()
{
    return {AV_SAMPLE_FMT_S16, sampleRate, defaultLayout(channels)};
}

Speaker::Speaker(const QAudioDevice &device) : m_sink(device, deviceFormat()) {}

std::unique_ptr<Speaker> Speaker::open(const QAudioDevice &device)
{
    if (device.isNull())
        return nullptr;
    std::unique_ptr<Speaker> speaker(new Speaker(device));
    // The size has to be set before the start to take effect: 0.15 * 48000 = 7200 samples, or
    // 28800 bytes.
    speaker->m_sink.setBufferSize(qsizetype(bufferSeconds * sampleRate) * bytesPerSample);
    speaker->m_input = speaker->m_sink.start();
    return speaker->m_input && speaker->m_sink.state() != QAudio::StoppedState ? std::move(speaker) : nullptr;
}

void Speaker::setPaused(bool paused)
{
    // Does nothing if the state stays the same, so it can be called on every round.
    if (std::exchange(m_paused, paused) == paused)
        return;
    if (paused)
        m_sink.suspend();
    else
        m_sink.resume();
}

int Speaker::room()
{
    // Lets the sink handle its pending events, as this thread runs no event loop that would do it.
    m_events.processEvents();
    return m_sink.state() == QAudio::StoppedState ? 0 : int(m_sink.bytesFree() / bytesPerSample);
}

void Speaker::write(const AVFrame &frame, double gain)
{
    const auto *first = reinterpret_cast<const int16_t *>(frame.data[0]);
    std::vector<int16_t> values(first, first + std::ptrdiff_t(frame.nb_samples) * channels);
    // Limits instead of wrapping around: 30000 at a gain of 2 becomes 32767, not a negative value.
    for (int16_t &value : values)
        value = int16_t(std::clamp<double>(value * gain, INT16_MIN, INT16_MAX));
    m_input->write(reinterpret_cast<const char *>(values.data()), qint64(frame.nb_samples) * bytesPerSample);
}

double Speaker::bufferedSeconds() const
{
    // 14400 occupied bytes are 3600 samples, or 0.075 seconds.
    return double(std::max<qsizetype>(m_sink.bufferSize() - m_sink.bytesFree(), 0)) / bytesPerSample / sampleRate;
}

} // namespace Engine
