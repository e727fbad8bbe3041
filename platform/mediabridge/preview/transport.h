#pragma once

#include "filter/edits.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Engine {

/// What the user has asked of a playback, and the clock that picture and sound follow.
/// Times are seconds of the source's timeline. Any thread may call.
class Transport
{
public:
    struct Seek
    {
        double time = 0;
        int number = 0;               ///< Comes back with the reports that follow it.
        std::optional<void *> cookie; ///< Nothing for a seek that nobody is waiting for.
    };

    /// What the picture's thread has to do next. Of a burst of seeks or edits only the newest is left.
    struct PictureOrders
    {
        std::optional<Seek> seek;
        std::optional<Edits> edits;
        bool step = false;
        bool snap = false;
        bool playing = false;
    };

    struct SoundOrders
    {
        int run = 0; ///< Changes whenever the sound has to start anew, from `start`.
        double start = 0;
        bool playing = false;
        double gain = 1;
    };

    void setPlaying(bool playing);
    void seek(const Seek &seek);
    void step();
    void snap();
    void setEdits(const Edits &edits);
    void setGain(double gain);
    void stop();

    bool isStopped() const { return m_stopped; }
    bool hasSeek() const { return m_hasSeek; }
    double position() const;

    /// Waits for an order or, while playing, for the clock to reach the time.
    PictureOrders awaitPictureOrders(double wakeAt);
    /// The picture of the last seek is there, so the clock may run.
    void seekServed();
    /// Moves the clock, and the sound with it, to where the picture is.
    void followPicture(double time);

    /// Waits for something that differs from `known`; while playing, no longer than the sound needs feeding.
    SoundOrders awaitSoundOrders(const SoundOrders &known);
    bool isCurrentRun(int run) const { return run == m_soundRun; }
    /// A sound card keeps its own time, and the picture has to go by it.
    void followSound(int run, double heard);
    void endSound(int run);
    bool hasSoundEnded() const;

private:
    using Clock = std::chrono::steady_clock;

    /// Applies a change with the clock brought up to date, and wakes both threads.
    template<typename Change>
    void update(Change change);
    bool isRunning() const { return m_playing && !m_seeking; }
    double positionAt(Clock::time_point now) const;
    void restartSound(double time);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::atomic_bool m_stopped = false;
    std::atomic_bool m_hasSeek = false;
    std::atomic_int m_soundRun = 0;

    bool m_playing = false;
    bool m_seeking = false;
    std::optional<Seek> m_seek;
    std::optional<Edits> m_edits;
    int m_steps = 0;
    bool m_snap = false;
    double m_gain = 1;

    double m_position = 0; ///< At m_since.
    Clock::time_point m_since;
    double m_soundStart = 0;
    int m_endedRun = -1;
};

} // namespace Engine
