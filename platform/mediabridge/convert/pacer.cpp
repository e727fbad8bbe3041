/*
 * Holds back whichever track runs ahead, with one mutex and one condition variable. A track
 * reports its time through advance(), and finishPart() closes a part once both tracks have
 * recorded an end for it, filling up the shorter one meanwhile. Both go through move(), which
 * wakes the waiting thread and reports progress. A stop ends the waits and is never taken back.
 */
#include "convert/pacer.h"

namespace Engine {
namespace {

constexpr double longestLead = 1;
/// A track that has had to wait rests until the lead is down to this, so that it wakes seldom.
constexpr double resumingLead = 0.6;
// A position such as 2.9999999 counts as second 3.
constexpr double roundingAllowance = 0.001;
static_assert(Pacer::slack < resumingLead, "a filling track must get near enough to release a waiting one");

} // namespace

void Pacer::setPaused(bool paused)
{
    const std::lock_guard lock(m_mutex);
    m_paused = paused;
    m_changed.notify_all();
}

void Pacer::cancel()
{
    const std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_changed.notify_all();
}

void Pacer::fail(const Failure &failure)
{
    const std::lock_guard lock(m_mutex);
    if (!m_stopped.exchange(true))
        m_failure = failure;
    m_changed.notify_all();
}

std::optional<Failure> Pacer::failure() const
{
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

void Pacer::addTrack(Track track)
{
    const std::lock_guard lock(m_mutex);
    state(track).exists = true;
}

bool Pacer::hasTrack(Track track) const
{
    const std::lock_guard lock(m_mutex);
    return m_tracks[std::size_t(track)].exists;
}

bool Pacer::proceed()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stopped || !m_paused; });
    return !m_stopped;
}

bool Pacer::advance(Track track, double position)
{
    std::unique_lock lock(m_mutex);
    move(track, position);
    const State &partner = other(track);
    // Judged once, on entry: with the partner at 3.9, position 5 is too far ahead and waits until
    // the partner reaches 4.4, while 4.8 passes at once.
    const bool isAhead = partner.exists && position > partner.position + longestLead;
    m_changed.wait(
        lock, [&] { return m_stopped || (!m_paused && (!isAhead || position <= partner.position + resumingLead)); });
    return !m_stopped;
}

std::optional<double> Pacer::finishPart(Track track, double end, const Filler &fill)
{
    std::unique_lock lock(m_mutex);
    State &own = state(track);
    const State &partner = other(track);
    // Parts are matched by index, so both tracks must call this once for each part, in the same
    // order.
    const std::size_t part = own.partEnds.size();
    own.partEnds.push_back(end);
    move(track, end);

    const auto isSettled = [&] { return !partner.exists || partner.partEnds.size() > part; };
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopped || isSettled() || partner.position - slack > own.position; });
        if (m_stopped)
            return std::nullopt;
        if (isSettled())
            return partner.exists ? std::max(end, partner.partEnds[part]) : end;
        const double until = partner.position - slack;
        // The fillers call advance(), which takes this same mutex.
        lock.unlock();
        if (!fill(until))
            return std::nullopt;
        lock.lock();
        // The filler may stop a fraction of a frame short. Without this the wait would end at once
        // and ask for the same time again.
        move(track, until);
    }
}

double Pacer::length() const
{
    const std::lock_guard lock(m_mutex);
    return std::max(m_tracks[0].position, m_tracks[1].position);
}

void Pacer::move(Track track, double position)
{
    State &own = state(track);
    own.position = std::max(own.position, position);
    m_changed.notify_all();

    const double reached = other(track).exists ? std::min(own.position, other(track).position) : own.position;
    if (const int seconds = int(reached + roundingAllowance); seconds > m_reportedSeconds) {
        // Runs with the mutex held, so m_progress must not call a method here that locks it.
        m_reportedSeconds = seconds;
        m_progress(seconds);
    }
}

} // namespace Engine
