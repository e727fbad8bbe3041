#pragma once

#include "convert/encoder.h"
#include "filter/picturechain.h"

namespace Engine {

/// The source that an output's picture is modelled on.
struct VideoModel
{
    const Stream &stream;
    Mode3D mode;
    bool switchedEyes; ///< The left eye's picture is on the right, or below.
    bool mayKeepHdr;   ///< False when other sources follow that may not be HDR.
};

/// The frames that an encoder is to get: what was asked for, or the nearest that it takes.
struct VideoFormat
{
    static Result<VideoFormat> choose(const AVCodec &codec, const EncoderRequest &request, const VideoModel &model);

    PictureTarget target;
    AVRational frameRate;
    AVRational pixelAspect;
};

} // namespace Engine
