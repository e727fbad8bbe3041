#include "source/source.h"

#include "disc/discsources.h"
#include "mediabridge/ciinput.h"
#include "source/filesource.h"
#include "source/samplecounter.h"
#include "source/timeline.h"

#include <mutex>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// How long a subtitle is taken to stay, at most. Pictures come from discs, where reading is slow.
constexpr double longestTextCue = 120;
constexpr double longestBitmapCue = 20;
constexpr int mostPacketsWithoutTime = 100;
/// A picture that only has its decoding time is shown up to this much later.
constexpr double longestReordering = 0.5;
/// How far apart in time the marks of a sound are, which bounds what a seek by samples counts.
constexpr int64_t markSpacing = 10 * int64_t(tickBase.den);
/// How much earlier than the least timestamp around a mark a seek goes to land before it.
constexpr int64_t landingMargin = 2 * int64_t(tickBase.den);
/// How many marks a seek by samples tries, each further back, before it counts from the start.
constexpr int mostLandings = 4;
/// How many bytes it reads past where it landed, at most, to find a mark.
constexpr int64_t mostBytesToMark = 64'000'000;

/// What has been learnt of the clocks of the sound of files, while the program runs: marks in a sound
/// by time, each a packet whose time its samples were counted to. Whether a clock lies is not kept: it
/// is a state of the stretch being read, judged again where a seek lands. By a file's identity and the
/// sound's id; sources of one file, in any thread, share it.
class LearntClocks
{
public:
    struct Clock
    {
        std::map<int64_t, Source::SoundMark> marks;
    };

    static LearntClocks &instance()
    {
        static LearntClocks clocks;
        return clocks;
    }

    /// The latest marks at or before the time, the latest first.
    std::vector<Source::SoundMark> marksBefore(const QString &file, int stream, int64_t time, int count) const
    {
        const std::scoped_lock lock(m_mutex);
        std::vector<Source::SoundMark> marks;
        const auto found = m_clocks.find({file, stream});
        if (found == m_clocks.end())
            return marks;
        for (auto mark = found->second.marks.upper_bound(time);
             mark != found->second.marks.begin() && int(marks.size()) < count;)
            marks.push_back((--mark)->second);
        return marks;
    }

    void learnMark(const QString &file, int stream, const Source::SoundMark &mark)
    {
        if (file.isEmpty())
            return;
        const std::scoped_lock lock(m_mutex);
        m_clocks[{file, stream}].marks.emplace(mark.time, mark);
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::pair<QString, int>, Clock> m_clocks;
};

/// Whether decoding from this packet on gives everything that is shown from the target on.
bool isEntryPoint(const AVPacket &packet, int64_t target)
{
    return (packet.flags & AV_PKT_FLAG_KEY)
           && (packet.pts != AV_NOPTS_VALUE || packet.dts + toTicks(longestReordering) <= target);
}

} // namespace

Result<std::unique_ptr<Source>> Source::open(const SourcePath &path, const Observer &observer)
{
    if (path.location.isEmpty() || std::size_t(path.toString().toUtf8().size()) >= sizeof(CIInput::path))
        return Failure{u"The source's path is empty or too long"_s};
    if (path.isFile())
        return FileSource::open(path.location, observer);
    if (path.isDvd())
        return openDvdSource(path, observer);
    if (path.isBd())
        return openBluRaySource(path, observer);
    return Failure{u"\"%1\" is not a kind of source that can be read"_s.arg(path.toString())};
}

const Stream *Source::stream(AVMediaType type, int id) const
{
    const auto found = std::ranges::find(m_description.streams, id, &Stream::id);
    return found != m_description.streams.end() && found->type() == type ? &*found : nullptr;
}

const Stream *Source::firstStream(AVMediaType type) const
{
    const auto found = std::ranges::find(m_description.streams, type, &Stream::type);
    return found != m_description.streams.end() ? &*found : nullptr;
}

void Source::select(const Stream &main, const Stream *subtitles)
{
    m_main = &main;
    m_subtitles = subtitles;
}

