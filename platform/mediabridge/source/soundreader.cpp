#include "source/soundreader.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// Lossy decoders need what came before to get a sample right.
constexpr double preRoll = 0.5;
/// Up to here, decoding from the start is quick and does not depend on rounded timestamps.
constexpr double shortestSeek = 10;
/// A difference from where the sound before ends that is drift, and not rounding, is stretched away
/// within a second. A larger one, which the clock did not believe as a step, is cut or filled.
constexpr double shortestDrift = 0.001;
constexpr double longestDrift = 0.02;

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
    m_stretcher.reset();
    m_hasGiven = false;
    // A source that moves starts its timeline afresh, and finds the jumps on the way again.
    m_joins = {};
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
        int64_t gap = samplesUntil(m_frameStart);
        if (room <= 0)
            return FramePtr();
        const bool isDrift = m_hasGiven && !m_isStep && std::abs(gap) <= std::llround(longestDrift * rate);
        if (m_stretcher && (!isDrift || SoundFormat::of(*m_frame) != m_stretched))
            return emptyStretcher(room);
        if (isDrift && (m_stretcher || std::abs(gap) >= std::llround(shortestDrift * rate)))
            return stretched(gap, room);
        // Less than that is rounding, or drift too small yet to stretch: the frame follows on, and the
        // difference stays for later.
        if (isDrift) {
            gap = 0;
            m_frameStart = m_position;
        }
        if (gap > 0) {
            const int64_t count = std::min({gap, room, silenceChunk});
            m_position = count == gap ? m_frameStart : m_position + double(count) / rate;
            return silence(SoundFormat::of(*m_frame), int(count));
        }

        FramePtr frame = std::move(m_frame);
        const int64_t count = std::min(frame->nb_samples + gap, room);
        if (count <= 0)
            continue;
        m_hasGiven = true;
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
            m_isStep = m_clock.tookStep();
            break;
        }
        if (m_isDrained)
            break;
        auto frame = m_decoder.next([this] {
            auto packet = m_source->read();
            passJoins();
            return packet;
        });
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
    if (m_source->soundStampsCountSamples())
        clock.setStampsCountSamples();
    return clock;
}

/// Where the clock drifts from the samples, the frame is stretched by as much, over a second.
Result<FramePtr> SoundReader::stretched(int64_t drift, int64_t room)
{
    const int rate = m_frame->sample_rate;
    if (!m_stretcher) {
        m_stretched = SoundFormat::of(*m_frame);
        m_stretcher.emplace(m_stretched, 1.0);
    }
    if (const auto stretching = m_stretcher->stretch(int(drift), rate); !stretching)
        return stretching.failure();
    const int64_t heldBefore = m_stretcher->held();
    auto result = m_stretcher->convert(m_frame.get());
    if (!result)
        return result.failure();
    m_frame.reset();
    // What the resampler holds back has been taken, and comes out with the next frame.
    const int64_t taken = (*result)->nb_samples + m_stretcher->held() - heldBefore;
    m_position += double(std::min(taken, room)) / rate;
    if ((*result)->nb_samples > room)
        return slice(**result, 0, int(room));
    return std::move(*result);
}

/// Gives what the stretcher holds, before a step or a change of format, after which it is built anew.
Result<FramePtr> SoundReader::emptyStretcher(int64_t room)
{
    auto rest = m_stretcher->convert(nullptr);
    m_stretcher.reset();
    if (!rest)
        return rest.failure();
    const int64_t count = std::clamp<int64_t>((*rest)->nb_samples, 0, room);
    return count == (*rest)->nb_samples ? std::move(*rest) : slice(**rest, 0, int(count));
}

/// The clock cuts the sound's overlap where the whole recording jumps.
void SoundReader::passJoins()
{
    const auto joins = m_source->joins();
    if (joins.first > 0 && joins != m_joins)
        m_clock.joinAt(joins.second);
    m_joins = joins;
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
    if (m_source->soundStampsCountSamples())
        m_clock.setStampsCountSamples();
    return {};
}

} // namespace Engine
