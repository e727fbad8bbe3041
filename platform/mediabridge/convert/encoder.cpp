/*
 * Feeds frames to an FFmpeg encoder and passes the packets on to the muxer. A context from
 * newEncoderContext() has to be opened before an Encoder takes it over and registers its stream.
 * Each frame then goes through send(), which also fetches whatever packets are ready, and drain()
 * sends a null frame to get the rest. For MPEG-1 and MPEG-2 video, packets pass through a
 * one-packet delay so that the last can be extended before it is written.
 */
#include "convert/encoder.h"

#include <QtEndian>

#include <array>

extern "C" {
#include <libavutil/hwcontext.h>
}

using namespace Qt::StringLiterals;

namespace Engine {
namespace {
/// x265 refuses more, and the others gain nothing by it.
constexpr int mostThreads = 16;
/// The video standard ends every sequence so. Only then does a decoder that follows it, such as libmpeg2, show the
/// pictures that it still holds; FFmpeg's encoders leave it out.
constexpr std::array<uint8_t, 4> sequenceEndCode{0x00, 0x00, 0x01, 0xB7};

bool endsSequence(AVCodecID codec)
{
    return codec == AV_CODEC_ID_MPEG1VIDEO || codec == AV_CODEC_ID_MPEG2VIDEO;
}
} // namespace

Result<const AVCodec *> findEncoder(const QString &name, AVMediaType type)
{
    const AVCodec *codec = avcodec_find_encoder_by_name(name.toUtf8());
    // The type is checked too, so the name of an audio encoder is refused where a video encoder is
    // wanted.
    if (!codec || codec->type != type)
        return Failure{u"Unknown %1 codec \"%2\""_s.arg(QLatin1StringView(av_get_media_type_string(type)), name)};
    return codec;
}

CodecContextPtr newEncoderContext(const AVCodec *codec, const EncoderRequest &request)
{
    const bool isVideo = codec->type == AVMEDIA_TYPE_VIDEO;
    const auto scope = isVideo ? ExtraParameters::Scope::Video : ExtraParameters::Scope::Audio;
    CodecContextPtr context(allocated(avcodec_alloc_context3(codec)));
    context->thread_count = isVideo ? std::min(request.threads, mostThreads) : 1;
    // Such formats keep the codec's headers once in the file's own header, so the encoder must put
    // them in its extradata instead of in the packets.
    if (request.muxer.format().flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const QByteArray quality = request.parameters.take("q", scope); !quality.isEmpty()) {
        context->flags |= AV_CODEC_FLAG_QSCALE;
        // FFmpeg counts quality in lambda units, 118 to a step, so "-q 5" becomes 590. Text that
        // is not a number counts as 0, and the clamp keeps the product well inside an int.
        context->global_quality = qRound(std::clamp(quality.toDouble(), -1000.0, 1000.0) * FF_QP2LAMBDA);
    }
    // Only a tag of exactly four bytes is used. The first character lands in the lowest byte, as
    // with MKTAG.
    if (const QByteArray tag = request.parameters.take("tag", scope); tag.size() == sizeof context->codec_tag)
        context->codec_tag = qFromLittleEndian<quint32>(tag.constData());
    return context;
}

// The context must be open already, because addStream() copies its parameters into the stream. The
// stream index and the held-back packet are both worked out from m_context, which therefore has to
// stay declared before them.
Encoder::Encoder(CodecContextPtr context, const EncoderRequest &request, const QString &language)
    : m_context(std::move(context)), m_muxer(&request.muxer), m_interrupted(request.observer.interrupted),
      m_streamIndex(m_muxer->addStream(*m_context, language)),
      m_heldBack(endsSequence(m_context->codec_id) ? newPacket() : nullptr)
{}

Encoder::~Encoder()
{
    // An encoder that was moved from has no context left and nothing to close.
    if (!m_context || !awaitsFirstFrame())
        return;
    // The filler's packets are never fetched, so it leaves no trace in the output.
    const FramePtr filler = newFrame();
    filler->width = m_context->width;
    filler->height = m_context->height;
    filler->format = m_context->pix_fmt;
    filler->pts = 0;
    if (av_frame_get_buffer(filler.get(), 0) < 0)
        qBadAlloc();
    std::memset(filler->buf[0]->data, 0, filler->buf[0]->size);
    avcodec_send_frame(m_context.get(), filler.get());
}

/// SVT-AV1 never returns from being drained or closed unless it has been given a frame.
bool Encoder::awaitsFirstFrame() const
{
    return m_context->frame_number == 0 && m_context->codec->name == "libsvtav1"_L1;
}

Result<void> Encoder::drain()
{
    return awaitsFirstFrame() ? Result<void>() : send(nullptr);
}

Result<void> Encoder::encode(AVFrame &frame)
{
    // Some of FFmpeg's encoders read a constant quality from each frame and not from the context.
    frame.quality = m_context->global_quality;
    if (!m_context->hw_frames_ctx)
        return send(&frame);

    const FramePtr onCard = newFrame();
    int error = av_hwframe_get_buffer(m_context->hw_frames_ctx, onCard.get(), 0);
    if (error >= 0)
        error = av_hwframe_transfer_data(onCard.get(), &frame, 0);
    // The transfer moves only the pixels. Without this the frame on the card would lack its time
    // and the quality set above.
    if (error >= 0)
        error = av_frame_copy_props(onCard.get(), &frame);
    return error < 0 ? failure(error) : send(onCard.get());
}

// Fetches packets until the encoder asks for more input, which leaves it ready to accept the next
// frame. A null frame starts the draining, and then the loop runs on to the end of the stream and
// writeLast(). An interruption comes back as a failure.
Result<void> Encoder::send(const AVFrame *frame)
{
    if (const int error = avcodec_send_frame(m_context.get(), frame); error < 0)
        return failure(error);
    PacketPtr packet = newPacket();
    while (!m_interrupted()) {
        const int error = avcodec_receive_packet(m_context.get(), packet.get());
        if (error == AVERROR(EAGAIN))
            return {};
        if (error == AVERROR_EOF)
            return writeLast();
        if (error < 0)
            return failure(error);
        packet->stream_index = m_streamIndex;
        // One tick of the encoder's time base. With a base of 1/25 and a stream at 1/90000, the
        // muxer turns it into 3600.
        if (m_context->codec_type == AVMEDIA_TYPE_VIDEO)
            packet->duration = 1;
        if (auto written = write(packet); !written)
            return written;
    }
    return failure(AVERROR_EXIT);
}

Result<void> Encoder::write(PacketPtr &packet)
{
    if (!m_heldBack)
        return m_muxer->write(*packet, m_context->time_base);
    // The one held back goes out, and this one takes its place.
    std::swap(packet, m_heldBack);
    // The first packet is swapped with the empty one from the constructor, so nothing is written
    // yet. The second call writes the first packet, and so on, always one behind.
    if (packet->size == 0)
        return {};
    return m_muxer->write(*packet, m_context->time_base);
}

Result<void> Encoder::writeLast()
{
    if (!m_heldBack || m_heldBack->size == 0)
        return {};
    if (av_grow_packet(m_heldBack.get(), int(sequenceEndCode.size())) < 0)
        qBadAlloc();
    // Growing the packet has already raised its size, so the code fills the last four bytes: 1000
    // bytes become 1004, and it starts at offset 1000.
    std::ranges::copy(sequenceEndCode, m_heldBack->data + m_heldBack->size - sequenceEndCode.size());
    return m_muxer->write(*m_heldBack, m_context->time_base);
}

Failure Encoder::failure(int error) const
{
    return avFailure(u"Cannot encode with %1"_s.arg(QLatin1StringView(m_context->codec->name)), error);
}

} // namespace Engine
