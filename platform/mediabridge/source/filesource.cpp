#include "source/filesource.h"

#include "source/decoder.h"
#include "source/oggpages.h"
#include "source/samplecounter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QtEndian>

extern "C" {
#include <libavutil/avstring.h>
#include <libavutil/parseutils.h>
}

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// A start this little before zero is an encoder's warm-up, which is not meant to be heard.
constexpr double longestPriming = 0.1;
constexpr double credibleUnknownDuration = 3600;
constexpr int steadinessSamples = 16;
/// How much longer than usual a stretch of bytes may last before a jump is suspected in it.
constexpr int bitRateSpread = 5;
constexpr int packetsPerSample = 64;
/// A longer file is measured this far, and taken to go on at the same bit rate.
constexpr int64_t mostMeasuredBytes = 256'000'000;
constexpr int largestPlaceholder = 19;
/// A sound that goes on longer than the picture by more than this may be a clock that lies.
constexpr double longestOverhang = 0.1;
/// How much of the end of such a sound is read to judge its clock, and how many bytes at most.
constexpr double judgedEnd = 6;
/// And of the start of a sound alone.
constexpr double judgedStart = 6;
constexpr int64_t mostJudgedBytes = 16'000'000;
constexpr int64_t mostJudgedFileBytes = 64'000'000;

std::span<AVStream *> streamsOf(const AVFormatContext &context)
{
    return {context.streams, context.nb_streams};
}

bool isUsable(const AVStream &stream)
{
    const AVCodecParameters &codec = *stream.codecpar;
    switch (codec.codec_type) {
    case AVMEDIA_TYPE_VIDEO:
        return codec.width > 0 && codec.height > 0 && !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
    case AVMEDIA_TYPE_AUDIO:
        return codec.sample_rate > 0 && codec.ch_layout.nb_channels > 0;
    case AVMEDIA_TYPE_SUBTITLE:
        return avcodec_find_decoder(codec.codec_id) != nullptr;
    default:
        return false;
    }
}

bool isContinuous(const AVStream &stream)
{
    return stream.codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE && isUsable(stream);
}

/// There is such a stream, but it begins, or has its first key frame, beyond what has been analysed.
bool awaitsStream(const AVFormatContext &context, AVMediaType type)
{
    const auto isOfType = [type](const AVStream *stream) {
        return stream->codecpar->codec_type == type && stream->codecpar->codec_id != AV_CODEC_ID_NONE
               && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC);
    };
    const auto isReady = [&isOfType](const AVStream *stream) { return isOfType(stream) && isUsable(*stream); };
    return std::ranges::any_of(streamsOf(context), isOfType) && std::ranges::none_of(streamsOf(context), isReady);
}

int64_t startOf(const AVStream &stream)
{
    return toTicks(stream.start_time, stream.time_base);
}

/// The earliest start of the streams, but for those whose first timestamps are known to lie.
int64_t originOf(const AVFormatContext &context, const std::set<int> &lying)
{
    std::optional<int64_t> origin;
    for (const AVStream *stream : streamsOf(context)) {
        const int64_t start = startOf(*stream);
        if (isContinuous(*stream) && start != AV_NOPTS_VALUE && !lying.contains(stream->index))
            origin = std::min(origin.value_or(start), start);
    }
    return origin && (*origin > 0 || *origin < -toTicks(longestPriming)) ? *origin : 0;
}

/// Where the container says that the stream's timestamps end, if it keeps that for each stream.
/// Matroska keeps it among the track's tags.
std::optional<int64_t> endOf(const AVFormatContext &context, const AVStream &stream, bool isMatroska)
{
    const AVDictionaryEntry *tag = isMatroska ? av_dict_get(stream.metadata, "DURATION", nullptr, 0) : nullptr;
    if (int64_t end = 0; tag && av_parse_time(&end, tag->value, 1) == 0)
        return toTicks(end, {1, AV_TIME_BASE});
    if (context.duration_estimation_method != AVFMT_DURATION_FROM_STREAM || stream.start_time == AV_NOPTS_VALUE
        || stream.duration == AV_NOPTS_VALUE)
        return std::nullopt;
    return toTicks(stream.start_time + stream.duration, stream.time_base);
}

