#pragma once

#include "ffmpeg.h"

namespace Engine {

enum class Gpu { None, Nvidia, Amd };

bool hasAmdCard();
/// The card's encoder for a codec; null when FFmpeg has none.
const AVCodec *gpuEncoder(Gpu gpu, AVCodecID codec);
/// Opens an encoder that is set up for frames in memory. One that needs them on the card gets a
/// pool there, in its hw_frames_ctx.
Result<void> openEncoder(AVCodecContext &context);
/// Whether the encoder opens with ordinary settings. Slow for a card's encoder.
bool encoderOpens(const AVCodec *codec);

} // namespace Engine
