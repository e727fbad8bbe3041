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
/// More than rounded timestamps wobble.
constexpr int64_t toleratedDeviation = second * 12 / 1000;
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
    // One damaged timestamp must not become hours of still picture.
    if (packet.pts > std::max(m_clock.value_or(0) + shortestForwardJump, m_credibleEnd))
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
        if (isJump(track, time, duration) && (!followsPicture || time > *m_clock))
            track.offset = m_offset = expected - packet.dts;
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

// How a clock that lies is told from a sound that really has a gap: a real gap is silence, after
// which the timestamps go on advancing with the samples. A clock that lies disagrees with its own
// samples again and again: it runs several times as fast as they do and then falls back, or, where
// the container allows no step back, stands still. A container that keeps a time only now and then
// (Ogg, once a page) loses many of the falls, and what remains looks like a gap at every page; but
// such "gaps" come a page apart, and real ones come seldom. So a step is believed only when the
// timestamps keep it for many times its length, up to a couple of seconds; the gaps of packets that
// a damage spoiled lie close together and are judged as one. A step that they do not keep is ignored:
// the timestamps are then ahead of the samples, or behind them, and a later step towards them is the
// clock coming back. Nor is a step believed that is like one the clock was just caught in, or a fall
// larger than the overlap where two pieces of a recording join. Nothing here moves the picture.
void SoundClock::add(std::optional<int64_t> stamp, int64_t length)
{
    m_runs.push_back({stamp, std::max<int64_t>(length, 0), {}});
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
    m_runs.pop_front();
    --m_timed;
    --m_examined;
    return start;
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

void SoundClock::judge()
{
    if (!m_isAnchored)
        anchor();
    if (!m_isAnchored)
        return;
    int64_t held = 0;
    for (std::size_t i = m_timed; i < m_examined; ++i)
        held += m_runs[i].length;
    const auto reject = [&] {
        lie(*std::exchange(m_step, std::nullopt));
        time(m_examined - m_timed, false);
        held = 0;
    };
    while (m_examined < m_runs.size()) {
        const Run &run = m_runs[m_examined];
        int64_t deviation = run.stamp ? *run.stamp - (m_next + held + m_lead + m_step.value_or(0)) : 0;
        if (m_step && deviation < -toleratedDeviation) {
            // The clock coming back from an earlier lie, or this step not kept.
            deviation += comeBack(deviation);
            if (deviation < -toleratedDeviation) {
                reject();
                continue;
            }
        }
        if (m_step && deviation > toleratedDeviation && m_judged >= shortestKeep && !m_endsWithPicture) {
            reject();
            continue;
        }
        ++m_examined;
        held += run.length;
        m_sinceStep += run.length;
        if (!m_step) {
            if (std::abs(deviation) > toleratedDeviation)
                consider(deviation);
            if (!m_step) {
                time(m_examined - m_timed, false);
                held = 0;
            }
            continue;
        }
        // The packets that a damage spoils lie close together, and their gap is judged as one. So are
        // gaps that come close together in a sound that ends with its picture.
        if (deviation > toleratedDeviation) {
            *m_step += deviation;
            m_runs[m_examined - 1].step = deviation;
            m_kept = m_judged = 0;
        } else {
            m_judged += run.length;
            m_kept += run.length;
        }
        if (m_kept >= std::clamp(keptPerStep * std::abs(*m_step), shortestKeep, longestJudgement)) {
            m_step.reset();
            time(m_examined - m_timed, true);
            held = 0;
        } else if (m_judged >= longestJudgement || m_sinceStep >= longestHold()) {
            reject();
        }
    }
    // A step near the end is believed if the timestamps kept it for all the rest.
    if (m_isFinished && m_step && m_kept >= shortestKeep) {
        m_step.reset();
        time(m_examined - m_timed, true);
    } else if (m_isFinished && m_step) {
        reject();
    }
}

/// Takes back as much of a step as leads the clock back towards the samples, and gives what it took.
int64_t SoundClock::longestHold() const
{
    return (m_endsWithPicture ? 3 * longestJudgement / 2 : longestJudgement) + shortestKeep;
}

int64_t SoundClock::comeBack(int64_t step)
{
    const int64_t back =
        step < 0 ? std::min(-step, std::max<int64_t>(m_lead, 0)) : -std::min(step, std::max<int64_t>(-m_lead, 0));
    m_lead -= back;
    return back;
}

/// A fall is never a gap, and one larger than the pieces of a recording overlap is the clock's own. So
/// is a step like one that the clock has just been caught in.
void SoundClock::consider(int64_t step)
{
    step += comeBack(step);
    if (std::abs(step) <= toleratedDeviation)
        return;
    const bool isLikeTheLastLie = m_sinceLie < longestJudgement && (step > 0) == m_hasRunAhead;
    if ((step < 0 && -step > longestCredibleFall) || isLikeTheLastLie)
        return lie(step);
    m_step = step;
    m_runs[m_examined - 1].step = step;
    m_kept = m_judged = m_sinceStep = 0;
}

void SoundClock::lie(int64_t step)
{
    ++m_lies;
    m_lead += step;
    m_sinceLie = 0;
    m_hasRunAhead = step > 0;
}

void SoundClock::time(std::size_t count, bool isStepBelieved)
{
    for (std::size_t i = m_timed; i < m_timed + count; ++i) {
        Run &run = m_runs[i];
        if (isStepBelieved)
            m_next += run.step;
        run.time = m_next;
        m_next += run.length;
    }
    m_timed += count;
}

} // namespace Engine
