#pragma once

#include "mediabridge/recordtext.h"

#include <cstddef>

/// One conversion target: where it goes and how it is encoded. Plain memory, like CIInput.
struct COOutput
{
    static constexpr int sourceFrameRate = -1;

    char path[512];      ///< "ufile:" and the target's path.
    char formatName[32]; ///< FFmpeg's name of the muxer.
    int audioOnly;
    char videoCodec[32]; ///< FFmpeg's name of the encoder.
    int width;           ///< 0 keeps the source's size.
    int height;
    int frameRate; ///< In thousandths of a frame per second, or sourceFrameRate.
    int videoBitRate;
    int aspectNum; ///< The display aspect; 0 takes it from the size.
    int aspectDen;
    char audioCodec[32];
    int sampleRate; ///< 0 keeps the source's.
    int channels;   ///< 0 keeps the source's.
    int audioBitRate;
    char extraParameters[512]; ///< "-name value" pairs for the encoders and the muxer.

    bool keepsSourceSize() const { return width == 0 || height == 0; }
};

static_assert(sizeof(COOutput) == 1160 && offsetof(COOutput, audioOnly) == 544 && offsetof(COOutput, width) == 580
              && offsetof(COOutput, audioCodec) == 604 && offsetof(COOutput, sampleRate) == 636
              && offsetof(COOutput, extraParameters) == 648);
