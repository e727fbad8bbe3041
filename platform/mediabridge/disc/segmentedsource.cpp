/*
 * Plays a disc title made of several segments as one continuous source. start lays the segments
 * end to end on one timeline and describes the streams by the longest, the main segment.
 * readPacket then goes through the segments in order, moves their timestamps to that timeline and
 * gives their packets the ids of the main segment's streams, while reposition jumps to the segment
 * that holds a given time. A null m_demuxer means that the segment at m_current has yet to be
 * opened.
 */
#include "disc/segmentedsource.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

// Turns units of the 90 kHz MPEG clock into ticks. tickBase.den has to be a multiple of 90,000, or
// the division would lose a remainder.
constexpr int64_t ticksPerClockUnit = tickBase.den / 90'000;
/// The tables keep 32 bits of a timestamp, so timestamps are compared in those.
constexpr int64_t clockPeriod = (int64_t(1) << 32) * ticksPerClockUnit;
// A timestamp up to an hour before the segment's start counts as early, that is, negative. One
// still further back is taken as a clock that has wrapped.
constexpr int64_t earliestLead = int64_t(3600) * tickBase.den;
/// One stream is stored at most this far ahead of another.
constexpr int64_t longestInterleave = int64_t(2) * tickBase.den;

// Seconds of a segment that are read ahead: to learn all about its streams, or just their timing.
constexpr double thoroughAnalysis = 3;
constexpr double briefAnalysis = 0.3;

// Subtitles are never complete by this test, so describe takes them from the tables.
bool isComplete(const AVCodecParameters &codec)
{
    if (codec.codec_type == AVMEDIA_TYPE_VIDEO)
        return codec.width > 0 && codec.height > 0;
    return codec.codec_type == AVMEDIA_TYPE_AUDIO && codec.sample_rate > 0 && codec.ch_layout.nb_channels > 0;
}

/// For subtitles, and for sound that starts too late for the analysis.
Stream streamFromTables(const DeclaredStream &declared)
{
    Stream stream;
    stream.id = stream.containerId = declared.id;
    AVCodecParameters &codec = *stream.parameters;
    codec.codec_type = declared.type;
    codec.codec_id = declared.codec;
    codec.sample_rate = declared.sampleRate;
    if (declared.channels > 0)
        av_channel_layout_default(&codec.ch_layout, declared.channels);
    if (!declared.extradata.isEmpty()) {
        // FFmpeg frees extradata along with the parameters, so it must come from FFmpeg's
        // allocator. Decoders may read past its end, hence the zeroed padding.
        codec.extradata_size = int(declared.extradata.size());
        codec.extradata =
            static_cast<uint8_t *>(allocated(av_mallocz(codec.extradata_size + AV_INPUT_BUFFER_PADDING_SIZE)));
        std::ranges::copy(declared.extradata, codec.extradata);
    }
    return stream;
}

/// Within a family one decoder reads all, and the demuxer's first guess may be the neighbour.
AVCodecID codecFamily(AVCodecID codec)
{
    // MPEG-1 video in one segment and MPEG-2 in the next thus compare as equal, while AC-3 and DTS
    // do not.
    switch (codec) {
    case AV_CODEC_ID_MPEG1VIDEO:
        return AV_CODEC_ID_MPEG2VIDEO;
    case AV_CODEC_ID_EAC3:
        return AV_CODEC_ID_AC3;
    case AV_CODEC_ID_MP1:
    case AV_CODEC_ID_MP3:
        return AV_CODEC_ID_MP2;
    default:
        return codec;
    }
}

// AV_NOPTS_VALUE marks a missing time; arithmetic on it would make it look like a real one.
void shiftTimes(AVPacket &packet, const auto &shifted)
{
    for (int64_t *time : {&packet.pts, &packet.dts}) {
        if (*time != AV_NOPTS_VALUE)
            *time = shifted(*time);
    }
}

} // namespace

