#pragma once

#include "ffmpeg.h"

#include <QList>

namespace Engine {

/// A stream as the tables of a disc describe it.
struct DeclaredStream
{
    AVMediaType type = AVMEDIA_TYPE_UNKNOWN;
    int id = 0; ///< The stream's id in a program stream, or its PID in a transport stream.
    AVCodecID codec = AV_CODEC_ID_NONE;
    int sampleRate = 0;
    int channels = 0;
    QString language = {};
    QByteArray extradata = {};
};

using DeclaredStreams = QList<DeclaredStream>;

inline DeclaredStreams streamsOfType(DeclaredStreams streams, AVMediaType type)
{
    streams.removeIf([type](const DeclaredStream &stream) { return stream.type != type; });
    return streams;
}

} // namespace Engine
