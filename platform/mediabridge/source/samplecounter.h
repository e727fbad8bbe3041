#pragma once

#include "ffmpeg.h"

namespace Engine {

/// Tells how much sound a packet holds, which a container's durations can get wrong: they can be
/// made out of its timestamps (MP4) or rounded (Matroska, to the millisecond). The codec or its
/// parser tells without decoding; where neither knows, as with WavPack, TTA, Speex or ADPCM in some
/// containers, the packet is decoded. The samples that a packet tells its decoder to drop from its end,
/// as where an Ogg link ends inside its last block, are not counted. Used by one thread, on the packets
/// of one stream in order.
class SampleCounter
{
public:
    explicit SampleCounter(const AVCodecParameters &codec);

    /// In ticks. A packet that the decoder refuses is damage, which takes the container's duration.
    int64_t count(const AVPacket &packet);

private:
    struct CloseParser
    {
        void operator()(AVCodecParserContext *parser) const { av_parser_close(parser); }
    };

    /// Samples that the codec or its parser tells, or 0 where they do not know.
    int64_t told(const AVPacket &packet);
    int64_t decoded(const AVPacket &packet);
    int64_t fallback(const AVPacket &packet) const;
    static int64_t trimmedAtEnd(const AVPacket &packet);

    CodecContextPtr m_codec;
    std::unique_ptr<AVCodecParserContext, CloseParser> m_parser;
    /// Chosen at the first packet, for all of them: a decoder needs every packet to keep its state.
    std::optional<bool> m_decodes;
    CodecContextPtr m_decoder;
    FramePtr m_frame;
};

} // namespace Engine