Result<void> SegmentedSource::start(QList<Segment> segments)
{
    if (segments.isEmpty())
        return Failure{u"The disc has no such title or chapter"_s};
    m_segments = std::move(segments);
    // Holds one entry more than there are segments: lengths of 10, 20 and 5 seconds give 0, 10, 30
    // and 35, in ticks. The last is the duration of the title, and it lets segmentEnd treat the
    // last segment like the others.
    m_segmentStarts = {0};
    for (const Segment &segment : std::as_const(m_segments))
        m_segmentStarts.append(m_segmentStarts.last() + toTicks(segment.seconds));
    m_mainSegment = std::ranges::max_element(m_segments, {}, &Segment::seconds) - m_segments.begin();

    // This segment gets the long analysis because its streams stand for those of the whole title.
    if (auto entered = enterSegment(m_mainSegment, 0, thoroughAnalysis); !entered)
        return entered;
    describe();
    if (!firstStream(AVMEDIA_TYPE_VIDEO) && !firstStream(AVMEDIA_TYPE_AUDIO))
        return Failure{u"The title has neither picture nor sound"_s};
    // Reading has to begin at segment 0, so a demuxer that stands in a later one is dropped. If
    // the main segment is the first, its demuxer is kept and used for reading.
    if (m_mainSegment != 0) {
        m_demuxer.reset();
        m_current = 0;
    }
    return {};
}

// Needs the demuxer to be open in the main segment. What the demuxer found is preferred, the
// tables fill in for it, and a stream that neither can describe is left out.
void SegmentedSource::describe()
{
    Description description;
    description.duration = toSeconds(m_segmentStarts.last());
    for (const DeclaredStream &declared : std::as_const(m_segments[m_mainSegment].streams)) {
        AVStream *demuxed = demuxedStream(declared.id);
        if (demuxed && demuxed->codecpar->codec_type == declared.type && isComplete(*demuxed->codecpar))
            description.streams.push_back(Stream::describe(m_demuxer->context(), *demuxed, declared.id));
        else if (declared.codec != AV_CODEC_ID_NONE)
            description.streams.push_back(streamFromTables(declared));
        else
            continue;
        description.streams.back().language = declared.language;
    }
    setDescription(std::move(description));
}

// The old demuxer is dropped first, since it reads through m_bytes, which is replaced here. After
// a failure m_demuxer stays null, so the next readPacket tries this segment again.
Result<void> SegmentedSource::enterSegment(qsizetype index, double seconds, double analysedSeconds)
{
    m_demuxer.reset();
    m_current = index;
    auto bytes = openSegment(index, seconds);
    if (!bytes)
        return bytes.failure();
    m_bytes = std::move(*bytes);
    auto demuxer = Demuxer::open(*m_bytes.reader, m_formatName, observer().log);
    if (!demuxer)
        return demuxer.failure();
    (*demuxer)->context().max_analyze_duration = int64_t(analysedSeconds * AV_TIME_BASE);
    // Has to follow the setting of the limit, which is in units of AV_TIME_BASE: 0.3 seconds are
    // 300,000.
    if (auto analysed = (*demuxer)->analyse(); !analysed)
        return analysed;
    // Stored only after a successful analysis, so a demuxer that is not null is ready to be read.
    m_demuxer = std::move(*demuxer);
    return {};
}

void SegmentedSource::leaveSegment()
{
    m_demuxer.reset();
    ++m_current;
}

Result<void> SegmentedSource::reposition(double seconds)
{
    // The search leaves out the first start and the final end, which keeps the index valid for any
    // time. With starts at 0, 10 and 30 and the end at 35, 12 seconds gives segment 1 and 50 gives
    // segment 2. A time exactly on a start belongs to the segment that begins there.
    const auto after = std::upper_bound(m_segmentStarts.cbegin() + 1, m_segmentStarts.cend() - 1, toTicks(seconds));
    const qsizetype index = after - m_segmentStarts.cbegin() - 1;
    // In that example 50 seconds is 20 into the last segment and is cut to its length of 5; a
    // negative time becomes 0.
    const double within = std::clamp(seconds - toSeconds(m_segmentStarts[index]), 0.0, m_segments[index].seconds);
    return enterSegment(index, within, briefAnalysis);
}

