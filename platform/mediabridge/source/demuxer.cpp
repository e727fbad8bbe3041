/*
 * Runs libavformat over a ByteReader through two callbacks, so that every byte comes from that
 * reader. Creation probes or takes a format and reads the header; analyse() may then complete the
 * stream parameters, and read() hands out packets with their times converted to ticks. A failure
 * of the reader is remembered by the read callback and takes precedence over whatever libavformat
 * makes of it, and it stays in force for every later read.
 */
#include "source/demuxer.h"

#include <vector>

extern "C" {
#include <libavutil/avstring.h>
}

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr int bufferSize = 64 * 1024;
constexpr int mostErrorsInARow = 1000;
constexpr int64_t longAnalysisBytes = 64'000'000;
constexpr int64_t longAnalysisSeconds = 60;

/// Playlists, scripts and text: they name media elsewhere or hold none.
constexpr auto refusedFormats = "concat,dash,hls,image2,imf,sbg,sdp,tty,vobsub,webm_dash_manifest";

int refuseToOpen(AVFormatContext *, AVIOContext **, const char *, int, AVDictionary **)
{
    // Stands in for libavformat's own opening of files, so a format that refers to another
    // resource gets an error instead.
    return AVERROR(EPERM);
}

} // namespace

void Demuxer::FreeIo::operator()(AVIOContext *io) const
{
    // Freeing the context does not free its buffer. It is taken from the context because
    // libavformat may have replaced the one given at the start.
    av_freep(&io->buffer);
    avio_context_free(&io);
}

Demuxer::Demuxer(ByteReader &reader, Log log) : m_reader(reader), m_log(std::move(log))
{
    auto *buffer = static_cast<uint8_t *>(allocated(av_malloc(bufferSize)));
    // The callbacks get this object's address, so it must not move. Without a seek callback
    // libavformat treats the input as a stream.
    m_io.reset(allocated(
        avio_alloc_context(buffer, bufferSize, 0, this, readBytes, nullptr, reader.size() ? seekBytes : nullptr)));
    forgetComplaint();
}

Result<std::unique_ptr<Demuxer>> Demuxer::detect(ByteReader &reader, const QString &suffix, Log log)
{
    std::unique_ptr<Demuxer> demuxer(new Demuxer(reader, std::move(log)));
    const AVInputFormat *format = nullptr;
    // Only the suffix is passed on, with unusual characters made harmless to name patterns: "a b"
    // becomes "source.a_20b".
    const QByteArray name = "source." + suffix.toUtf8().toPercentEncoding().replace('%', '_');
    if (const int score = av_probe_input_buffer2(demuxer->m_io.get(), &format, name, nullptr, 0, 0); score < 0)
        return demuxer->failure(u"The source is of no known format"_s, score);
    // Formats flagged so do not read through the given bytes at all.
    if ((format->flags & AVFMT_NOFILE) || av_match_name(format->name, refusedFormats))
        return Failure{u"The source is a playlist or text (%1), not media"_s.arg(QLatin1StringView(format->name))};
    if (const auto header = demuxer->readHeader(format); !header)
        return header.failure();
    return demuxer;
}

Result<std::unique_ptr<Demuxer>> Demuxer::open(ByteReader &reader, const char *formatName, Log log)
{
    std::unique_ptr<Demuxer> demuxer(new Demuxer(reader, std::move(log)));
    if (const auto header = demuxer->readHeader(av_find_input_format(formatName)); !header)
        return header.failure();
    return demuxer;
}

Result<void> Demuxer::readHeader(const AVInputFormat *format)
{
    AVFormatContext *context = allocated(avformat_alloc_context());
    // A context supplied from outside is not freed when the input is closed, so m_io remains its
    // owner.
    context->pb = m_io.get();
    context->io_open = refuseToOpen;
    context->protocol_whitelist = allocated(av_strdup("none"));
    // Recordings go on under other PIDs when the programme changes.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "merge_pmt_versions", "1", 0);
    const int error = avformat_open_input(&context, "", format, &options);
    av_dict_free(&options);
    if (error < 0)
        return failure(u"Cannot open the source"_s, error);
    // Taken over only now, because avformat_open_input frees the context itself when it fails.
    m_context.reset(context);
    return {};
}

