#include "source/soundreader.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// Lossy decoders need what came before to get a sample right.
constexpr double preRoll = 0.5;
/// Up to here, decoding from the start is quick and does not depend on rounded timestamps.
constexpr double shortestSeek = 10;

// Timestamps wobble, and following them blindly would click. A large step is a dropout or an
// overlap at once; a small one only when it has lasted.
constexpr double certainStep = 0.1;
constexpr double toleratedDrift = 0.012;
constexpr double timeToConfirmDrift = 0.1;

} // namespace

SoundReader::SoundReader(std::unique_ptr<Source> source, const Stream &stream, Decoder decoder)
    : m_source(std::move(source)), m_stream(stream), m_decoder(std::move(decoder))
{}

Result<std::unique_ptr<SoundReader>> SoundReader::open(const CIInput &input, const Observer &observer)
{
    const Failure noSuchTrack{u"The source has no audio track %1"_s.arg(input.audioTrack)};
    const auto extras = input.extraAudioInputs();
    if (!extras.empty() && std::size_t(input.audioTrack) >= extras.size())
        return noSuchTrack;
    const QString path = fieldText(extras.empty() ? input.path : extras[input.audioTrack].path);
    auto source = Source::open(SourcePath::parse(path), observer);
    if (!source)
        return source.failure();
    const Stream *stream = extras.empty() ? (*source)->stream(AVMEDIA_TYPE_AUDIO, input.audioTrack)
                                          : (*source)->firstStream(AVMEDIA_TYPE_AUDIO);
    if (!stream)
        return noSuchTrack;
    auto decoder = Decoder::open(*stream, 1, observer.log);
    if (!decoder)
        return decoder.failure();

    // The range of a sound file is held against the file's own duration.
    if (const auto verified = input.mediaInfo.hasVideo ? Result<void>() : (*source)->verifyDuration(); !verified)
        return verified.failure();

    (*source)->select(*stream);
    std::unique_ptr<SoundReader> reader(new SoundReader(std::move(*source), *stream, std::move(*decoder)));
    reader->m_range = Range::of(input, reader->source().description().duration);
    return reader;
}

Result<void> SoundReader::seek(double seconds)
{
    m_position = seconds;
    m_frame.reset();
    m_expectedStart.reset();
    m_drift.reset();
    m_decoder.restart(0);
    if (const auto moved = m_source->seek(seconds < shortestSeek ? 0 : seconds - preRoll); !moved)
        return moved.failure();
    return {};
}

Result<FramePtr> SoundReader::next()
{
    for (;;) {
        if (const auto decoded = decode(); !decoded)
            return decoded.failure();
        if (!m_frame)
            return FramePtr();

        const double rate = m_frame->sample_rate;
        const auto samplesUntil = [&](double time) -> int64_t {
            return std::llround(std::clamp((time - m_position) * rate, double(INT_MIN), double(INT_MAX)));
        };
        const int64_t room = samplesUntil(m_range.end);
        const int64_t gap = samplesUntil(m_frameStart);
        if (room <= 0)
            return FramePtr();
        if (gap > 0) {
            const int64_t count = std::min({gap, room, silenceChunk});
            m_position = count == gap ? m_frameStart : m_position + double(count) / rate;
            return silence(SoundFormat::of(*m_frame), int(count));
        }

        FramePtr frame = std::move(m_frame);
        const int64_t count = std::min(frame->nb_samples + gap, room);
        if (count <= 0)
            continue;
        m_position = m_frameStart + double(count - gap) / rate;
        return count == frame->nb_samples ? std::move(frame) : slice(*frame, int(-gap), int(count));
    }
}

Result<void> SoundReader::decode()
{
    while (!m_frame) {
        auto frame = m_decoder.next([this] { return m_source->read(); });
        if (!frame)
            return frame.failure();
        if (!*frame)
            break;
        if ((*frame)->sample_rate <= 0 || (*frame)->ch_layout.nb_channels <= 0)
            continue;
        m_frame = std::move(*frame);
        m_frameStart = startOf(*m_frame);
        m_expectedStart = m_frameStart + double(m_frame->nb_samples) / m_frame->sample_rate;
    }
    return {};
}

double SoundReader::startOf(const AVFrame &frame)
{
    if (frame.pts == AV_NOPTS_VALUE)
        return m_expectedStart.value_or(0);
    const double stamp = toSeconds(frame.pts);
    const double step = stamp - m_expectedStart.value_or(stamp);
    if (!m_expectedStart || std::abs(step) > certainStep) {
        m_drift.reset();
        return stamp;
    }

    if (std::abs(step) < toleratedDrift)
        m_drift.reset();
    else if (!m_drift || step * m_drift->least < 0)
        m_drift = {*m_expectedStart, step};
    else if (std::abs(step) < std::abs(m_drift->least))
        m_drift->least = step;
    if (!m_drift || *m_expectedStart - m_drift->since < timeToConfirmDrift)
        return *m_expectedStart;
    return *m_expectedStart + std::exchange(m_drift, std::nullopt)->least;
}

} // namespace Engine