/// MP4 tells where the sound ends by shortening its last packet, but the decoder gives all of it.
void markPadding(AVPacket &packet, const AVStream &stream)
{
    const AVCodecParameters &codec = *stream.codecpar;
    if (codec.codec_id != AV_CODEC_ID_AAC || packet.pts == AV_NOPTS_VALUE || packet.duration <= 0
        || packet.side_data_elems > 0 || packet.pts + packet.duration != toTicks(stream.duration, stream.time_base))
        return;
    const int64_t padding = codec.frame_size - av_rescale(packet.duration, codec.sample_rate, tickBase.den);
    if (padding <= 0)
        return;
    // The side data: samples to skip at the start and at the end, and a reason for each.
    constexpr int size = 2 * sizeof(uint32_t) + 2;
    uint8_t *data = allocated(av_packet_new_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, size));
    qToLittleEndian(uint32_t(padding), data + sizeof(uint32_t));
}

/// With packed B-frames, an empty frame follows each pair and can carry the key flag of the first.
void unmarkPlaceholder(AVPacket &packet, const AVStream &stream)
{
    if (stream.codecpar->codec_id == AV_CODEC_ID_MPEG4 && packet.size <= largestPlaceholder)
        packet.flags &= ~AV_PKT_FLAG_KEY;
}

/// AVI only counts its frames, so those that a decoder holds back would make the picture late.
void makeUpForReordering(AVPacket &packet, const AVStream &stream)
{
    const int64_t delay = toTicks(stream.codecpar->video_delay, av_inv_q(stream.r_frame_rate));
    if (delay != AV_NOPTS_VALUE)
        shiftTimes(packet, -delay);
}

} // namespace

/// The clocks of the sound streams of a read, which weigh their packets' timestamps, and which of them
/// were caught lying anywhere in what was read.
class SoundClocks
{
public:
    /// Marks are left where the sound is counted from its start.
    using Marks = std::function<void(int stream, const Source::SoundMark &mark)>;

    SoundClocks(const AVFormatContext &context, std::optional<int64_t> start, Marks marks = {})
        : m_context(context), m_start(start), m_marks(std::move(marks))
    {}

    void add(const AVPacket &packet)
    {
        const AVStream &stream = *m_context.streams[packet.stream_index];
        if (stream.codecpar->codec_type != AVMEDIA_TYPE_AUDIO || !isUsable(stream))
            return;
        const auto stamp = packet.pts != AV_NOPTS_VALUE ? std::optional(packet.pts) : std::nullopt;
        const auto [place, isNew] =
            m_streams.try_emplace(packet.stream_index, stream, m_start.value_or(stamp.value_or(0)));
        auto &[counter, clock, start, marks] = place->second;
        // Ogg's granule positions count samples.
        if (isNew && std::string_view(m_context.iformat->name) == "ogg")
            clock.setStampsCountSamples();
        clock.add(stamp, counter.count(packet));
        marks.add(packet);
        while (const auto time = clock.take()) {
            if (const auto mark = marks.timed(*time); mark && m_marks)
                m_marks(packet.stream_index, *mark);
        }
        noteLies(packet.stream_index, clock);
    }

    void finish()
    {
        for (auto &[id, stream] : m_streams) {
            stream.clock.finish();
            noteLies(id, stream.clock);
        }
    }

    /// Where the sound that goes furthest ends.
    int64_t end() const
    {
        int64_t end = 0;
        for (const auto &[id, stream] : m_streams)
            end = std::max(end, stream.clock.end());
        return end;
    }

    bool hasLied(int stream) const { return m_lied.contains(stream); }
    const std::set<int> &lied() const { return m_lied; }

