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
    /// Makes what comes out `samples` longer, or shorter where negative, spread evenly over the next
    /// `over` samples, so that a sound whose clock drifts follows it without a hole. The resampler then
    /// holds a few samples back. Before the first frame, the target is taken for the source.
    Result<void> stretch(int samples, int over);
    /// How many samples are inside, at the target's rate.
    int64_t held() const { return m_resampler ? swr_get_delay(m_resampler.get(), m_target.rate) : 0; }

private:
    Result<void> build(const SoundFormat &source);

    SoundFormat m_target;
    double m_gain;
    SoundFormat m_source;
    std::unique_ptr<SwrContext, FreeWith<swr_free>> m_resampler;
};

} // namespace Engine
