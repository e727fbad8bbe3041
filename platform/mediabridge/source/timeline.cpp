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
/// More than rounded timestamps wobble, and than a demuxer's guess at a duration is off.
constexpr int64_t longestStray = second / 10;
/// How much longer than the picture a sound may go on before its timestamps are doubted.
constexpr int64_t longestOverhang = second / 2;

} // namespace

void shiftTimes(AVPacket &packet, int64_t offset)
{
    for (int64_t *time : {&packet.pts, &packet.dts}) {
        if (*time != AV_NOPTS_VALUE)
            *time += offset;
    }
}

// How a clock that lies is told from a recording that really jumps or falls silent:
//
// - A recording that jumps (joined files, a broadcast that restarts its clock, the cells of a disc)
//   moves all its streams together and by the same amount. follow() closes the jump in each of them,
//   and within each stream the timestamps go on advancing by what the packets hold.
// - A real gap in the sound is silence while the picture goes on: the sound's timestamps step ahead
//   of its samples, the picture's agree with them, and the sound still ends with the picture.
// - A clock that lies disagrees with its own samples: within every few dozen packets it runs several
//   times as fast as they do and then falls back, again and again. A container that keeps a time only
//   now and then (Ogg, once a page) loses many of the falls, and one that allows no step back
//   (Matroska) holds the times still instead; what remains looks like gaps, but those "gaps" carry the
//   sound past the end of the picture, which real ones never do.
//
// So a sound is doubted whose timestamps end clearly after the picture's, as the container says
// before a packet is read, or where the container finds no end of the picture (which happens when
// only such sound lies at the end of the file). If the first packets of a doubtful sound then stray
// from what they hold, it is timed by its samples alone. A sound that really does go on longer keeps
// its timestamps, which agree with its samples. A sound without a picture has nothing to be in step
// with: it is doubted from the start, and timed by its samples as soon as its first packets stray.
// A file source watches the doubtful sound when it opens, and count() places what strays.
std::set<int> Timeline::doubtfulClocks(const std::vector<SoundClock> &sound, bool hasPicture,
                                       std::optional<int64_t> pictureEnd)
{
    std::set<int> doubtful;
    for (const SoundClock &clock : sound) {
        if (!hasPicture || (clock.end && (!pictureEnd || *clock.end > *pictureEnd + longestOverhang)))
            doubtful.insert(clock.stream);
    }
    return doubtful;
}

void Timeline::placeContinuous(AVPacket &packet)
{
    const auto [place, isNew] = m_tracks.try_emplace(packet.stream_index);
    Track &track = place->second;
    if (isNew)
        track.offset = m_offset;
    if (m_counted.contains(packet.stream_index))
        return count(track, packet);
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

bool Timeline::hasStrayed(int stream) const
{
    const auto track = m_tracks.find(stream);
    return track != m_tracks.end() && track->second.hasStrayed;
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
    // What a jump of the whole recording explains is no stray.
    if (track.last && std::abs(packet.dts + track.offset - track.next) > longestStray)
        track.hasStrayed = true;
    track.last = packet.dts + track.offset;
    track.next = *track.last + duration;
    m_clock = std::max(m_clock.value_or(track.next), track.next);
}

/// Only the first packet keeps a time. A clock that lies runs ahead, never behind, so it starts no
/// later than the recording; the decoder's samples take it on from there. The clock leaves such a
/// stream out, as its durations are only the demuxer's guess.
void Timeline::count(Track &track, AVPacket &packet)
{
    if (track.last) {
        packet.pts = packet.dts = AV_NOPTS_VALUE;
        return;
    }
    const int64_t stamp = packet.dts != AV_NOPTS_VALUE ? packet.dts : packet.pts;
    track.last = packet.pts = packet.dts = stamp != AV_NOPTS_VALUE ? std::min<int64_t>(stamp + m_offset, 0) : 0;
}

bool Timeline::isJump(const Track &track, int64_t time, int64_t duration) const
{
    if (track.last && time < *track.last - std::max(shortestBackwardJump, reorderedFrames * duration))
        return true;
    return time > *m_clock + shortestForwardJump && time > m_credibleEnd;
}

} // namespace Engine
