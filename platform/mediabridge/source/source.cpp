#include "source/source.h"

#include "disc/discsources.h"
#include "mediabridge/ciinput.h"
#include "source/filesource.h"
#include "source/samplecounter.h"
#include "source/timeline.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// How long a subtitle is taken to stay, at most. Pictures come from discs, where reading is slow.
constexpr double longestTextCue = 120;
constexpr double longestBitmapCue = 20;
constexpr int mostPacketsWithoutTime = 100;
/// A picture that only has its decoding time is shown up to this much later.
constexpr double longestReordering = 0.5;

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

Result<std::optional<Source::SoundPlace>> Source::seekBySamples(double seconds)
{
    if (const auto moved = restartAt(0); !moved)
        return moved.failure();
    m_atStart = false;
    const int64_t target = toTicks(seconds);
    SampleCounter counter(*m_main->parameters);
    SoundClock clock(0);
    std::deque<std::pair<PacketPtr, int64_t>> untimed;
    // Gives the first packet that reaches the time, and keeps those after it for read().
    const auto place = [&]() -> std::optional<SoundPlace> {
        while (const auto time = clock.take()) {
            auto [packet, length] = std::move(untimed.front());
            untimed.pop_front();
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
    for (;;) {
        auto next = readSelected();
        if (!next)
            return next.failure();
        if (!*next)
            break;
        if ((*next)->stream_index != m_main->id)
            continue;
        const int64_t length = counter.count(**next);
        clock.add((*next)->pts != AV_NOPTS_VALUE ? std::optional((*next)->pts) : std::nullopt, length);
        untimed.emplace_back(std::move(*next), length);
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
