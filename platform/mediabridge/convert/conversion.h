#pragma once

#include "convert/pacer.h"
#include "convert/task.h"
#include "ffmpeg.h"

#include <QImage>

#include <thread>

namespace Engine {

/// One task, running on threads of its own from construction on. Destroying it cancels the task and
/// waits for them. Used by one thread.
class Conversion
{
public:
    enum class Outcome { Done, Failed, Canceled };

    /// Called from the conversion's threads. `finished` comes once and last, when the output has
    /// its name or is gone.
    struct Listener
    {
        Log log;
        std::function<void(int seconds)> progress;
        std::function<void(QImage)> picture;
        std::function<void(Outcome)> finished;
    };

    Conversion(Task task, bool livePicture, Listener listener);
    ~Conversion();

    void setPaused(bool paused) { m_pacer.setPaused(paused); }
    void cancel() { m_pacer.cancel(); }
    void setLivePicture(bool on) { m_livePicture = on; }

private:
    Outcome run();

    const Task m_task;
    const Listener m_listener;
    Pacer m_pacer;
    std::atomic_bool m_livePicture;
    std::thread m_thread;
};

} // namespace Engine
