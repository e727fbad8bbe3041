#pragma once

#include "ffmpeg.h"
#include "source/bytereader.h"

namespace Engine {

/// libavformat on the bytes of one reader. It opens nothing else, whatever those bytes ask for.
/// The reader must outlive it. Used by one thread at a time.
class Demuxer
{
public:
    enum class Analysis { Usual, Long };

    /// Tells the format from the content, helped by the file name's suffix.
    static Result<std::unique_ptr<Demuxer>> detect(ByteReader &reader, const QString &suffix, Log log);
    /// For content that is known, such as "mpeg" or "mpegts".
    static Result<std::unique_ptr<Demuxer>> open(ByteReader &reader, const char *formatName, Log log);

    Q_DISABLE_COPY_MOVE(Demuxer)
    ~Demuxer() = default;

    /// Reads ahead to complete the streams' parameters and times. No packet is lost by it.
    Result<void> analyse(Analysis analysis = Analysis::Usual);
    /// The next packet with the container's own times, in ticks; null at the end. Skips damage.
    Result<PacketPtr> read();

    AVFormatContext &context() const { return *m_context; }

private:
    struct FreeIo
    {
        void operator()(AVIOContext *io) const;
    };

    Demuxer(ByteReader &reader, Log log);
    Result<void> readHeader(const AVInputFormat *format);
    void reportDamage();
    Failure failure(const QString &what, int error) const;

    static int readBytes(void *demuxer, uint8_t *buffer, int size);
    static int64_t seekBytes(void *demuxer, int64_t offset, int whence);

    ByteReader &m_reader;
    Log m_log;
    /// Kept here because most demuxers take a failed read for the end of the file.
    std::optional<Failure> m_readFailure;
    bool m_damageReported = false;
    std::unique_ptr<AVIOContext, FreeIo> m_io;
    std::unique_ptr<AVFormatContext, FreeWith<avformat_close_input>> m_context;
};

} // namespace Engine
