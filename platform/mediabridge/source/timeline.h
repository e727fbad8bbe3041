#pragma once

#include "ffmpeg.h"

#include <array>
#include <deque>
#include <map>
#include <set>
#include <vector>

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

    /// How often the whole recording has jumped, and where the last jump goes on.
    int joins() const { return m_joins; }
    int64_t lastJoin() const { return m_lastJoin; }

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
    int m_joins = 0;
    int64_t m_lastJoin = 0;
};

/// Times a sound by its samples, and weighs its timestamps as evidence, which may lie. Each step of
/// the timestamps away from the samples is judged on its own, on a bounded window of sound around it:
/// a step is believed, as a gap or, where the pieces of a recording join, as an overlap, only when
/// the timestamps keep it. Small honest drift is followed, and not taken for steps; so are timestamps
/// that wobble, whose middle the sound keeps to. Runs of samples are held back while a step is judged,
/// a couple of seconds at most, however long the runs. Used by one thread. All times are ticks.
class SoundClock
{
public:
    /// Where the sound is expected to begin. Without it, as after a seek, the earliest that the
    /// first runs' timestamps allow is taken, since a clock that lies runs ahead of its samples.
    explicit SoundClock(std::optional<int64_t> start)
        : m_next(start.value_or(0)), m_isAnchored(start.has_value()), m_isCentring(true)
    {}

    /// Where a sound goes on whose time is known, and how far the timestamps of a clock that has been
    /// caught lying are ahead of it.
    SoundClock(int64_t start, int64_t lead) : m_next(start), m_isAnchored(true), m_lead(lead) {}

    /// For a container whose timestamps count the samples before them, as Ogg's granule positions do:
    /// a step forward is then a clock that runs ahead, not a gap, unless it is as long as a packet that
    /// failed to decode, or the timestamps keep it for a whole judgement.
    void setStampsCountSamples() { m_stampsCountSamples = true; }

    /// The next run of samples, and its timestamp if it has one.
    void add(std::optional<int64_t> stamp, int64_t length);
    /// The whole recording jumped, as where the pieces of it join, and goes on from this time: a
    /// fall of the sound's timestamps there is the overlap of the pieces, to be cut.
    void joinAt(int64_t time);
    /// No more runs come, so that none is held back any longer.
    void finish();
    /// The start of the oldest run that has been timed and not taken, which it takes.
    std::optional<int64_t> take();
    /// Whether the run last taken begins a step that was believed, a gap to be filled or an overlap
    /// to be cut. Any other difference between its start and where the runs before it end is drift,
    /// which is to be made up gradually, by stretching the sound.
    bool tookStep() const { return m_tookStep; }

    /// Where the runs that have been timed end.
    int64_t end() const { return m_next; }
    bool isAnchored() const { return m_isAnchored; }
    /// Whether the timestamps of the stretch last timed are caught in a pattern of lies, not only in a
    /// bad stamp or two: as many runs whose timestamps were off and not believed, lone bad stamps not
    /// counted, within the last seconds of sound. A clock that stops lying is believed again. This is
    /// the one test of a lying clock: for the listed length, for where a recording starts and for seeks.
    bool isLying() const;

    /// No step is judged on more than this much sound after it, so no run is held back longer than
    /// this and the run that reaches it.
    static constexpr int64_t longestJudgement = 2 * tickBase.den;

private:
    static constexpr std::size_t fewestLies = 3;

    struct Run
    {
        std::optional<int64_t> stamp;
        int64_t length = 0;
        std::optional<int64_t> time;
        bool isStep = false;
        std::optional<int64_t> wobble;
    };
    enum class Verdict { Wait, Continuous, Believed, Lie };
    /// Drift from a step is measured between the middles of this many deviations at either end.
    static constexpr std::size_t fewKept = 8;
    /// How far the runs after a step have been looked at, and what they showed.
    struct Scan
    {
        std::size_t serial = SIZE_MAX;
        int64_t step = 0;
        int64_t tolerated = 0;
        std::size_t seen = 0;
        int64_t after = 0;
        int64_t kept = 0;
        int misses = 0;
        std::optional<int64_t> missed;
        /// The deviations of the first few runs that kept the step, and of the last few, as a ring.
        std::array<int64_t, fewKept> firstKept{};
        std::array<int64_t, fewKept> lastKept{};
        std::size_t keptCount = 0;
        bool goesOn = false;
        bool goesOnExactly = false;
        bool isJudged = false;
    };

    bool mayWaitFor(std::size_t index) const;
    void anchor();
    bool centre();
    std::optional<int64_t> middleFrom(std::size_t index);
    void judge();
    Verdict verdictOn(std::size_t index, int64_t step);
    bool leavesFromOff(int64_t step) const;
    static int mostMissesOf(int64_t step, int64_t tolerated);
    bool isJoinNear(int64_t stamp) const;
    bool isDriftSteady();
    int64_t tolerance() const;
    void noteDeviation(int64_t deviation);
    void learnWobble();
    void time(std::size_t index, int64_t step);

    std::deque<Run> m_runs;
    /// The length of those runs, and of those of them that have been timed.
    int64_t m_heldLength = 0;
    int64_t m_timedLength = 0;
    /// Where the first run that is not timed begins.
    int64_t m_next;
    bool m_isAnchored;
    /// Whether the first run is still to be placed in the middle of its timestamps, if they wobble.
    bool m_isCentring = false;
    /// How far the timestamps are ahead of the samples, since steps that they kept but that were not
    /// believed: a fall, or a clock that keeps running ahead.
    int64_t m_lead = 0;
    bool m_isFinished = false;
    bool m_tookStep = false;
    std::size_t m_timed = 0;
    std::size_t m_taken = 0;
    Scan m_scan;
    /// The deviations of the last runs timed, and how much the last few timestamps wobbled from one
    /// run to the next, from which the tolerance of honest timestamps is learnt.
    std::deque<int64_t> m_recent;
    std::deque<int64_t> m_wobble;
    /// Room for learnWobble(), kept from one call to the next.
    std::vector<int64_t> m_wobbleScratch;
    std::optional<int64_t> m_lastStamp;
    int64_t m_sinceStamp = 0;
    /// The tolerance of the run being judged, and that which was learnt from the wobble last, for which runs.
    int64_t m_tolerance = 0;
    int64_t m_learnt = 0;
    std::pair<std::size_t, std::size_t> m_learntFor;
    /// Where the last runs were timed, and how far their timestamps were from there.
    std::deque<std::pair<int64_t, int64_t>> m_drift;
    /// How many of those have been forgotten, and the middle of the first few, for so many.
    std::size_t m_driftForgotten = 0;
    std::pair<std::pair<std::size_t, std::size_t>, int64_t> m_firstDrift{{SIZE_MAX, 0}, 0};
    /// Drift is measured between the middles of this many timestamps at either end of its memory: the
    /// last of them, and how many have been noted.
    static constexpr std::size_t fewDrifts = 8;
    std::array<int64_t, fewDrifts> m_lastDrifts{};
    std::size_t m_driftCount = 0;
    std::deque<int64_t> m_joins;
    /// Where the last few runs whose timestamps lied were timed, the latest last.
    std::deque<int64_t> m_lies;
    bool m_stampsCountSamples = false;
};

} // namespace Engine
