#pragma once

#include "ffmpeg.h"

#include <deque>
#include <map>
#include <set>

namespace Engine {

/// Moves those of the packet's times that it has.
void shiftTimes(AVPacket &packet, int64_t offset);

/// Moves a container's timestamps onto a timeline that starts at zero and has no jumps. The first
/// stream to jump sets the correction and the others adopt it, which keeps them in step; a stream
/// that only falls silent while another goes on keeps its gap. A fall of the sound alone, in a
/// recording with a picture, is left for a SoundClock to weigh. All times are ticks.
class Timeline
{
public:
    /// Forward jumps are believed up to `credibleEnd`: a still picture can last long.
    Timeline(int64_t origin, int64_t credibleEnd, std::set<int> sound = {}, bool hasPicture = false)
        : m_offset(-origin), m_credibleEnd(credibleEnd), m_sound(std::move(sound)), m_hasPicture(hasPicture)
    {}

    /// For picture and sound.
    void placeContinuous(AVPacket &packet);
    /// For subtitles, whose gaps mean nothing, and for packets that are decoded but never shown.
    void placeSparse(AVPacket &packet) const;

    /// How far the foremost stream has come.
    int64_t clock() const { return m_clock.value_or(0); }
    /// How far the foremost stream that is not sound has come.
    int64_t pictureClock() const { return m_pictureClock.value_or(0); }

    /// A shorter step forward is a gap, to be filled with silence and a still picture.
    static constexpr int64_t shortestForwardJump = int64_t(10) * tickBase.den;

private:
    struct Track
    {
        int64_t offset = 0;
        std::optional<int64_t> last;
        int64_t next = 0;
    };

    void follow(Track &track, const AVPacket &packet, bool isSound);
    bool isJump(const Track &track, int64_t time, int64_t duration) const;

    int64_t m_offset;
    int64_t m_credibleEnd;
    std::set<int> m_sound;
    bool m_hasPicture;
    std::optional<int64_t> m_clock;
    std::optional<int64_t> m_pictureClock;
    std::map<int, Track> m_tracks;
};

/// Times a sound by its samples, and weighs its timestamps as evidence, which may lie. A step of
/// the timestamps away from the samples is believed, as a gap, or as a small overlap where pieces
/// join, only when they keep it: when they then go on advancing with the samples for a while, the
/// longer the larger the step. Runs of samples are held back while a step is judged, a couple of
/// seconds at most. Used by one thread. All times are ticks.
class SoundClock
{
public:
    /// Where the sound is expected to begin. Without it, as after a seek, the earliest that the
    /// first runs' timestamps allow is taken, since a clock that lies runs ahead of its samples.
    explicit SoundClock(std::optional<int64_t> start) : m_next(start.value_or(0)), m_isAnchored(start.has_value()) {}

    /// For a sound whose timestamps end where its picture's do, and so have not run ahead of its
    /// samples: gaps that come close together are real ones, and are judged as one.
    void setEndsWithPicture() { m_endsWithPicture = true; }

    /// Where a sound goes on whose time is known, and how far the timestamps of a clock that has been
    /// caught lying are ahead of it.
    SoundClock(int64_t start, int64_t lead)
        : m_next(start), m_isAnchored(true), m_lead(lead), m_sinceLie(0), m_hasRunAhead(lead > 0)
    {}

    /// The next run of samples, and its timestamp if it has one.
    void add(std::optional<int64_t> stamp, int64_t length);
    /// No more runs come, so that none is held back any longer.
    void finish();
    /// The start of the oldest run that has been timed and not taken, which it takes.
    std::optional<int64_t> take();

    /// Where the runs that have been timed end.
    int64_t end() const { return m_next; }
    bool isAnchored() const { return m_isAnchored; }
    /// How many steps were not kept.
    int lies() const { return m_lies; }
    /// Whether the timestamps have been caught in a pattern of lies, not only in one bad stamp. This is
    /// the one test of a lying clock: for the listed length, for where a recording starts and for seeks.
    bool isLying() const { return m_lies >= fewestLies; }

    /// No step is judged on more than this, nor is a run held back much longer.
    static constexpr int64_t longestJudgement = 2 * tickBase.den;

private:
    static constexpr int fewestLies = 3;

private:
    struct Run
    {
        std::optional<int64_t> stamp;
        int64_t length = 0;
        std::optional<int64_t> time;
        /// The part of the step being judged that comes before this run.
        int64_t step = 0;
    };

    void anchor();
    void judge();
    int64_t longestHold() const;
    int64_t comeBack(int64_t step);
    void consider(int64_t step);
    void lie(int64_t step);
    void time(std::size_t count, bool isStepBelieved);

    std::deque<Run> m_runs;
    /// Where the first run that is not timed begins, if no step is believed.
    int64_t m_next;
    bool m_isAnchored;
    /// How far the timestamps are ahead of the samples, since steps that they did not keep.
    int64_t m_lead = 0;
    bool m_isFinished = false;
    std::size_t m_timed = 0;
    /// The runs from the first one that is not timed up to here have been looked at.
    std::size_t m_examined = 0;
    /// A step that is being judged, at the first run that is not timed: how long it has been kept and
    /// how much sound has come since it last grew, and since it began.
    std::optional<int64_t> m_step;
    int64_t m_kept = 0;
    int64_t m_judged = 0;
    int64_t m_sinceStep = 0;
    int m_lies = 0;
    /// How much sound has been timed since the timestamps last lied, and which way they did.
    int64_t m_sinceLie = longestJudgement;
    bool m_hasRunAhead = false;
    bool m_endsWithPicture = false;
};

} // namespace Engine
