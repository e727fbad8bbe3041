#pragma once

#include "ffmpeg.h"

#include <map>
#include <set>
#include <vector>

namespace Engine {

/// Moves those of the packet's times that it has.
void shiftTimes(AVPacket &packet, int64_t offset);

/// Moves a container's timestamps onto a timeline that starts at zero and has no jumps. The first
/// stream to jump sets the correction and the others adopt it, which keeps them in step; a stream
/// that only falls silent while another goes on keeps its gap. A sound whose clock lies is left for
/// its samples to time instead. All times are ticks.
class Timeline
{
public:
    /// What the container says of a sound stream before a packet is read.
    struct SoundClock
    {
        int stream = 0;
        /// Where its timestamps end, if the container keeps that for each stream.
        std::optional<int64_t> end;
    };

    /// The sound streams whose clock may lie, of a recording whose picture, if any, ends at
    /// `pictureEnd` or at an end that the container does not know. One of them does lie when its
    /// first packets stray from what they hold.
    static std::set<int> doubtfulClocks(const std::vector<SoundClock> &sound, bool hasPicture,
                                        std::optional<int64_t> pictureEnd);

    /// Forward jumps are believed up to `credibleEnd`: a still picture can last long. The packets of
    /// the `counted` streams lose their times after the first, so that the decoded samples tell them.
    Timeline(int64_t origin, int64_t credibleEnd, std::set<int> counted = {})
        : m_offset(-origin), m_credibleEnd(credibleEnd), m_counted(std::move(counted))
    {}

    /// For picture and sound.
    void placeContinuous(AVPacket &packet);
    /// For subtitles, whose gaps mean nothing, and for packets that are decoded but never shown.
    void placeSparse(AVPacket &packet) const;

    /// How far the foremost stream that is not counted has come.
    int64_t clock() const { return m_clock.value_or(0); }
    /// Whether the stream's timestamps have stepped away from the durations of its packets.
    bool hasStrayed(int stream) const;

    /// A shorter step forward is a gap, to be filled with silence and a still picture.
    static constexpr int64_t shortestForwardJump = int64_t(10) * tickBase.den;

private:
    struct Track
    {
        int64_t offset = 0;
        std::optional<int64_t> last;
        int64_t next = 0;
        bool hasStrayed = false;
    };

    void follow(Track &track, const AVPacket &packet);
    void count(Track &track, AVPacket &packet);
    bool isJump(const Track &track, int64_t time, int64_t duration) const;

    int64_t m_offset;
    int64_t m_credibleEnd;
    std::set<int> m_counted;
    std::optional<int64_t> m_clock;
    std::map<int, Track> m_tracks;
};

} // namespace Engine
