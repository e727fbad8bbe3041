#pragma once

#include "ffmpeg.h"

namespace Engine {

/// A frame and when it is on display, in seconds of the source's timeline.
struct Picture
{
    FramePtr frame;
    double time = 0;
    double duration = 0;
};

} // namespace Engine
