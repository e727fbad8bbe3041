#include "source/timeline.h"

#include <array>

namespace Engine {
namespace {

constexpr int64_t second = tickBase.den;
constexpr int64_t shortestBackwardJump = second / 2;
/// Guessed decoding times can step back by as many frames as a codec reorders.
constexpr int reorderedFrames = 4;
/// A stream that is further behind the foremost one has had a dropout.
constexpr int64_t longestLag = 3 * second;
constexpr int64_t longestPacket = 10 * second;
/// Honest gaps are rare: the timestamps keep one for many times its length before the next.
constexpr int keptPerStep = 10;
constexpr int64_t shortestKeep = second / 10;
/// Where the pieces of a recording join, their sound overlaps by less; a larger fall is the clock's own.
constexpr int64_t longestCredibleFall = second / 10;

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
    const auto [place, isNew] = m_tracks.try_emplace(packet.stream_index);
    Track &track = place->second;
    if (isNew)
        track.offset = m_offset;
    if (packet.dts != AV_NOPTS_VALUE)
        follow(track, packet, m_sound.contains(packet.stream_index));
    shiftTimes(packet, track.offset);
    // One damaged timestamp must not become hours of still picture, nor a time long before the packet
    // is even decoded.
    if (packet.pts > std::max(m_clock.value_or(0) + shortestForwardJump, m_credibleEnd)
        || (packet.pts != AV_NOPTS_VALUE && packet.dts != AV_NOPTS_VALUE
            && packet.pts < packet.dts - shortestForwardJump))
        packet.pts = packet.dts;
}

void Timeline::placeSparse(AVPacket &packet) const
{
    shiftTimes(packet, m_offset);
}

// A recording that jumps (joined files, a broadcast that restarts its clock, the cells of a disc)
// moves all its streams together, and its picture with them. The first stream to jump sets the
// correction and the others adopt it. A sound's own falls are not the recording's, for a clock that
// lies falls back again and again: they are left for its samples to judge, and the sound adopts the
// picture's correction when that comes. A recording without a picture is its sound.
void Timeline::follow(Track &track, const AVPacket &packet, bool isSound)
{
    const bool followsPicture = isSound && m_hasPicture;
    const int64_t duration = std::min(packet.duration, longestPacket);
    if (m_clock) {
        const int64_t expected = track.last && *m_clock - track.next < longestLag ? track.next : *m_clock;
        const auto distanceWith = [&](int64_t offset) { return std::abs(packet.dts + offset - expected); };
        if (distanceWith(m_offset) < distanceWith(track.offset))
            track.offset = m_offset;
        const int64_t time = packet.dts + track.offset;
        if (isJump(track, time, duration) && (!followsPicture || time > *m_clock)) {
            track.offset = m_offset = expected - packet.dts;
            m_lastJoin = expected;
            ++m_joins;
        }
    }
    track.last = packet.dts + track.offset;
    track.next = *track.last + duration;
    m_clock = std::max(m_clock.value_or(track.next), track.next);
    if (!isSound)
        m_pictureClock = std::max(m_pictureClock.value_or(track.next), track.next);
}

bool Timeline::isJump(const Track &track, int64_t time, int64_t duration) const
{
    if (track.last && time < *track.last - std::max(shortestBackwardJump, reorderedFrames * duration))
        return true;
    return time > *m_clock + shortestForwardJump && time > m_credibleEnd;
}

// How a clock that lies is told from a sound that really has a gap, a run at a time. The deviation of a run
// is how far its timestamp is from where the samples before it end. A run whose timestamp is off while the
// next is back where the one before was is one bad stamp, and changes nothing. Within the wobble of the
// timestamps, learnt from how they change from one run to the next where they change often and either way,
// the run follows the samples, and its deviation is followed slowly, as a device's clock drifts, unless the
// timestamps have drifted faster over the last seconds than any device does; so the sound keeps to the
// middle of wobbling timestamps, where it also begins. A larger deviation is a step, where the timestamps
// wobble only if the next few are beyond the wobble too, and then as large as the middle of theirs. A step
// must leave where the timestamps just were (where they wobble, where the middle of the last few was), but
// for a few bad stamps: a clock that drifts away little by little lies. It is believed only when the
// timestamps keep it, without drifting from it: when they go on advancing with the samples for ten times its
// length, at least a tenth of a second and at most two (where they wobble, or count samples and step forward,
// all of the two), or for a quarter of a second before another step forward, as where a sound drops out
// twice, or up to the end. A clock that lies does not keep its steps: it runs faster than the samples and
// falls back, or stands still. Nor is a kept step believed that falls back by more than the overlap of two
// pieces of a recording, unless the whole recording jumped there; it, a step forward where the timestamps
// count samples that they keep for less than all of the two seconds, and a level that the timestamps of a
// clock caught lying come to keep, are the clock's lead, so that a later step back is the clock coming back.
// A step that is not believed leaves the run where its samples put it. None of this looks further than two
// seconds after a run, nor further back than the last seconds, so no lie latches: what goes on is where the
// samples have come to and the lead.
namespace {

/// Within this, a deviation is drift or rounding, to be followed.
constexpr int64_t followedDeviation = second * 12 / 1000;
/// Honest timestamps of packets that were lost differ by their lengths, exactly but for rounding.
constexpr int64_t exactness = second / 4000;
/// Drift is followed by the share of each deviation that its run is of this, so slowly that the wobble
/// of honest timestamps is smoothed away, and as fast in long runs as in short ones.
constexpr int64_t followedSpan = second / 2;
/// No device's clock drifts faster than this; and how long the drift, and the lies, are watched.
constexpr AVRational fastestDrift{6, 1000};
constexpr int64_t driftMemory = 3 * second;
/// No recording lasts years: a timestamp beyond is damage, and is kept this near so that the
/// differences of timestamps cannot overflow.
constexpr int64_t furthestStamp = int64_t(1) << 56;
/// A step that the timestamps do not keep this much further is no gap.
constexpr int64_t shortestSpacing = second / 4;
/// Where the pieces of a recording join, their sound may overlap this much.
constexpr int64_t longestJoinOverlap = 3 * second;
/// A fall this close to where the recording jumped is the overlap there.
constexpr int64_t joinReach = second;
/// Of runs of the timestamps' wobble: enough to learn it, few enough to follow a change.
constexpr std::size_t wobbleRuns = 47;
/// The wobble learnt for a run holds for this many, and until this many more runs after it are known.
constexpr std::size_t learntRuns = 4;
/// Where timestamps wobble, the level of a step is the middle of this many.
constexpr std::size_t centredRuns = 17;
/// How many of the last runs' deviations tell where the timestamps were before a step.
constexpr std::size_t recentRuns = 3;
/// How often in a row a timestamp may miss the level of a step that is being kept.
constexpr int mostMisses = 2;

/// Reorders the values.
int64_t middleOf(std::vector<int64_t> &values)
{
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

} // namespace

void SoundClock::add(std::optional<int64_t> stamp, int64_t length)
{
    length = std::clamp<int64_t>(length, 0, furthestStamp);
    if (stamp)
        stamp = std::clamp(*stamp, -furthestStamp, furthestStamp);
    // How much the timestamp differs from the last one's, past the samples between them.
    std::optional<int64_t> wobble;
    if (stamp && m_lastStamp)
        wobble = *stamp - *m_lastStamp - m_sinceStamp;
    m_sinceStamp = stamp ? length : m_sinceStamp + length;
    if (stamp)
        m_lastStamp = stamp;
    m_runs.push_back({stamp, length, {}, false, wobble});
    m_heldLength += length;
    judge();
}

void SoundClock::joinAt(int64_t time)
{
    m_joins.push_back(time);
    if (m_joins.size() > 8)
        m_joins.pop_front();
    judge();
}

void SoundClock::finish()
{
    m_isFinished = true;
    judge();
}

std::optional<int64_t> SoundClock::take()
{
    if (m_timed == 0)
        return std::nullopt;
    const int64_t start = *m_runs.front().time;
    m_tookStep = m_runs.front().isStep;
    m_heldLength -= m_runs.front().length;
    m_timedLength -= m_runs.front().length;
    m_runs.pop_front();
    ++m_taken;
    --m_timed;
    return start;
}

/// Whether the run may be held back for more evidence: not once the sound after it fills a judgement,
/// however few runs that is.
bool SoundClock::mayWaitFor(std::size_t index) const
{
    return !m_isFinished && m_heldLength - m_timedLength - m_runs[index].length < longestJudgement;
}

bool SoundClock::isLying() const
{
    return m_lies.size() == fewestLies && m_lies.front() >= m_next - driftMemory;
}

/// After a seek the first runs are held until the earliest start that their timestamps allow is known.
void SoundClock::anchor()
{
    int64_t held = 0;
    std::optional<int64_t> earliest;
    for (const Run &run : m_runs) {
        if (run.stamp)
            earliest = std::min(earliest.value_or(*run.stamp - held), *run.stamp - held);
        held += run.length;
    }
    if (held < longestJudgement && !m_isFinished)
        return;
    m_next = earliest.value_or(0);
    m_isAnchored = true;
}

/// Three times the usual wobble from one run to the next, of the runs before the first that is not timed
/// and of those after it.
void SoundClock::learnWobble()
{
    std::array<int64_t, 2 * wobbleRuns> wobble{};
    std::size_t runs = 0;
    std::size_t changing = 0;
    std::size_t turns = 0;
    bool wasUp = false;
    // Where a container keeps a time for several packets, those between wobble not at all; but the
    // timestamps wobble only where they change often. Honest timestamps wobble either way, and turn
    // often; a clock that runs fast or stands still errs one way for a while.
    const auto note = [&](int64_t change) {
        ++runs;
        if (std::abs(change) <= exactness)
            return;
        const bool isUp = change > 0;
        turns += changing > 0 && isUp != wasUp ? 1 : 0;
        wasUp = isUp;
        wobble[changing++] = std::abs(change);
    };
    for (const int64_t change : m_wobble)
        note(change);
    for (std::size_t i = m_timed; i < m_runs.size() && runs < wobble.size(); ++i) {
        if (m_runs[i].wobble)
            note(*m_runs[i].wobble);
    }
    const bool isWobble = changing > 0 && changing * 4 >= runs && turns * 20 >= changing * 9;
    if (!isWobble) {
        m_learnt = followedDeviation;
        return;
    }
    const auto middle = wobble.begin() + std::ptrdiff_t(changing / 2);
    std::nth_element(wobble.begin(), middle, wobble.begin() + std::ptrdiff_t(changing));
    m_learnt = std::max(followedDeviation, 3 * *middle);
}

/// Where the timestamps wobble, the first run is placed in the middle of them, not by its own, which may
/// be off by as much as they wobble; so may the expected start, where a container cut the encoder's first
/// samples by packet lengths that wobble too. The middle is that of the deviations over a judgement's
/// length of sound, which the first run waits for only where a timestamp so far is beyond the least
/// tolerance. Whether the first run is placed, or waits for more.
bool SoundClock::centre()
{
    // Timestamps within the least tolerance of the samples so far need no middle, nor any wait.
    int64_t held = 0;
    const bool isOff = std::ranges::any_of(m_runs, [&](const Run &run) {
        const bool isOff = run.stamp && std::abs(*run.stamp - (m_next + held) - m_lead) > followedDeviation;
        held += run.length;
        return isOff;
    });
    if (!isOff) {
        m_isCentring = false;
        return true;
    }
    if (m_heldLength < longestJudgement && !m_isFinished)
        return false;
    m_isCentring = false;
    learnWobble();
    m_learntFor = {};
    if (m_learnt <= followedDeviation)
        return true;
    // Of the timestamps near the middle of the first few: a step soon after the start is no wobble.
    const auto first = middleFrom(0);
    std::vector<int64_t> &deviations = m_wobbleScratch;
    deviations.clear();
    held = 0;
    for (const Run &run : m_runs) {
        const int64_t deviation = run.stamp ? *run.stamp - (m_next + held) - m_lead : 0;
        if (run.stamp && std::abs(deviation - first.value_or(0)) <= m_learnt)
            deviations.push_back(deviation);
        held += run.length;
    }
    if (const int64_t middle = deviations.empty() ? 0 : middleOf(deviations); std::abs(middle) > followedDeviation) {
        for (int64_t &recent : m_recent)
            recent -= middle;
        time(0, middle);
        noteDeviation(*m_runs[0].stamp - *m_runs[0].time - m_lead);
    }
    return true;
}

/// The middle of the deviations of the run and the next few that have timestamps, once they are there.
std::optional<int64_t> SoundClock::middleFrom(std::size_t index)
{
    std::vector<int64_t> &deviations = m_wobbleScratch;
    deviations.clear();
    int64_t held = 0;
    for (std::size_t i = index; i < m_runs.size() && deviations.size() < centredRuns; ++i) {
        if (m_runs[i].stamp)
            deviations.push_back(*m_runs[i].stamp - (m_next + held) - m_lead);
        held += m_runs[i].length;
    }
    if (deviations.size() < centredRuns && mayWaitFor(index))
        return std::nullopt;
    return deviations.empty() ? 0 : middleOf(deviations);
}

int64_t SoundClock::tolerance() const
{
    return m_tolerance;
}

void SoundClock::noteDeviation(int64_t deviation)
{
    m_recent.push_back(deviation);
    if (m_recent.size() > recentRuns)
        m_recent.pop_front();
}

void SoundClock::judge()
{
    if (!m_isAnchored)
        anchor();
    while (m_isAnchored && m_timed < m_runs.size()) {
        const std::size_t index = m_timed;
        const Run &run = m_runs[index];
        if (!run.stamp) {
            time(index, 0);
            continue;
        }
        const int64_t deviation = *run.stamp - m_next - m_lead;
        // The deviations of the next two runs that have a timestamp.
        std::array<int64_t, 2> next{};
        std::size_t nextCount = 0;
        int64_t held = run.length;
        for (std::size_t i = index + 1; i < m_runs.size() && nextCount < next.size(); ++i) {
            if (m_runs[i].stamp)
                next[nextCount++] = *m_runs[i].stamp - (m_next + held) - m_lead;
            held += m_runs[i].length;
        }
        // The wobble is learnt from a few runs before any is judged.
        if ((nextCount < 2 || m_wobble.size() + m_runs.size() - index < wobbleRuns / 4) && mayWaitFor(index))
            return;
        if (m_isCentring && index == 0 && m_taken == 0) {
            if (!centre())
                return;
            if (m_timed > index)
                continue;
        }
        // Within the least tolerance, a run follows the samples whatever the wobble; beyond it, the wobble
        // is learnt once for every few runs, which it changes little, and stays learnt while a run waits.
        if (std::abs(deviation) <= followedDeviation) {
            m_tolerance = followedDeviation;
        } else {
            const std::pair learning((m_taken + index) / learntRuns,
                                     std::min(m_runs.size() - index, wobbleRuns) / learntRuns);
            if (m_learntFor != learning)
                learnWobble();
            m_learntFor = learning;
            m_tolerance = m_learnt;
        }
        // A lone bad stamp: the timestamps are back after it where they were before it.
        const auto before = m_recent.empty() ? (nextCount == 2 ? std::optional(next[1]) : std::nullopt)
                                             : std::optional(m_recent.back());
        const bool isLone = before && nextCount > 0 && std::abs(deviation - *before) > tolerance()
                            && std::abs(next.front() - *before) <= tolerance();
        int64_t level = isLone ? 0 : deviation;
        // Where the timestamps wobble, one beyond the wobble begins a step only where those after it
        // are there too, and the step is the middle of theirs.
        if (std::abs(level) > tolerance() && tolerance() > followedDeviation) {
            const auto middle = middleFrom(index);
            if (!middle)
                return;
            level = std::abs(*middle) > tolerance() ? *middle : 0;
        }
        const bool isStep = std::abs(level) > tolerance();
        const Verdict verdict = isStep ? verdictOn(index, level) : Verdict::Continuous;
        if (verdict == Verdict::Wait)
            return;
        if (!isStep) {
            // Drift, followed slowly, so that it makes no hole; but a clock that runs steadily faster
            // or slower than any device's lies.
            if (std::abs(deviation) <= tolerance() && isDriftSteady())
                m_next += av_rescale(deviation, std::min(run.length, followedSpan), followedSpan);
            noteDeviation(*run.stamp - m_next - m_lead);
            time(index, 0);
            continue;
        }
        if (verdict == Verdict::Believed) {
            for (int64_t &recent : m_recent)
                recent -= level;
            time(index, level);
            noteDeviation(*run.stamp - *m_runs[index].time - m_lead);
            continue;
        }
        m_lies.push_back(m_next);
        if (m_lies.size() > fewestLies)
            m_lies.pop_front();
        if (verdict == Verdict::Lie) {
            // Kept, but not believed: the timestamps are ahead of the samples, or behind, from here on.
            m_lead += level;
            for (int64_t &recent : m_recent)
                recent -= level;
        }
        noteDeviation(*run.stamp - m_next - m_lead);
        time(index, 0);
    }
}

/// On the runs after a step: whether the timestamps keep it, and whether it is believed.
SoundClock::Verdict SoundClock::verdictOn(std::size_t index, int64_t step)
{
    const int64_t tolerated = tolerance();
    const bool isLieGoingOn = leavesFromOff(step);
    if (isLieGoingOn && !isLying())
        return Verdict::Continuous;
    // Where the timestamps wobble, only the whole judgement tells a kept step from a clock drifting away;
    // where they count samples, only that tells a gap from a clock that steps ahead once a page.
    const bool isKeptThroughout = tolerated > followedDeviation || (m_stampsCountSamples && step > 0);
    const int64_t needed = isKeptThroughout ? longestJudgement
                                            : std::clamp(keptPerStep * std::min(std::abs(step), longestJudgement),
                                                         shortestKeep, longestJudgement);
    // While a step waits for more runs, the runs already looked at are not looked at again.
    const std::size_t serial = m_taken + index;
    if (m_scan.serial != serial || m_scan.step != step || m_scan.tolerated != tolerated) {
        m_scan = Scan();
        m_scan.serial = serial;
        m_scan.step = step;
        m_scan.tolerated = tolerated;
        m_scan.after = m_runs[index].length;
    }
    Scan &scan = m_scan;
    auto &[scanned, scannedStep, scannedTolerance, seen, after, kept, misses, missed, firstKept, lastKept, keptCount,
           goesOn, goesOnExactly, isJudged] = scan;
    for (std::size_t i = index + 1 + seen; i < m_runs.size() && !isJudged; ++i, ++seen) {
        const Run &run = m_runs[i];
        if (run.stamp) {
            const int64_t deviation = *run.stamp - (m_next + after) - m_lead - step;
            if (std::abs(deviation) <= tolerated) {
                misses = 0;
                missed.reset();
                kept = after + run.length;
                if (keptCount < fewKept)
                    firstKept[keptCount] = deviation;
                lastKept[keptCount++ % fewKept] = deviation;
            } else if (++misses >= mostMissesOf(step, tolerated)) {
                goesOn = deviation > 0;
                goesOnExactly = goesOn && std::abs(deviation - missed.value_or(0)) <= exactness;
                isJudged = true;
            } else {
                missed = deviation;
            }
        }
        after += run.length;
        // A timestamp that missed is first seen to be one bad stamp, or a further step.
        isJudged = isJudged || kept >= needed || (after >= longestJudgement && misses == 0);
    }
    if (!isJudged && mayWaitFor(index))
        return Verdict::Wait;
    // One lost packet leaves a step as long as the packets around it, and the timestamps of two lost
    // close together step forward exactly twice.
    const bool isLoss = std::abs(step - m_runs[index].length) <= exactness;
    const bool isKept = kept >= needed || (goesOn && kept >= shortestSpacing && tolerated <= followedDeviation)
                        || (isLoss && goesOnExactly) || (!isJudged && kept >= shortestKeep);
    // Nor do timestamps keep a step that they go on drifting from.
    // Between the middles of the first few and the last few, as the timestamps may wobble.
    // Where they do not wobble, between the first and the last run; nor do the ends overlap.
    const std::size_t few = tolerated > followedDeviation ? std::clamp<std::size_t>(keptCount / 2, 1, fewKept) : 1;
    const auto middle = [few](auto value) {
        std::array<int64_t, fewKept> values{};
        for (std::size_t i = 0; i < few; ++i)
            values[i] = value(i);
        std::sort(values.begin(), values.begin() + std::ptrdiff_t(few));
        return values[few / 2];
    };
    const int64_t drifted =
        keptCount == 0 ? 0
                       : std::abs(middle([&](std::size_t i) { return lastKept[(keptCount - 1 - i) % fewKept]; })
                                  - middle([&](std::size_t i) { return firstKept[i]; }));
    if (!isKept || drifted > kept * fastestDrift.num / fastestDrift.den + tolerated - followedDeviation + second / 500)
        return Verdict::Continuous;
    // A clock caught lying that comes to keep its timestamps at a level with the samples runs that far
    // ahead, or behind, from here on.
    if (isLieGoingOn)
        return Verdict::Lie;

    // Where the step lands, which its own timestamp may miss: the first timestamps of a joined piece can
    // come before the whole recording is seen to jump, and are not yet moved with it.
    const int64_t landing = m_next + m_lead + step;
    // A kept step towards the samples, after the timestamps ran ahead of them or behind, is the clock
    // coming back.
    const int64_t back =
        (step < 0) == (m_lead > 0) && m_lead != 0 ? (step < 0 ? std::min(-step, m_lead) : -std::min(step, -m_lead)) : 0;
    const int64_t rest = step + back;
    m_lead -= back;
    step = rest;
    if (std::abs(step) <= tolerated)
        return Verdict::Continuous;
    if (step < 0) {
        const bool isJoin = -step <= longestJoinOverlap && isJoinNear(landing);
        return -step <= longestCredibleFall || isJoin ? Verdict::Believed : Verdict::Lie;
    }
    // Where the timestamps count the samples before them, a step forward is a gap where it is a lost
    // packet or the timestamps keep it for all of its judgement.
    return !m_stampsCountSamples || isLoss || kept >= longestJudgement ? Verdict::Believed : Verdict::Lie;
}

/// How often in a row a timestamp may miss the level of a step. Wobbling timestamps miss the level of a fall
/// twice in a row often enough within the two seconds that a join's overlap is judged on, as their first
/// ones may miss it before the recording is seen to jump: a fall is given one miss more there. Not a step
/// forward, which a clock that runs fast under such timestamps takes again and again.
int SoundClock::mostMissesOf(int64_t step, int64_t tolerated)
{
    return tolerated > followedDeviation && step < 0 ? mostMisses + 1 : mostMisses;
}

/// A step leaves where the timestamps were just before, or a few bad stamps before, the last of which may
/// be off by less than the tolerance; stamps that were already off are a lie going on.
bool SoundClock::leavesFromOff(int64_t step) const
{
    const int64_t tolerated = tolerance();
    // Where the timestamps wobble, they were where the middle of the last few was.
    if (tolerated > followedDeviation && m_recent.size() == recentRuns) {
        std::array<int64_t, recentRuns> recent{};
        std::ranges::copy(m_recent, recent.begin());
        std::ranges::sort(recent);
        return std::abs(recent[recentRuns / 2]) > tolerated;
    }
    for (auto recent = m_recent.rbegin(); recent != m_recent.rend(); ++recent) {
        const bool isOff = std::abs(*recent) > (recent == m_recent.rbegin() ? tolerated / 2 : tolerated);
        const bool isBad = isOff && std::abs(*recent - step) > tolerated;
        if (isBad && recent + 1 != m_recent.rend())
            continue;
        return 2 * std::abs(*recent) > tolerated;
    }
    return false;
}

bool SoundClock::isJoinNear(int64_t stamp) const
{
    return std::ranges::any_of(m_joins, [&](int64_t join) { return std::abs(stamp - join) <= joinReach; });
}

/// Whether the timestamps have drifted from the samples, over the last few seconds, no faster than a
/// device's clock does.
bool SoundClock::isDriftSteady()
{
    if (m_drift.size() < 2 || m_drift.back().first - m_drift.front().first < driftMemory / 3)
        return false;
    // The middle of the first few and of the last few, as a wobble would move either end. The first few
    // change only as the oldest are forgotten.
    const std::size_t count = std::min(fewDrifts, m_drift.size() / 2);
    const auto middle = [count](auto values) {
        std::array<int64_t, fewDrifts> few{};
        for (std::size_t i = 0; i < count; ++i) {
            const int64_t value = values(i);
            std::size_t k = i;
            for (; k > 0 && few[k - 1] > value; --k)
                few[k] = few[k - 1];
            few[k] = value;
        }
        return few[count / 2];
    };
    if (const std::pair key(m_driftForgotten, count); m_firstDrift.first != key)
        m_firstDrift = {key, middle([this](std::size_t i) { return m_drift[i].second; })};
    const int64_t last = middle([this](std::size_t i) { return m_lastDrifts[(m_driftCount - 1 - i) % fewDrifts]; });
    const int64_t span = m_drift.back().first - m_drift.front().first;
    return std::abs(last - m_firstDrift.second) <= av_rescale(span, fastestDrift.num, fastestDrift.den);
}

void SoundClock::time(std::size_t index, int64_t step)
{
    Run &run = m_runs[index];
    if (run.wobble) {
        m_wobble.push_back(*run.wobble);
        if (m_wobble.size() > wobbleRuns)
            m_wobble.pop_front();
    }
    m_next += step;
    run.time = m_next;
    run.isStep = step != 0;
    if (run.stamp) {
        m_drift.emplace_back(m_next, *run.stamp - m_next);
        m_lastDrifts[m_driftCount++ % fewDrifts] = *run.stamp - m_next;
        while (m_drift.back().first - m_drift.front().first > driftMemory) {
            m_drift.pop_front();
            ++m_driftForgotten;
        }
    }
    m_next += run.length;
    m_timedLength += run.length;
    ++m_timed;
}

} // namespace Engine
