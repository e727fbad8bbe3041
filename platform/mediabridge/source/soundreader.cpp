#include "source/soundreader.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// Lossy decoders need what came before to get a sample right.
constexpr double preRoll = 0.5;
/// Up to here, decoding from the start is quick and does not depend on rounded timestamps.
constexpr double shortestSeek = 10;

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

    // The range of a sound file is held against the file's own duration, and a seek needs to know
    // whether the timestamps can place it.
    if (const auto verified = (*source)->verifyDuration(); !verified)
        return verified.failure();

    (*source)->select(*stream);
    std::unique_ptr<SoundReader> reader(new SoundReader(std::move(*source), *stream, std::move(*decoder)));
    reader->m_clock = reader->clockFrom(0);
    reader->m_range = Range::of(input, reader->source().description().duration);
    return reader;
}

Result<void> SoundReader::seek(double seconds)
{
    m_position = seconds;
    m_frame.reset();
    m_held.clear();
    m_isDrained = false;
    m_decoder.restart(0);
    const bool fromStart = seconds < shortestSeek;
    // Where a seek lands, only the timestamps tell the time, and only if they do not lie.
    m_clock = clockFrom(fromStart ? std::optional<int64_t>(0) : std::nullopt);
    m_isLandingJudged = fromStart || m_source->soundMayLie();
    if (!fromStart && m_source->soundMayLie())
        return placeBySamples();
    if (const auto moved = m_source->seek(fromStart ? 0 : seconds - preRoll); !moved)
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
        if (const auto start = m_clock.take()) {
            m_frame = std::move(m_held.front());
            m_held.pop_front();
            m_frameStart = toSeconds(*start);
            break;
        }
        if (m_isDrained)
            break;
        auto frame = m_decoder.next([this] { return m_source->read(); });
        if (!frame)
            return frame.failure();
        if (!*frame) {
            m_isDrained = true;
            m_clock.finish();
            continue;
        }
        const AVFrame &decoded = **frame;
        if (decoded.sample_rate <= 0 || decoded.ch_layout.nb_channels <= 0)
            continue;
        const auto stamp = decoded.pts != AV_NOPTS_VALUE ? std::optional(decoded.pts) : std::nullopt;
        m_clock.add(stamp, av_rescale(decoded.nb_samples, tickBase.den, decoded.sample_rate));
        m_held.push_back(std::move(*frame));
        if (!m_isLandingJudged && m_clock.isAnchored()) {
            m_isLandingJudged = true;
            if (m_clock.isLying()) {
                if (const auto placed = placeBySamples(); !placed)
                    return placed;
            }
        }
    }
    return {};
}

SoundClock SoundReader::clockFrom(std::optional<int64_t> start) const
{
    SoundClock clock(start);
    if (m_source->soundEndsWithPicture())
        clock.setEndsWithPicture();
    return clock;
}

/// The timestamps where a seek landed lie, so the samples before it are counted instead.
Result<void> SoundReader::placeBySamples()
{
    const auto place = m_source->seekBySamples(std::max(m_position - preRoll, 0.0));
    if (!place)
        return place.failure();
    m_held.clear();
    m_decoder.restart(0);
    m_clock = *place ? SoundClock((*place)->time, (*place)->lead) : SoundClock(toTicks(m_range.end));
    if (m_source->soundEndsWithPicture())
        m_clock.setEndsWithPicture();
    return {};
}

} // namespace Engine