    /// How much sound of the stream has been read.
    int64_t lengthOf(int stream) const
    {
        const auto found = m_streams.find(stream);
        return found != m_streams.end() ? found->second.clock.end() - found->second.start : 0;
    }

    /// Where the sound of the stream ends.
    int64_t endOf(int stream) const
    {
        const auto found = m_streams.find(stream);
        return found != m_streams.end() ? found->second.clock.end() : 0;
    }

private:
    void noteLies(int stream, const SoundClock &clock)
    {
        if (clock.isLying())
            m_lied.insert(stream);
    }

    struct Stream
    {
        Stream(const AVStream &stream, int64_t start) : counter(*stream.codecpar), clock(start), start(start) {}

        SampleCounter counter;
        SoundClock clock;
        int64_t start;
        Source::MarkMaker marks;
    };

    const AVFormatContext &m_context;
    std::optional<int64_t> m_start;
    Marks m_marks;
    std::map<int, Stream> m_streams;
    std::set<int> m_lied;
};

namespace {

void addTags(Tags &tags, const AVDictionary *dictionary)
{
    for (const AVDictionaryEntry *tag = nullptr; (tag = av_dict_get(dictionary, "", tag, AV_DICT_IGNORE_SUFFIX));)
        tags.insert(tag->key, tag->value);
}

} // namespace

FileSource::FileSource(std::unique_ptr<FileReader> reader, QString suffix, const Observer &observer)
    : Source(observer), m_reader(std::move(reader)), m_suffix(std::move(suffix))
{}

Result<std::unique_ptr<Source>> FileSource::open(const QString &path, const Observer &observer)
{
    auto reader = FileReader::open(path);
    if (!reader)
        return reader.failure();
    const QFileInfo file(path);
    std::unique_ptr<FileSource> source(new FileSource(std::move(*reader), file.suffix(), observer));
    source->m_identity =
        u"%1\n%2\n%3"_s.arg(file.absoluteFilePath()).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    if (const auto opened = source->rewind(); !opened)
        return opened.failure();
    const AVFormatContext &context = source->m_demuxer->context();
    if (awaitsStream(context, AVMEDIA_TYPE_VIDEO) || awaitsStream(context, AVMEDIA_TYPE_AUDIO)) {
        source->m_analysis = Demuxer::Analysis::Long;
        if (const auto reopened = source->rewind(); !reopened)
            return reopened.failure();
    }
    if (const auto judged = source->judgeEarlySound(); !judged)
        return judged.failure();
    source->describe();
    if (!source->firstStream(AVMEDIA_TYPE_VIDEO) && !source->firstStream(AVMEDIA_TYPE_AUDIO))
        return Failure{u"\"%1\" has neither picture nor sound"_s.arg(path)};
    return std::unique_ptr<Source>(std::move(source));
}

/// Starts afresh, which unlike a seek to zero works in every format and loses no first packet.
Result<void> FileSource::rewind()
{
    // The demuxer of a long file holds a large index, which is not kept twice.
    m_demuxer.reset();
    m_reader->seek(0);
    auto demuxer = Demuxer::detect(*m_reader, m_suffix, observer().log);
    if (!demuxer)
        return demuxer.failure();
    m_demuxer = std::move(*demuxer);
    if (auto analysed = m_demuxer->analyse(m_analysis); !analysed)
        return analysed;
    m_origin = originOf(m_demuxer->context(), m_lyingStarts);
    resetTimeline();
    discardUnselected();
    m_isUntouched = true;
    m_isRewindDue = false;
    return {};
}

/// Rewinds unless nothing has been read since the last time, which in MP4 spares reading its index again.
Result<void> FileSource::restart()
{
    if (m_demuxer && m_isUntouched && !m_isRewindDue)
        return {};
    return rewind();
}