Result<PacketPtr> Source::read()
{
    if (m_held.empty() || m_observer.interrupted())
        return readSelected();
    PacketPtr packet = std::move(m_held.front());
    m_held.pop_front();
    return packet;
}

Result<PacketPtr> Source::readSelected()
{
    while (!m_observer.interrupted()) {
        m_atStart = false;
        auto packet = readPacket();
        if (!packet || !*packet || isSelected((*packet)->stream_index))
            return packet;
    }
    return Failure{u"Reading was interrupted"_s};
}

Result<double> Source::seek(double seconds)
{
    double margin = subtitleLookBehind();
    for (double from = seconds; from > 0; margin = std::max(1.0, margin * 4)) {
        from = std::max(seconds - margin, 0.0);
        if (const auto moved = restartAt(from); !moved)
            return moved.failure();
        const auto shown = holdFromKeyFrame(toTicks(seconds));
        if (!shown)
            return shown.failure();
        if (*shown)
            return **shown;
    }
    if (const auto moved = restartAt(0); !moved)
        return moved.failure();
    return 0.0;
}

void Source::learnMark(int stream, const SoundMark &mark) const
{
    LearntClocks::instance().learnMark(identity(), stream, mark);
}

bool Source::hasMarks(int stream) const
{
    return !LearntClocks::instance().marksBefore(identity(), stream, INT64_MAX, 1).empty();
}

void Source::MarkMaker::add(const AVPacket &packet)
{
    const bool isFirst = packet.pos >= 0 && packet.pos != m_lastPosition;
    m_lastPosition = packet.pos;
    m_pending.push_back({packet.pos, packet.pts != AV_NOPTS_VALUE ? std::optional(packet.pts) : std::nullopt, isFirst});
}

std::optional<Source::SoundMark> Source::MarkMaker::timed(int64_t time)
{
    if (m_pending.empty())
        return std::nullopt;
    const Pending packet = m_pending.front();
    m_pending.pop_front();
    if (packet.stamp)
        m_leastStamp = std::min(m_leastStamp.value_or(*packet.stamp), *packet.stamp);
    if (!packet.stamp || !packet.isFirstAtPosition || (m_lastMark && time < *m_lastMark + markSpacing))
        return std::nullopt;
    m_lastMark = time;
    const SoundMark mark{packet.position, time, *packet.stamp - time, std::min(*m_leastStamp, time) - landingMargin};
    m_leastStamp.reset();
    return mark;
}

Result<std::optional<Source::SoundPlace>> Source::seekBySamples(double seconds)
{
    const int64_t target = toTicks(seconds);
    for (const SoundMark &mark : LearntClocks::instance().marksBefore(identity(), m_main->id, target, mostLandings)) {
        auto landed = landAt(mark);
        if (!landed)
            return landed.failure();
        if (*landed)
            return countTo(target, SoundClock(mark.time, mark.lead), std::move(*landed));
    }
    if (const auto moved = restartAt(0); !moved)
        return moved.failure();
    m_atStart = false;
    return countTo(target, SoundClock(0), nullptr);
}

/// Seeks by timestamps to before the mark, and reads up to the packet that it is, which it gives.
/// Null when the seek landed after it.
Result<PacketPtr> Source::landAt(const SoundMark &mark)
{
    if (const auto moved = restartAt(toSeconds(std::max<int64_t>(mark.landing, 0))); !moved)
        return moved.failure();
    m_atStart = false;
    std::optional<int64_t> lastPosition;
    for (std::optional<int64_t> firstByte;;) {
        auto next = readSelected();
        if (!next)
            return next.failure();
        if (!*next)
            return PacketPtr();
        const AVPacket &packet = **next;
        if (packet.stream_index != m_main->id || packet.pos < 0)
            continue;
        firstByte = firstByte.value_or(packet.pos);
        const bool isFirst = packet.pos != std::exchange(lastPosition, packet.pos);
        if (packet.pos == mark.position && isFirst)
            return std::move(*next);
        if (packet.pos > mark.position || packet.pos - *firstByte > mostBytesToMark)
            return PacketPtr();
    }
}

