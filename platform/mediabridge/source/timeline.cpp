#include "source/timeline.h"

namespace Engine {
namespace {

constexpr int64_t second = tickBase.den;
constexpr int64_t shortestBackwardJump = second / 2;
/// Guessed decoding times can step back by as many frames as a codec reorders.
constexpr int reorderedFrames = 4;
/// A stream that is further behind the foremost one has had a dropout.
constexpr int64_t longestLag = 3 * second;
constexpr int64_t longestPacket = 10 * second;

} // namespace

void shiftTimes(AVPacket &packet, int64_t offset)
{
    for (int64_t *time : {&packet.pts, &packet.dts}) {
        if (*time != AV_NOPTS_VALUE)
            *time += offset;
    }
}

void Timeline::placeContinuous(AVPacket &packet)
{
    Track &track = m_tracks.try_emplace(packet.stream_index, Track{m_offset, {}, 0}).first->second;
    if (packet.dts != AV_NOPTS_VALUE)
        follow(track, packet);
    shiftTimes(packet, track.offset);
    // One damaged timestamp must not become hours of still picture.
    if (packet.pts > std::max(m_clock.value_or(0) + shortestForwardJump, m_credibleEnd))
        packet.pts = packet.dts;
}

void Timeline::placeSparse(AVPacket &packet) const
{
    shiftTimes(packet, m_offset);
}

void Timeline::follow(Track &track, const AVPacket &packet)
{
    const int64_t duration = std::min(packet.duration, longestPacket);
    if (m_clock) {
        const int64_t expected = track.last && *m_clock - track.next < longestLag ? track.next : *m_clock;
        const auto distanceWith = [&](int64_t offset) { return std::abs(packet.dts + offset - expected); };
        if (distanceWith(m_offset) < distanceWith(track.offset))
            track.offset = m_offset;
        if (isJump(track, packet.dts + track.offset, duration))
            track.offset = m_offset = expected - packet.dts;
    }
    track.last = packet.dts + track.offset;
    track.next = *track.last + duration;
    m_clock = std::max(m_clock.value_or(track.next), track.next);
}

bool Timeline::isJump(const Track &track, int64_t time, int64_t duration) const
{
    if (track.last && time < *track.last - std::max(shortestBackwardJump, reorderedFrames * duration))
        return true;
    return time > *m_clock + shortestForwardJump && time > m_credibleEnd;
}

} // namespace Engine
