#include "source/samplecounter.h"

namespace Engine {
namespace {

/// A longer sound packet is damage.
constexpr int64_t longestSoundPacket = int64_t(10) * tickBase.den;

} // namespace

SampleCounter::SampleCounter(const AVCodecParameters &codec)
    : m_codec(allocated(avcodec_alloc_context3(nullptr))), m_parser(av_parser_init(codec.codec_id))
{
    avcodec_parameters_to_context(m_codec.get(), &codec);
    if (m_parser)
        m_parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
}

int64_t SampleCounter::count(const AVPacket &packet)
{
    const int rate = m_codec->sample_rate;
    if (rate <= 0)
        return 0;
    if (const int samples = av_get_audio_frame_duration(m_codec.get(), packet.size); samples > 0)
        return av_rescale(samples, tickBase.den, rate);
    if (m_parser && packet.size > 0) {
        uint8_t *data = nullptr;
        int size = 0;
        av_parser_parse2(m_parser.get(), m_codec.get(), &data, &size, packet.data, packet.size, AV_NOPTS_VALUE,
                         AV_NOPTS_VALUE, 0);
        if (m_parser->duration > 0)
            return av_rescale(m_parser->duration, tickBase.den, rate);
    }
    return packet.duration <= longestSoundPacket ? packet.duration : 0;
}

} // namespace Engine
