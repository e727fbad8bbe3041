#pragma once

#include "convert/videoformat.h"

extern "C" {
#include <libavutil/stereo3d.h>
}

namespace Engine {

/// Encodes the frames of a picture chain, on a graphics card where that is asked for and works.
/// Used by one thread at a time.
class VideoEncoder
{
public:
    static Result<VideoEncoder> open(const EncoderRequest &request, const VideoModel &model);

    const VideoFormat &format() const { return m_format; }
    Result<void> encode(AVFrame &frame, int64_t number);
    Result<void> drain() { return m_encoder.drain(); }

private:
    VideoEncoder(Encoder encoder, const VideoFormat &format, std::optional<AVStereo3DType> packing, bool switchedEyes)
        : m_encoder(std::move(encoder)), m_format(format), m_packing(packing), m_switchedEyes(switchedEyes)
    {}
    static Result<VideoEncoder> openWith(const AVCodec &codec, const EncoderRequest &request, const VideoModel &model,
                                         ExtraParameters::Refusal refusal);

    Encoder m_encoder;
    VideoFormat m_format;
    /// Of the two eyes, for outputs that hold both in one frame.
    std::optional<AVStereo3DType> m_packing;
    bool m_switchedEyes;
};

} // namespace Engine