/// Weighs the sound of the packets from here on, until it is enough or the bytes read reach their limit.
Result<void> FileSource::judgeSound(SoundClocks &sound, const std::function<bool()> &isEnough)
{
    for (int64_t firstByte = -1; !isEnough();) {
        if (observer().interrupted())
            return Failure{u"Reading was interrupted"_s};
        const auto packet = readPacket();
        if (!packet)
            return packet.failure();
        if (!*packet || (firstByte >= 0 && (*packet)->pos - firstByte > mostJudgedBytes))
            break;
        if (firstByte < 0)
            firstByte = (*packet)->pos;
        sound.add(**packet);
    }
    sound.finish();
    return {};
}

/// A sound that begins clearly before the picture moves the start of the recording, unless its first
/// timestamps lie: a clock that ends on time begins early, and runs fast to catch up.
Result<void> FileSource::judgeEarlySound()
{
    const AVFormatContext &context = m_demuxer->context();
    const AVStream *picture = nullptr;
    for (const AVStream *stream : streamsOf(context)) {
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && isUsable(*stream) && !picture)
            picture = stream;
    }
    if (!picture || startOf(*picture) == AV_NOPTS_VALUE || !keepsSoundTimestamps())
        return {};
    std::set<int> early;
    for (const AVStream *stream : streamsOf(context)) {
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && isUsable(*stream)
            && startOf(*stream) != AV_NOPTS_VALUE && startOf(*stream) < startOf(*picture) - toTicks(longestOverhang))
            early.insert(stream->index);
    }
    if (early.empty())
        return {};
    SoundClocks sound(context, std::nullopt);
    const auto isJudged = [&] {
        return std::ranges::all_of(early, [&](int id) { return sound.lengthOf(id) >= SoundClock::longestJudgement; });
    };
    if (const auto judged = judgeSound(sound, isJudged); !judged)
        return judged;
    std::ranges::copy_if(early, std::inserter(m_lyingStarts, m_lyingStarts.end()),
                         [&](int id) { return sound.hasLied(id); });
    return rewind();
}

Result<void> FileSource::verifyDuration()
{
    const bool goesByBitRate = m_demuxer->context().duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
    const bool isGuessed = description().duration <= 0 || (goesByBitRate && !isFormat("dv"));
    // A sound alone lasts as long as its samples, which its timestamps need not tell.
    const bool isSoundAlone = !firstStream(AVMEDIA_TYPE_VIDEO) && keepsSoundTimestamps();
    const auto overhanging = overhang();
    if (!isGuessed && !isSoundAlone && !overhanging && !isFormat("mpeg,mpegts"))
        return {};
    bool isMeasured = isGuessed || !canSeekByTime();
    // The container knows only the last link of a chain, and the links are counted.
    if (isSoundAlone && isFormat("ogg") && isChainedOgg(*m_reader)) {
        m_isUntouched = false;
        isMeasured = true;
    }
    // Reading all of a small file weighs all of its sound; of a large one, only the ends are read.
    isMeasured = isMeasured || (overhanging && m_reader->size().value_or(0) <= mostJudgedFileBytes);
    if (!isMeasured && isSoundAlone) {
        // The container's length stands unless the clock is caught lying where the sound begins or ends.
        auto lies = soundLiesAfterStart();
        const int64_t end = m_origin + toTicks(description().duration);
        if (lies && !*lies && seeksCheaplyTo(end - toTicks(judgedEnd)))
            lies = soundLiesBefore(end);
        if (!lies)
            return lies.failure();
        isMeasured = *lies;
    } else if (!isMeasured && overhanging) {
        const auto lies = soundLiesBefore(overhanging->pictureEnd.value_or(overhanging->soundEnd));
        if (!lies)
            return lies.failure();
        if (*lies && overhanging->pictureEnd)
            setDuration(toSeconds(*overhanging->pictureEnd - m_origin));
        isMeasured = *lies && !overhanging->pictureEnd;
        // The picture tells the length, but only counting the samples tells where a seek into the sound
        // lands, so they are counted once, for every later seek.
        const Stream *sound = firstStream(AVMEDIA_TYPE_AUDIO);
        if (*lies && overhanging->pictureEnd && sound && !hasMarks(sound->id)) {
            if (const auto counted = measureDuration(false); !counted)
                return counted.failure();
        }
    }
    if (isMeasured) {
        const auto measured = measureDuration(isGuessed);
        if (!measured)
            return measured.failure();
        if (*measured > 0)
            setDuration(*measured);
    }
    // Whatever reads next rewinds first, unless it seeks.
    m_isRewindDue = !m_isUntouched;
    return {};
}

