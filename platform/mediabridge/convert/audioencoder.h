#pragma once

#include "convert/encoder.h"
#include "filter/soundchain.h"

extern "C" {
#include <libavutil/audio_fifo.h>
}

namespace Engine {

/// Encodes an unbroken run of samples, given in pieces of any length. Used by one thread at a time.
class AudioEncoder
{
public:
    /// Takes the channels, sample rate and bit rate that are asked for, or the nearest that work.
    static Result<AudioEncoder> open(const EncoderRequest &request, const Stream &model);

    const SoundFormat &format() const { return m_format; }

    Result<void> encode(const AVFrame &frame);
    Result<void> drain();

private:
    explicit AudioEncoder(Encoder encoder);
    Result<void> encodeFromFifo(int samples);

    Encoder m_encoder;
    SoundFormat m_format;
    int m_frameSize;
    std::unique_ptr<AVAudioFifo, void (*)(AVAudioFifo *)> m_fifo;
    int64_t m_samplesEncoded = 0;
};

} // namespace Engine
