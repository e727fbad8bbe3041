/*
 * Keeps the user's orders and one clock under a mutex shared by the threads. Setters go through
 * update(), which wakes the waiting threads; these collect their orders with the two await
 * methods. The clock stands still from a seek until seekServed(), and a run number tells the
 * sound's reports of before a seek from those after it.
 */
#include "preview/transport.h"

#include <cmath>

namespace Engine {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr std::chrono::milliseconds feedingInterval(10);
/// A sound card tells its position in coarse steps, so the clock goes only part of the way each time.
constexpr double steeringShare = 0.05;
constexpr double largestSteeredError = 0.15;

} // namespace

template<typename Change>
void Transport::update(Change change)
{
    // The position is brought up to date before the change, so that the time gone by counts under
    // the old state. A pause at 5.0 thus keeps 5.0, and a seek can still overwrite it.
    const std::lock_guard lock(m_mutex);
    const auto now = Clock::now();
    m_position = positionAt(now);
    m_since = now;
    change();
    m_changed.notify_all();
}

void Transport::setPlaying(bool playing)
{
    update([&] { m_playing = playing; });
}

void Transport::seek(const Seek &seek)
{
    update([&] {
        m_seek = seek;
        m_hasSeek = m_seeking = true;
        // Steps asked for before the seek refer to a picture that is being left.
        m_steps = 0;
        restartSound(seek.time);
    });
}

void Transport::step()
{
    update([&] { ++m_steps; });
}

void Transport::snap()
{
    update([&] { m_snap = true; });
}

void Transport::setEdits(const Edits &edits)
{
    update([&] { m_edits = edits; });
}

void Transport::setGain(double gain)
{
    update([&] { m_gain = gain; });
}

void Transport::stop()
{
    update([&] { m_stopped = true; });
}

double Transport::position() const
{
    const std::lock_guard lock(m_mutex);
    return positionAt(Clock::now());
}

Transport::PictureOrders Transport::awaitPictureOrders(double wakeAt)
{
    std::unique_lock lock(m_mutex);
    while (!m_stopped && !m_seek && !m_edits && m_steps == 0 && !m_snap) {
        // Computed anew after each wake-up, since the sound may have moved the clock. While the
        // clock stands, only a change can end the wait.
        const double remaining = wakeAt - positionAt(Clock::now());
        if (!isRunning())
            m_changed.wait(lock);
        else if (remaining > 0)
            m_changed.wait_for(lock, Seconds(remaining));
        else
            break;
    }

    PictureOrders orders;
    orders.playing = m_playing;
    orders.edits = std::exchange(m_edits, std::nullopt);
    orders.seek = std::exchange(m_seek, std::nullopt);
    m_hasSeek = false;
    // One call hands out a seek, a step or a snapshot, in that order of precedence. Three steps
    // take three calls, and a snapshot waits until they are done.
    orders.step = !orders.seek && m_steps > 0;
    m_steps -= orders.step ? 1 : 0;
    orders.snap = !orders.seek && !orders.step && std::exchange(m_snap, false);
    return orders;
}

void Transport::seekServed()
{
    // If a newer seek has come in meanwhile, the clock stays stopped for that one.
    update([&] { m_seeking = m_seek.has_value(); });
}

void Transport::followPicture(double time)
{
    update([&] {
        // A waiting seek has already set the clock and the sound's start, which must not be
        // overwritten.
        if (!m_seek)
            restartSound(time);
    });
}

Transport::SoundOrders Transport::awaitSoundOrders(const SoundOrders &known)
{
    std::unique_lock lock(m_mutex);
    const auto differs = [&] { return m_stopped || m_soundRun != known.run || isRunning() != known.playing; };
    // While playing, the wait ends after 10 ms even without a change, so that the speaker is fed
    // again.
    if (known.playing)
        m_changed.wait_for(lock, feedingInterval, differs);
    else
        m_changed.wait(lock, differs);
    return {m_soundRun, m_soundStart, isRunning(), m_gain};
}

void Transport::followSound(int run, double heard)
{
    update([&] {
        const double error = heard - m_position;
        // An error of 0.04 seconds moves the clock by 0.002, one of 0.5 by all of it. Reports from
        // an outdated run, or while the clock stands, are ignored.
        if (run == m_soundRun && isRunning())
            m_position += std::abs(error) > largestSteeredError ? error : error * steeringShare;
    });
}

void Transport::endSound(int run)
{
    const std::lock_guard lock(m_mutex);
    // Keeping the number rather than a flag means that the next restart makes hasSoundEnded()
    // false by itself.
    m_endedRun = run;
}

bool Transport::hasSoundEnded() const
{
    const std::lock_guard lock(m_mutex);
    return m_endedRun == m_soundRun;
}

double Transport::positionAt(Clock::time_point now) const
{
    return m_position + (isRunning() ? Seconds(now - m_since).count() : 0);
}

void Transport::restartSound(double time)
{
    // The caller holds the mutex. The new run number makes the sound's thread start over from this
    // time.
    m_position = m_soundStart = time;
    ++m_soundRun;
}

} // namespace Engine