/// The end of the picture or of the first sound, whichever goes further: the sound that is converted
/// unless another is chosen. A sound ends where the samples of its packets do, as its clock weighs
/// their timestamps. A file too large to be read whole is taken to go on at the same bit rate, but
/// only where the container does not know its length.
Result<double> FileSource::measureDuration(bool mayExtrapolate)
{
    if (const auto rewound = restart(); !rewound)
        return rewound.failure();
    SoundClocks sound(m_demuxer->context(), 0, [this](int stream, const SoundMark &mark) { learnMark(stream, mark); });
    const int64_t size = m_reader->size().value_or(0);
    double share = 1;
    for (int64_t position = 0;;) {
        if (observer().interrupted())
            return Failure{u"Reading was interrupted"_s};
        const auto packet = readPacket();
        if (!packet)
            return packet.failure();
        if (!*packet)
            break;
        sound.add(**packet);
        position = std::max(position, (*packet)->pos);
        if (position > mostMeasuredBytes) {
            if (!mayExtrapolate)
                return 0.0;
            share = double(size) / double(position);
            break;
        }
    }
    sound.finish();
    for (const int stream : sound.lied())
        setSoundMayLie(stream);
    const Stream *firstSound = firstStream(AVMEDIA_TYPE_AUDIO);
    const int64_t soundEnd = firstSound ? sound.endOf(firstSound->id) : 0;
    return toSeconds(std::max(m_timeline.pictureClock(), soundEnd)) * share;
}

/// Of a recording with a picture and sound whose timestamps may lie: where the container says that
/// the picture ends, when a sound goes on clearly longer or the container does not know its end.
std::optional<FileSource::Overhang> FileSource::overhang() const
{
    AVFormatContext &context = m_demuxer->context();
    const int picture = av_find_best_stream(&context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (picture < 0 || !isUsable(*context.streams[picture]) || !keepsSoundTimestamps())
        return std::nullopt;
    const bool isMatroska = isFormat("matroska");
    const auto pictureEnd = endOf(context, *context.streams[picture], isMatroska);
    const int64_t end = m_origin + toTicks(description().duration);
    for (const AVStream *stream : streamsOf(context)) {
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO || !isUsable(*stream))
            continue;
        const auto soundEnd = endOf(context, *stream, isMatroska);
        if (!pictureEnd || !soundEnd || *soundEnd > *pictureEnd + toTicks(longestOverhang))
            return Overhang{pictureEnd, soundEnd.value_or(end)};
    }
    return std::nullopt;
}

/// Reads the packets of the last seconds before the end, and whether a sound's clock lies there.
Result<bool> FileSource::soundLiesBefore(int64_t end)
{
    const int64_t from = av_rescale_q(end - toTicks(judgedEnd), tickBase, {1, AV_TIME_BASE});
    m_isUntouched = false;
    if (avformat_seek_file(&m_demuxer->context(), -1, INT64_MIN, from, from, 0) < 0)
        return false;
    resetTimeline();
    SoundClocks sound(m_demuxer->context(), std::nullopt);
    if (const auto judged = judgeSound(sound, [] { return false; }); !judged)
        return judged.failure();
    for (const int stream : sound.lied())
        setSoundMayLie(stream);
    return !sound.lied().empty();
}

