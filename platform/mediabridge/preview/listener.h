#pragma once

#include "ffmpeg.h"
#include "preview/setup.h"

namespace Engine {

/// The reports of a playback, called from its threads. Times count from the start of the source, or
/// of the track for a CUE track.
struct PlaybackListener
{
    Log log;
    /// `expendable` is set while playing, when the next frame is about to follow.
    std::function<void(const PreviewFrame &, double time, bool expendable)> frame;
    std::function<void(const QImage &, double time)> snapshot;
    std::function<void(int seconds, int seekNumber)> progress;
    std::function<void(void *cookie)> seekDone;
    /// At the end of the range or on a failure. Both threads may fail.
    std::function<void(bool failed)> ended;
};

} // namespace Engine
