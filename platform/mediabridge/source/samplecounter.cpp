/*
 * Measures the sound in each packet of one stream, in ticks. The first packet with data settles
 * the method for the stream: if the codec or its parser can tell a sample count, they are asked
 * from then on, else packets are decoded and their samples added up. A packet that yields no
 * samples either way takes the container's duration.
 */
#include "source/samplecounter.h"

#include <QtEndian>

namespace Engine {
namespace {

/// A longer sound packet is damage.
constexpr int64_t longestSoundPacket = int64_t(10) * tickBase.den;

} // namespace

SampleCounter::SampleCounter(const AVCodecParameters &codec)
    : m_codec(allocated(avcodec_alloc_context3(nullptr))), m_parser(av_parser_init(codec.codec_id))
{
    avcodec_parameters_to_context(m_codec.get(), &codec);
    // Each packet is already a whole frame, so the parser need not search for boundaries or wait
    // for the next packet.
    if (m_parser)
        m_parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
}

int64_t SampleCounter::count(const AVPacket &packet)
{
    const int rate = m_codec->sample_rate;
    if (rate <= 0 || packet.size <= 0)
        return fallback(packet);
    // Once decoding is chosen, the parser is no longer asked. An empty packet returns above and so
    // does not make the choice.
    const int64_t samples = m_decodes.value_or(false) ? 0 : told(packet);
    if (!m_decodes)
        m_decodes = samples <= 0;
    const int64_t counted = *m_decodes ? decoded(packet) : samples;
    // With 1024 samples told and 24 to drop, 1000 are rescaled to ticks. A packet dropped whole
    // counts as 0 and does not fall back.
    return counted > 0 ? av_rescale(std::max<int64_t>(counted - trimmedAtEnd(packet), 0), tickBase.den, rate)
                       : fallback(packet);
}

/// The samples that the decoder drops from the end of the packet, as where an Ogg link or a stream ends
/// before its last block does.
int64_t SampleCounter::trimmedAtEnd(const AVPacket &packet)
{
    // The side data starts with two little-endian 32-bit counts, for the packet's start and then
    // its end, hence the offset of 4.
    constexpr std::size_t skipBytes = 10;
    constexpr int endOffset = 4;
    std::size_t size = 0;
    const uint8_t *skip = av_packet_get_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    return skip && size >= skipBytes ? qFromLittleEndian<quint32>(skip + endOffset) : 0;
}

int64_t SampleCounter::told(const AVPacket &packet)
{
    if (const int samples = av_get_audio_frame_duration(m_codec.get(), packet.size); samples > 0)
        return samples;
    if (!m_parser)
        return 0;
    // The parser's output is ignored; the call is made for the duration it sets.
    uint8_t *data = nullptr;
    int size = 0;
    av_parser_parse2(m_parser.get(), m_codec.get(), &data, &size, packet.data, packet.size, AV_NOPTS_VALUE,
                     AV_NOPTS_VALUE, 0);
    return std::max(m_parser->duration, 0);
}

int64_t SampleCounter::decoded(const AVPacket &packet)
{
    if (!m_decoder) {
        const AVCodec *codec = avcodec_find_decoder(m_codec->codec_id);
        if (!codec) {
            // Without a decoder, later packets go back to being told or to the fallback, and
            // opening is not tried again.
            m_decodes = false;
            return 0;
        }
        m_decoder.reset(allocated(avcodec_alloc_context3(codec)));
        AVCodecParameters *parameters = allocated(avcodec_parameters_alloc());
        avcodec_parameters_from_context(parameters, m_codec.get());
        const int copied = avcodec_parameters_to_context(m_decoder.get(), parameters);
        avcodec_parameters_free(&parameters);
        // Frame threads would hold frames back and credit their samples to later packets.
        m_decoder->thread_count = 1;
        m_frame = newFrame();
        if (copied < 0 || avcodec_open2(m_decoder.get(), codec, nullptr) < 0) {
            m_decoder.reset();
            m_decodes = false;
            return 0;
        }
    }
    if (avcodec_send_packet(m_decoder.get(), &packet) < 0)
        return 0;
    int64_t samples = 0;
    while (avcodec_receive_frame(m_decoder.get(), m_frame.get()) >= 0) {
        samples += m_frame->nb_samples;
        av_frame_unref(m_frame.get());
    }
    return samples;
}

int64_t SampleCounter::fallback(const AVPacket &packet) const
{
    // A missing or implausible duration adds no time.
    return packet.duration > 0 && packet.duration <= longestSoundPacket ? packet.duration : 0;
}

} // namespace Engine
