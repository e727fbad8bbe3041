#pragma once

#include "ffmpeg.h"

#include <map>

namespace Engine {

/// Moves those of the packet's times that it has.
void shiftTimes(AVPacket &packet, int64_t offset);

/// Moves a container's timestamps onto a timeline that starts at zero and has no jumps. The first
/// stream to jump sets the correction and the others adopt it, which keeps them in step; a stream
/// that only falls silent while another goes on keeps its gap. All times are ticks.
class Timeline
{
public:
    /// Forward jumps are believed up to `credibleEnd`: a still picture can last long.
    Timeline(int64_t origin, int64_t credibleEnd) : m_offset(-origin), m_credibleEnd(credibleEnd) {}

    /// For picture and sound.
    void placeContinuous(AVPacket &packet);
    /// For subtitles, whose gaps mean nothing, and for packets that are decoded but never shown.
    void placeSparse(AVPacket &packet) const;

    /// How far the foremost stream has come.
    int64_t clock() const { return m_clock.value_or(0); }

    /// A shorter step forward is a gap, to be filled with silence and a still picture.
    static constexpr int64_t shortestForwardJump = int64_t(10) * tickBase.den;

private:
    struct Track
    {
        int64_t offset = 0;
        std::optional<int64_t> last;
        int64_t next = 0;
    };

    void follow(Track &track, const AVPacket &packet);
    bool isJump(const Track &track, int64_t time, int64_t duration) const;

    int64_t m_offset;
    int64_t m_credibleEnd;
    std::optional<int64_t> m_clock;
    std::map<int, Track> m_tracks;
};

} // namespace Engine