/// Whether a seek there costs little. FLV indexes only what it has read, unless the file holds an index of its
/// own, and seeks beyond that by reading its way there.
bool FileSource::seeksCheaplyTo(int64_t time)
{
    if (!isFormat("flv"))
        return true;
    const int64_t target = av_rescale_q(time, tickBase, {1, AV_TIME_BASE});
    return std::ranges::any_of(streamsOf(m_demuxer->context()), [target](AVStream *stream) {
        const int count = avformat_index_get_entries_count(stream);
        const AVIndexEntry *last = count > 0 ? avformat_index_get_entry(stream, count - 1) : nullptr;
        return last && av_rescale_q(last->timestamp, stream->time_base, {1, AV_TIME_BASE}) >= target;
    });
}

/// Reads the packets of the first seconds, and whether a sound's clock lies there.
Result<bool> FileSource::soundLiesAfterStart()
{
    if (const auto rewound = restart(); !rewound)
        return rewound.failure();
    std::set<int> judged;
    for (const AVStream *stream : streamsOf(m_demuxer->context())) {
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && isUsable(*stream))
            judged.insert(stream->index);
    }
    SoundClocks sound(m_demuxer->context(), std::nullopt);
    const auto isEnough = [&] {
        return std::ranges::all_of(judged, [&](int id) { return sound.lengthOf(id) >= toTicks(judgedStart); });
    };
    if (const auto read = judgeSound(sound, isEnough); !read)
        return read.failure();
    for (const int stream : sound.lied())
        setSoundMayLie(stream);
    return !sound.lied().empty();
}

/// Formats that write a sound's times apart from its samples, so that the two can disagree.
bool FileSource::keepsSoundTimestamps() const
{
    return isFormat("ogg,matroska,webm,mov,mp4,m4a,mpegts,mpeg,flv,asf,nut");
}

