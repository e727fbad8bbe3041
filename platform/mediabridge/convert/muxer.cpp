#include "convert/muxer.h"

#include <QFile>

extern "C" {
#include <libavutil/avstring.h>
}

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// What the MPEG system formats may buffer, in microseconds.
constexpr int longestMuxDelay = 700'000;
/// Tags that describe the source's file and would be untrue of the output.
constexpr auto technicalTags = "compatible_brands,duration,encoder,iTunSMPB,major_brand,minor_version";

Failure writeFailure(int error)
{
    return avFailure(u"Cannot write the output"_s, error);
}

} // namespace

void Muxer::Close::operator()(AVFormatContext *context) const
{
    avio_closep(&context->pb);
    avformat_free_context(context);
}

Result<std::unique_ptr<Muxer>> Muxer::create(const QString &formatName, const QString &target,
                                             PendingFile::Existing existing)
{
    const AVOutputFormat *format = av_guess_format(formatName.toUtf8(), nullptr, nullptr);
    // A format without a file of its own writes several, or to the network.
    if (!format || (format->flags & AVFMT_NOFILE))
        return Failure{u"Unknown output format \"%1\""_s.arg(formatName)};
    auto file = PendingFile::create(target, existing);
    if (!file)
        return file.failure();

    std::unique_ptr<Muxer> muxer(new Muxer(std::move(*file)));
    const QByteArray url = "file:" + QFile::encodeName(muxer->m_file.path());
    AVFormatContext *context = nullptr;
    int error = avformat_alloc_output_context2(&context, format, nullptr, url);
    muxer->m_context.reset(context);
    if (error >= 0)
        error = avio_open(&context->pb, url, AVIO_FLAG_WRITE);
    if (error < 0)
        return writeFailure(error);
    context->max_delay = longestMuxDelay;
    // The Pacer keeps the streams close, so waiting for the slower encoder costs little memory.
    context->max_interleave_delta = 0;
    return muxer;
}

bool Muxer::isFormat(const char *names) const
{
    return av_match_name(format().name, names);
}

int Muxer::addStream(const AVCodecContext &encoder, const QString &language)
{
    AVStream *stream = allocated(avformat_new_stream(m_context.get(), nullptr));
    if (avcodec_parameters_from_context(stream->codecpar, &encoder) < 0)
        qBadAlloc();
    stream->time_base = encoder.time_base;
    if (encoder.codec_type == AVMEDIA_TYPE_VIDEO) {
        stream->avg_frame_rate = encoder.framerate;
        stream->sample_aspect_ratio = encoder.sample_aspect_ratio;
    }
    // Apple's players only take HEVC under this tag.
    if (encoder.codec_id == AV_CODEC_ID_HEVC && encoder.codec_tag == 0 && isFormat("mp4,mov"))
        stream->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    for (const AVPacketSideData &data : std::span(encoder.coded_side_data, encoder.nb_coded_side_data))
        std::memcpy(allocated(av_stream_new_side_data(stream, data.type, data.size)), data.data, data.size);
    if (!language.isEmpty())
        av_dict_set(&stream->metadata, "language", language.toUtf8(), 0);
    return stream->index;
}

void Muxer::setStereo(int stream, const AVStereo3D &stereo)
{
    uint8_t *data = allocated(av_stream_new_side_data(m_context->streams[stream], AV_PKT_DATA_STEREO3D, sizeof stereo));
    std::memcpy(data, &stereo, sizeof stereo);
}

Result<void> Muxer::start(const Tags &tags, ExtraParameters &parameters)
{
    for (auto tag = tags.begin(); tag != tags.end(); ++tag) {
        if (!av_match_name(tag.key(), technicalTags))
            av_dict_set(&m_context->metadata, tag.key(), tag.value(), 0);
    }
    // Plain WAV cannot count past 4 GB, and the muxer would end such a file with a wrong length.
    if (isFormat("wav"))
        av_opt_set(m_context.get(), "rf64", "auto", AV_OPT_SEARCH_CHILDREN);
    if (auto applied = parameters.applyTo(m_context.get(), ExtraParameters::Scope::Muxer); !applied)
        return applied;
    if (!parameters.value("movflags", ExtraParameters::Scope::Muxer).contains("faststart"))
        askForFastStart();
    forgetComplaint();
    if (const int error = avformat_write_header(m_context.get(), nullptr); error < 0)
        return avFailure(u"Cannot begin the %1 output"_s.arg(QLatin1StringView(format().name)), error);
    return {};
}

/// Puts the index of an MP4 file and its kin in front, so that it plays while it loads.
void Muxer::askForFastStart()
{
    if (av_opt_find(m_context.get(), "movflags", nullptr, 0, AV_OPT_SEARCH_CHILDREN))
        av_opt_set(m_context.get(), "movflags", "+faststart", AV_OPT_SEARCH_CHILDREN);
}

Result<void> Muxer::write(AVPacket &packet, AVRational timeBase)
{
    const std::lock_guard lock(m_mutex);
    m_gotPacket = m_gotPacket || packet.size > 0;
    av_packet_rescale_ts(&packet, timeBase, m_context->streams[packet.stream_index]->time_base);
    if (const int error = av_interleaved_write_frame(m_context.get(), &packet); error < 0)
        return writeFailure(error);
    return {};
}

Result<void> Muxer::finish()
{
    if (!m_gotPacket)
        return Failure{u"There was nothing to convert"_s};
    const int trailerError = av_write_trailer(m_context.get());
    // Not every muxer looks whether its last writes arrived.
    avio_flush(m_context->pb);
    const int flushError = m_context->pb->error;
    for (const int error : {trailerError, flushError, avio_closep(&m_context->pb)}) {
        if (error < 0)
            return writeFailure(error);
    }
    return {};
}

} // namespace Engine
