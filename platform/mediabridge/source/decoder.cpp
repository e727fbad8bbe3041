/*
 * Turns packets into frames with libavcodec, pulling packets from the caller only when the decoder
 * has no frame ready. Damage is logged once and passed over; running out of memory, a failing
 * supply, or a stream that yields nothing ends in a Failure. A null packet from the supply starts
 * draining, after which next() gives the remaining frames and then null. After a seek, restart()
 * has to be called before the next packets.
 */
#include "source/decoder.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr int mostThreads = 16;
/// Each of the decoder's threads may hand back one error before the end is reached.
constexpr int mostErrorsWhileDraining = 4 * mostThreads;
/// After a seek to its last packets, a sound decoder may rightly give nothing.
constexpr int soundWarmUpPackets = 8;

} // namespace

Result<CodecContextPtr> openDecoder(const Stream &stream, int threads)
{
    const QLatin1StringView name(avcodec_get_name(stream.parameters->codec_id));
    const AVCodec *codec = avcodec_find_decoder(stream.parameters->codec_id);
    if (!codec)
        return Failure{u"There is no decoder for the source's codec (%1)"_s.arg(name)};

    CodecContextPtr context(allocated(avcodec_alloc_context3(codec)));
    int error = avcodec_parameters_to_context(context.get(), stream.parameters.get());
    context->pkt_timebase = tickBase;
    context->thread_count = std::clamp(threads, 1, mostThreads);
    if (error >= 0)
        error = avcodec_open2(context.get(), codec, nullptr);
    if (error < 0)
        return avFailure(u"Cannot open the %1 decoder"_s.arg(name), error);
    return context;
}

Result<Decoder> Decoder::open(const Stream &stream, int threads, Log log)
{
    auto context = openDecoder(stream, threads);
    if (!context)
        return context.failure();
    return Decoder(std::move(*context), std::move(log));
}

Result<FramePtr> Decoder::next(const PacketSupply &supply)
{
    FramePtr frame = newFrame();
    for (;;) {
        const int error = avcodec_receive_frame(m_context.get(), frame.get());
        if (error >= 0) {
            if (frame->decode_error_flags != 0)
                reportDamage();
            m_gaveFrame = true;
            m_errorsInARow = 0;
            return frame;
        }
        if (error == AVERROR(ENOMEM))
            return avFailure(u"Cannot decode the %1"_s.arg(streamName()), error);
        if (error != AVERROR(EAGAIN) && error != AVERROR_EOF) {
            reportDamage();
            // Asks again without a new packet. The 64th error in a row ends a draining decoder;
            // otherwise the next packet is sent, which resets the count.
            if (++m_errorsInARow < mostErrorsWhileDraining)
                continue;
        }
        if (m_draining)
            break;
        const auto packet = supply();
        if (!packet)
            return packet.failure();
        send(packet->get());
    }
    // Eight sound packets without a frame still count as a quiet end, nine as a failure; for other
    // streams one packet is enough. The counts run over the decoder's whole life, not from the
    // last restart.
    if (!m_gaveFrame && m_packetCount > (m_context->codec_type == AVMEDIA_TYPE_AUDIO ? soundWarmUpPackets : 0))
        return Failure{u"Nothing of the %1 can be decoded"_s.arg(streamName())};
    return FramePtr();
}

void Decoder::send(const AVPacket *packet)
{
    // An empty packet would be taken for the end of the stream.
    if (packet && packet->size == 0)
        return;
    m_errorsInARow = 0;
    m_draining = !packet;
    m_packetCount += packet ? 1 : 0;
    // Frames that no other depends on may be skipped before the wanted time. A packet without a
    // time is decoded in full.
    const bool isEarly = packet && packet->pts != AV_NOPTS_VALUE && packet->pts < m_wantedFrom;
    m_context->skip_frame = isEarly ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
    if (avcodec_send_packet(m_context.get(), packet) < 0)
        reportDamage();
}

void Decoder::restart(double wantedFrom)
{
    // A decoder that has been given nothing has nothing to flush. Once draining, it takes no
    // packets until it is flushed.
    if (m_packetCount > 0 || m_draining)
        avcodec_flush_buffers(m_context.get());
    m_draining = false;
    // With no wanted time, the lowest possible value makes no packet early.
    m_wantedFrom = wantedFrom > 0 ? toTicks(wantedFrom) : INT64_MIN;
}

void Decoder::reportDamage()
{
    if (!std::exchange(m_damageReported, true))
        m_log(u"The %1 has damaged packets; going on with what can be decoded."_s.arg(streamName()));
    forgetComplaint();
}

QString Decoder::streamName() const
{
    return u"%1 stream (%2)"_s.arg(QLatin1StringView(av_get_media_type_string(m_context->codec_type)),
                                   QLatin1StringView(avcodec_get_name(m_context->codec_id)));
}

} // namespace Engine