Result<void> Demuxer::analyse(Analysis analysis)
{
    if (analysis == Analysis::Long) {
        m_context->probesize = longAnalysisBytes;
        m_context->max_analyze_duration = longAnalysisSeconds * AV_TIME_BASE;
    }
    // The pictures that are decoded on the way are only measured, so they need not look right.
    std::vector<AVDictionary *> options(m_context->nb_streams);
    for (AVDictionary *&option : options) {
        av_dict_set(&option, "skip_loop_filter", "all", 0);
        av_dict_set(&option, "skip_idct", "all", 0);
    }
    const int error = avformat_find_stream_info(m_context.get(), options.empty() ? nullptr : options.data());
    for (AVDictionary *&option : options)
        av_dict_free(&option);
    // The analysis can succeed although the reader failed, since a failed read may pass for the
    // end of the file.
    if (error < 0 || m_readFailure)
        return failure(u"Cannot find the source's streams"_s, error);
    forgetComplaint();
    return {};
}

Result<PacketPtr> Demuxer::read()
{
    PacketPtr packet = newPacket();
    for (int errors = 0; errors < mostErrorsInARow;) {
        const int64_t position = avio_tell(m_io.get());
        const int error = av_read_frame(m_context.get(), packet.get());
        // Checked before the end of the file, which a failed read can look like.
        if (m_readFailure)
            return *m_readFailure;
        if (error == AVERROR_EOF)
            return PacketPtr();
        // A packet marked corrupt is reported but still handed out; only an error makes the loop
        // try again.
        if (error < 0 || (packet->flags & AV_PKT_FLAG_CORRUPT))
            reportDamage();
        if (error >= 0) {
            const AVRational timeBase = m_context->streams[packet->stream_index]->time_base;
            packet->pts = toTicks(packet->pts, timeBase);
            packet->dts = toTicks(packet->dts, timeBase);
            packet->duration = std::max<int64_t>(toTicks(packet->duration, timeBase), 0);
            return packet;
        }
        // Only errors that did not move the position forward count towards the limit, so a long
        // damaged stretch is crossed as long as bytes are consumed.
        if (avio_tell(m_io.get()) <= position)
            ++errors;
    }
    m_log(u"Nothing more can be read after the damage."_s);
    return PacketPtr();
}

void Demuxer::reportDamage()
{
    if (!std::exchange(m_damageReported, true))
        m_log(u"The source is damaged near byte %1."_s.arg(avio_tell(m_io.get())));
    forgetComplaint();
}

Failure Demuxer::failure(const QString &what, int error) const
{
    return m_readFailure ? *m_readFailure : avFailure(what, error);
}

int Demuxer::readBytes(void *demuxer, uint8_t *buffer, int size)
{
    auto *self = static_cast<Demuxer *>(demuxer);
    const auto count = self->m_reader.read({reinterpret_cast<char *>(buffer), std::size_t(size)});
    if (!count) {
        self->m_readFailure = count.failure();
        return AVERROR(EIO);
    }
    // The callback may not return 0 for the end; libavformat expects AVERROR_EOF.
    return *count > 0 ? int(*count) : AVERROR_EOF;
}

int64_t Demuxer::seekBytes(void *demuxer, int64_t offset, int whence)
{
    ByteReader &reader = static_cast<Demuxer *>(demuxer)->m_reader;
    // With this flag libavformat asks for the size and wants no seek.
    if (whence & AVSEEK_SIZE)
        return reader.size().value_or(AVERROR(ENOSYS));
    return (whence & ~AVSEEK_FORCE) == SEEK_SET && reader.seek(offset) ? offset : AVERROR(EINVAL);
}

} // namespace Engine