void FileSource::describe()
{
    AVFormatContext &context = m_demuxer->context();
    Description description;
    description.duration = toSeconds(std::max<int64_t>(toTicks(context.duration, {1, AV_TIME_BASE}), 0));
    // Where the recording starts after a sound whose first timestamps lie, it is that much shorter.
    if (!m_lyingStarts.empty() && context.start_time != AV_NOPTS_VALUE)
        description.duration =
            std::max(0.0, description.duration - toSeconds(m_origin) + double(context.start_time) / AV_TIME_BASE);
    description.bitRate = context.bit_rate;
    addTags(description.tags, context.metadata);

    const int mainVideo = av_find_best_stream(&context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    for (AVStream *stream : streamsOf(context)) {
        if (!isUsable(*stream))
            continue;
        const auto place = stream->index == mainVideo ? description.streams.begin() : description.streams.end();
        description.streams.insert(place, Stream::describe(context, *stream, stream->index));
        // Ogg keeps the tags with the stream.
        if (isFormat("ogg") && description.tags.isEmpty())
            addTags(description.tags, stream->metadata);
    }
    setDescription(std::move(description));
}

void FileSource::resetTimeline()
{
    const AVFormatContext &context = m_demuxer->context();
    const double duration = context.duration > 0 ? double(context.duration) / AV_TIME_BASE : credibleUnknownDuration;
    const bool jumpsAreUsual = context.iformat->flags & AVFMT_TS_DISCONT;
    std::set<int> sound;
    for (const AVStream *stream : streamsOf(context)) {
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            sound.insert(stream->index);
    }
    const bool hasPicture = std::ranges::any_of(streamsOf(context), [](const AVStream *stream) {
        return stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && isUsable(*stream);
    });
    m_timeline =
        Timeline(m_origin, jumpsAreUsual ? 0 : toTicks(duration) + Timeline::shortestForwardJump, sound, hasPicture);
}

/// Only where an index rules out jumps: elsewhere the timeline has to see every stream.
void FileSource::discardUnselected()
{
    const auto streams = streamsOf(m_demuxer->context());
    const auto selected = [this](const AVStream *stream) { return isSelected(stream->index); };
    if (!isFormat("mov") || std::ranges::none_of(streams, selected))
        return;
    for (AVStream *stream : streams)
        stream->discard = selected(stream) ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
}

Result<PacketPtr> FileSource::readPacket()
{
    // A rewind that failed left no demuxer, and the next read tries again.
    if (m_isRewindDue || !m_demuxer) {
        if (const auto rewound = rewind(); !rewound)
            return rewound.failure();
    }
    m_isUntouched = false;
    auto next = m_demuxer->read();
    if (!next || !*next)
        return next;
    AVPacket &packet = **next;
    if (!isSelected(packet.stream_index))
        discardUnselected();
    const AVStream &stream = *m_demuxer->context().streams[packet.stream_index];
    if (isFormat("mov"))
        markPadding(packet, stream);
    if (isFormat("avi"))
        makeUpForReordering(packet, stream);
    unmarkPlaceholder(packet, stream);
    // At each cut of an edit list, the packets that are only decoded overlap those that are shown.
    if (isContinuous(stream) && !(packet.flags & AV_PKT_FLAG_DISCARD))
        m_timeline.placeContinuous(packet);
    else
        m_timeline.placeSparse(packet);
    return next;
}

Result<void> FileSource::reposition(double seconds)
{
    if (!m_demuxer || seconds <= 0 || !canSeekByTime())
        return restart();
    discardUnselected();
    m_isUntouched = false;
    m_isRewindDue = false;
    const int64_t target = av_rescale_q(m_origin + toTicks(seconds), tickBase, {1, AV_TIME_BASE});
    if (avformat_seek_file(&m_demuxer->context(), -1, INT64_MIN, target, target, 0) < 0)
        return rewind();
    resetTimeline();
    return {};
}

bool FileSource::canSeekByTime()
{
    if (!isFormat("mpeg,mpegts"))
        return !(m_demuxer->context().iformat->flags & AVFMT_NOTIMESTAMPS) || !firstStream(AVMEDIA_TYPE_VIDEO);
    if (!m_steady)
        m_steady = hasSteadyTimestamps();
    return *m_steady;
}

/// Recordings and joined files have jumps, and then a timestamp says nothing about the position.
bool FileSource::hasSteadyTimestamps()
{
    std::vector<int64_t> steps;
    int64_t previous = m_origin;
    const int64_t stride = m_reader->size().value_or(0) / steadinessSamples;
    for (int sample = 1; sample < steadinessSamples; ++sample) {
        if (const auto time = timestampAtByte(sample * stride))
            steps.push_back(*time - std::exchange(previous, *time));
    }
    if (steps.empty())
        return false;
    std::ranges::sort(steps);
    const int64_t usual = steps[steps.size() / 2];
    const int64_t toEnd = m_origin + toTicks(description().duration) - previous;
    const int64_t longest = Timeline::shortestForwardJump + bitRateSpread * usual;
    return std::min(steps.front(), toEnd) >= 0 && std::max(steps.back(), toEnd) < longest;
}

std::optional<int64_t> FileSource::timestampAtByte(int64_t position)
{
    AVFormatContext &context = m_demuxer->context();
    m_isUntouched = false;
    if (av_seek_frame(&context, -1, position, AVSEEK_FLAG_BYTE) < 0)
        return std::nullopt;
    const int index = av_find_default_stream_index(&context);
    const PacketPtr packet = newPacket();
    for (int count = 0; count < packetsPerSample && av_read_frame(&context, packet.get()) >= 0; ++count) {
        const int64_t time = toTicks(packet->dts, context.streams[index]->time_base);
        if (packet->stream_index == index && time != AV_NOPTS_VALUE)
            return time;
        av_packet_unref(packet.get());
    }
    return std::nullopt;
}

bool FileSource::isFormat(const char *names) const
{
    return av_match_list(m_demuxer->context().iformat->name, names, ',');
}

} // namespace Engine
