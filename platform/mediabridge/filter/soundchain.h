#pragma once

#include "ffmpeg.h"

extern "C" {
#include <libswresample/swresample.h>
}

namespace Engine {

/// The layout itself when it names speakers that can be mixed, else the usual one for its count.
/// The result owns no memory.
AVChannelLayout usableLayout(const AVChannelLayout &layout);
AVChannelLayout defaultLayout(int channels);

struct SoundFormat
{
    static SoundFormat of(const AVFrame &frame);

    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
    int rate = 0;
    AVChannelLayout layout{};

    bool operator==(const SoundFormat &other) const;
};

/// A frame whose samples are yet to be written.
FramePtr newSoundFrame(const SoundFormat &format, int samples);
/// A long silence is made in pieces of this many samples.
inline constexpr int64_t silenceChunk = 4096;
FramePtr silence(const SoundFormat &format, int samples);
FramePtr slice(const AVFrame &frame, int first, int samples);

/// Brings sound to one format and loudness, whatever format each frame has. Where there is nothing
/// to change, the samples come out as they went in. Used by one thread at a time.
class SoundChain
{
public:
    SoundChain(const SoundFormat &target, double gain) : m_target(target), m_gain(gain) {}

    /// Null asks for what is still inside. The result may have no samples.
    Result<FramePtr> convert(const AVFrame *frame);

private:
    Result<void> build(const SoundFormat &source);

    SoundFormat m_target;
    double m_gain;
    SoundFormat m_source;
    std::unique_ptr<SwrContext, FreeWith<swr_free>> m_resampler;
};

} // namespace Engine
