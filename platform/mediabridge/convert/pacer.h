#pragma once

#include "framework/result.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

/// Where the threads of a conversion meet. It pauses and stops them, keeps picture and sound from
/// running away from each other, and lets the two agree where each part of a merge ends.
/// Times are seconds of the output. Any thread may call.
class Pacer
{
public:
    enum class Track { Picture, Sound };
    /// Makes a track reach a time with a still picture or silence. False when it cannot go on.
    using Filler = std::function<bool(double until)>;

    /// `progress` gets each whole second that both tracks have reached.
    explicit Pacer(std::function<void(int)> progress) : m_progress(std::move(progress)) {}

    void setPaused(bool paused);
    void cancel();
    /// Stops like cancel(). Only the first reason to stop is kept.
    void fail(const Failure &failure);
    bool isStopped() const { return m_stopped; }
    std::optional<Failure> failure() const;

    /// Each track of the output is added before any of them starts.
    void addTrack(Track track);
    bool hasTrack(Track track) const;

    /// Waits while paused. False when stopped.
    bool proceed();
    /// Like proceed(), and also waits for the other track to come near.
    bool advance(Track track, double position);
    /// Tells that the track's own material for its current part ends here, and has it fill up while
    /// the other goes on. Gives the later of the two ends; nothing when stopped.
    std::optional<double> finishPart(Track track, double end, const Filler &fill);

    /// How far the foremost track has come.
    double length() const;

    /// A track that is shorter by less than this is not asked to fill up by finishPart().
    static constexpr double slack = 0.25;

private:
    struct State
    {
        bool exists = false;
        double position = 0;
        std::vector<double> partEnds;
    };

    State &state(Track track) { return m_tracks[std::size_t(track)]; }
    State &other(Track track) { return m_tracks[1 - std::size_t(track)]; }
    void move(Track track, double position);

    std::function<void(int)> m_progress;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::array<State, 2> m_tracks;
    int m_reportedSeconds = 0;
    bool m_paused = false;
    std::atomic_bool m_stopped = false;
    std::optional<Failure> m_failure;
};

} // namespace Engine
