#pragma once

#include "filter/picturechain.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace Engine {

/// Turns some of the frames being encoded into small images, on a thread of its own that is only
/// started when the first one is wanted. offer() belongs to one thread and never waits for it.
class LivePicture
{
public:
    /// `deliver` is called on the live picture's thread.
    LivePicture(QSize size, const std::atomic_bool &enabled, std::function<void(QImage)> deliver);
    ~LivePicture();

    void offer(const AVFrame &frame);

private:
    void run();

    QSize m_size;
    const std::atomic_bool &m_enabled;
    std::function<void(QImage)> m_deliver;
    std::chrono::steady_clock::time_point m_nextDue;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    FramePtr m_newest;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace Engine
