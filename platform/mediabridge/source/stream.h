#pragma once

#include "ffmpeg.h"

#include <QSize>

namespace Engine {

/// What turns a stored picture into the displayed one: first the transposition, then the flips.
struct Orientation
{
    bool transposed = false;
    bool flippedHorizontally = false;
    bool flippedVertically = false;

    QSize apply(QSize size) const { return transposed ? size.transposed() : size; }
};

/// A video, audio or subtitle stream of a source.
struct Stream
{
    /// A stream as the demuxer found it.
    static Stream describe(AVFormatContext &context, AVStream &stream, int id);

    /// The stream id and track index of the records, and the stream_index of the packets.
    int id = 0;
    /// What the container calls it, such as a PID.
    int containerId = 0;
    /// All that a decoder needs; a DVD's subtitle palette goes into the extradata.
    CodecParametersPtr parameters{allocated(avcodec_parameters_alloc())};
    AVRational frameRate{0, 1};
    /// The container's word on the pixel aspect, which overrules the codec's; 0 when it has none.
    AVRational pixelAspectOverride{0, 1};
    Orientation orientation;
    QString language;

    AVMediaType type() const { return parameters->codec_type; }
    QSize displayedSize() const { return orientation.apply({parameters->width, parameters->height}); }
    AVRational displayedPixelAspect() const;
    bool isInterlaced() const;
};

} // namespace Engine