/// Counts the samples of the sound from the clock's start, with the packet that is there if it has
/// been read, up to the target. Leaves marks on the way.
Result<std::optional<Source::SoundPlace>> Source::countTo(int64_t target, SoundClock clock, PacketPtr first)
{
    SampleCounter counter(*m_main->parameters);
    MarkMaker marks;
    std::deque<std::pair<PacketPtr, int64_t>> untimed;
    // Gives the first packet that reaches the time, and keeps those after it for read().
    const auto place = [&]() -> std::optional<SoundPlace> {
        while (const auto time = clock.take()) {
            auto [packet, length] = std::move(untimed.front());
            untimed.pop_front();
            if (const auto mark = marks.timed(*time))
                learnMark(m_main->id, *mark);
            if (*time + length <= target)
                continue;
            const SoundPlace found{*time, packet->pts != AV_NOPTS_VALUE ? packet->pts - *time : 0};
            m_held.push_back(std::move(packet));
            for (auto &[later, laterLength] : untimed)
                m_held.push_back(std::move(later));
            return found;
        }
        return std::nullopt;
    };
    for (PacketPtr packet = std::move(first);;) {
        if (!packet) {
            auto next = readSelected();
            if (!next)
                return next.failure();
            if (!*next)
                break;
            if ((*next)->stream_index != m_main->id)
                continue;
            packet = std::move(*next);
        }
        const int64_t length = counter.count(*packet);
        clock.add(packet->pts != AV_NOPTS_VALUE ? std::optional(packet->pts) : std::nullopt, length);
        marks.add(*packet);
        untimed.emplace_back(std::move(packet), length);
        if (const auto found = place())
            return found;
    }
    clock.finish();
    return place();
}

Result<void> Source::restartAt(double seconds)
{
    m_held.clear();
    if (seconds <= 0 && m_atStart)
        return {};
    m_atStart = false;
    return reposition(seconds);
}

/// Reads just past the target and holds the packets since the last key frame before it.
/// Gives nothing when there was no such key frame.
Result<std::optional<double>> Source::holdFromKeyFrame(int64_t target)
{
    std::optional<double> shown;
    bool hasEntered = false;
    for (int withoutTime = 0; withoutTime < mostPacketsWithoutTime;) {
        auto next = readSelected();
        if (!next)
            return next.failure();
        if (!*next)
            break;
        const AVPacket &packet = **next;
        if (packet.stream_index != m_main->id) {
            m_held.push_back(std::move(*next));
            continue;
        }

        const int64_t time = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
        withoutTime = time == AV_NOPTS_VALUE ? withoutTime + 1 : 0;
        // What is only decoded, at a cut, has times that belong to the pictures on the other side of it.
        const bool isHidden = packet.flags & AV_PKT_FLAG_DISCARD;
        if (time != AV_NOPTS_VALUE && time <= target) {
            if (isEntryPoint(packet, target) && !(isHidden && shown)) {
                std::erase_if(m_held, [this](const PacketPtr &held) { return held->stream_index == m_main->id; });
                hasEntered = true;
            }
            if (hasEntered && !isHidden)
                shown = std::max(shown.value_or(0), toSeconds(time));
        }
        const bool isPast = !isHidden && packet.dts != AV_NOPTS_VALUE && packet.dts > target;
        if (hasEntered)
            m_held.push_back(std::move(*next));
        if (isPast)
            break;
    }
    return shown;
}

double Source::subtitleLookBehind() const
{
    if (!m_subtitles)
        return 0;
    const AVCodecDescriptor *codec = avcodec_descriptor_get(m_subtitles->parameters->codec_id);
    return codec && (codec->props & AV_CODEC_PROP_TEXT_SUB) ? longestTextCue : longestBitmapCue;
}

} // namespace Engine
