#pragma once

#include "ffmpeg.h"

namespace Engine {

/// Tells what a sound packet holds without decoding it: a container's durations can be made out of
/// its timestamps (MP4) or rounded (Matroska, to the millisecond). Used by one thread.
class SampleCounter
{
public:
    explicit SampleCounter(const AVCodecParameters &codec);

    /// In ticks; the container's duration where neither the codec nor its parser knows.
    int64_t count(const AVPacket &packet);

private:
    struct CloseParser
    {
        void operator()(AVCodecParserContext *parser) const { av_parser_close(parser); }
    };

    CodecContextPtr m_codec;
    std::unique_ptr<AVCodecParserContext, CloseParser> m_parser;
};

} // namespace Engine
