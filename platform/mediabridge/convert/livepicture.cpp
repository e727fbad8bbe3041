/*
 * Renders preview images from at most ten frames a second. offer() leaves the newest frame in a
 * single slot and wakes the worker, which takes it out and renders it without the lock, so a slow
 * rendering skips frames and does not hold up the encoding.
 */
#include "convert/livepicture.h"

namespace Engine {
namespace {
constexpr std::chrono::milliseconds interval(100);
}

LivePicture::LivePicture(QSize size, const std::atomic_bool &enabled, std::function<void(QImage)> deliver)
    : m_size(size), m_enabled(enabled), m_deliver(std::move(deliver))
{}

LivePicture::~LivePicture()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_one();
    m_thread.join();
}

void LivePicture::offer(const AVFrame &frame)
{
    if (!m_enabled || m_size.isEmpty())
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now < m_nextDue)
        return;
    m_nextDue = now + interval;
    {
        const std::lock_guard lock(m_mutex);
        m_newest = shareFrame(frame);
    }
    m_changed.notify_one();
    if (!m_thread.joinable())
        m_thread = std::thread(&LivePicture::run, this);
}

void LivePicture::run()
{
    PictureChain chain(PictureTarget::image(m_size), Edits::stretching(), {}, 1);
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_finished || m_newest; });
        const FramePtr frame = std::move(m_newest);
        lock.unlock();
        // The slot is empty here only once the destructor has set m_finished. A frame still
        // waiting at that point is delivered first, and the next round ends the thread.
        if (!frame)
            return;
        if (const auto image = chain.renderImage(*frame))
            m_deliver(*image);
    }
}

} // namespace Engine