// Goes on until a packet belongs to a known track and to its segment, dropping the others. An
// empty PacketPtr means the end of the title.
Result<PacketPtr> SegmentedSource::readPacket()
{
    while (m_current < m_segments.size()) {
        if (auto entered = m_demuxer ? Result<void>() : enterSegment(m_current, 0, briefAnalysis); !entered)
            return entered.failure();
        auto next = m_demuxer->read();
        if (!next)
            return next;
        // An empty packet without a failure is the end of this segment's data, not of the title.
        if (!*next) {
            leaveSegment();
            continue;
        }

        AVPacket &packet = **next;
        const AVStream &demuxed = *m_demuxer->context().streams[packet.stream_index];
        const Stream *track = trackOf(demuxed);
        if (!track)
            continue;
        // A selected track must stay within one codec family through all segments. For a track
        // that is not selected, a change is no error.
        if (isSelected(track->id)
            && codecFamily(demuxed.codecpar->codec_id) != codecFamily(track->parameters->codec_id))
            return Failure{u"The title changes its %1 codec at %2 seconds"_s
                               .arg(QLatin1StringView(av_get_media_type_string(track->type())))
                               .arg(toSeconds(m_segmentStarts[m_current]))};

        // Both tests below compare with the segment's own length, so its place on the timeline is
        // added only after them.
        makeRelative(packet);
        // Decoding times rise through the file, so a picture this far past the end means that no
        // other stream has anything left for the segment. The rest of its data is not read.
        if (track->type() == AVMEDIA_TYPE_VIDEO && packet.dts != AV_NOPTS_VALUE
            && packet.dts - longestInterleave > segmentEnd()) {
            leaveSegment();
        } else if (keepWithinSegment(packet, track->type())) {
            shiftTimes(packet, [this](int64_t time) { return time + m_segmentStarts[m_current]; });
            // From here on the index carries the track's id, no longer the demuxer's position.
            packet.stream_index = track->id;
            return next;
        }
    }
    return PacketPtr();
}

/// The first with that id: TrueHD comes with a second stream, its AC-3 core, under the same PID.
AVStream *SegmentedSource::demuxedStream(int id) const
{
    const std::span streams(m_demuxer->context().streams, m_demuxer->context().nb_streams);
    const auto found = std::ranges::find(streams, id, &AVStream::id);
    return found == streams.end() ? nullptr : *found;
}

/// Null for a stream that is not declared, or that the main segment lacks.
const Stream *SegmentedSource::trackOf(const AVStream &demuxed) const
{
    const DeclaredStreams &own = m_segments[m_current].streams;
    // The second test turns away a further stream under the same id, because demuxedStream finds
    // only the first.
    const auto declared = std::ranges::find(own, demuxed.id, &DeclaredStream::id);
    if (declared == own.end() || demuxedStream(demuxed.id) != &demuxed)
        return nullptr;

    // Streams are matched by their rank within a type, as ids may differ between segments. For the
    // second audio stream position is 1: the main segment's first audio stream lowers it to 0, and
    // the second one matches.
    auto position = std::ranges::count(own.begin(), declared, declared->type, &DeclaredStream::type);
    for (const DeclaredStream &main : m_segments[m_mainSegment].streams) {
        if (main.type == declared->type && position-- == 0)
            return stream(main.type, main.id);
    }
    return nullptr;
}

/// To ticks from the start of the segment.
void SegmentedSource::makeRelative(AVPacket &packet) const
{
    shiftTimes(packet, [this](int64_t time) {
        // The remainder removes clock wraps. If the segment starts 1 second before the wrap, a
        // timestamp 1 second after it comes out as 2 seconds, not as some 13 hours before the
        // start.
        const int64_t elapsed = (time - m_bytes.startTime * ticksPerClockUnit + earliestLead) % clockPeriod;
        // In C++ the remainder of a negative number is negative, so a period is added before the
        // second one.
        return (elapsed + clockPeriod) % clockPeriod - earliestLead;
    });
}

// Measured from the segment's start, like the times that makeRelative leaves. The value for an
// open end may only be compared with, since adding to it would overflow.
int64_t SegmentedSource::segmentEnd() const
{
    return m_segments[m_current].openEnded ? INT64_MAX : m_segmentStarts[m_current + 1] - m_segmentStarts[m_current];
}

/// A picture outside the segment may be needed to decode one inside; it is then marked as not to be shown.
bool SegmentedSource::keepWithinSegment(AVPacket &packet, AVMediaType type) const
{
    const int64_t time = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (time == AV_NOPTS_VALUE)
        return true;
    // The middle decides, so a packet across a border goes where most of it lies: a 40 ms picture
    // that begins 10 ms early has its middle at 10 ms and stays. A subtitle counts by its start
    // alone.
    const int64_t middle = time + (type == AVMEDIA_TYPE_SUBTITLE ? 0 : packet.duration / 2);
    if (middle >= 0 && middle < segmentEnd())
        return true;
    if (type != AVMEDIA_TYPE_VIDEO)
        return false;
    // A picture that only has its decoding time is shown later than that.
    if (packet.pts != AV_NOPTS_VALUE)
        packet.flags |= AV_PKT_FLAG_DISCARD;
    // Pictures before the start pass, marked, as later ones may build on them. One decoded after
    // the end cannot help any picture inside and is dropped.
    return packet.dts == AV_NOPTS_VALUE || packet.dts + packet.duration / 2 < segmentEnd();
}

} // namespace Engine
