#pragma once

#include "convert/extraparameters.h"
#include "convert/pendingfile.h"
#include "source/source.h"

#include <mutex>

extern "C" {
#include <libavutil/stereo3d.h>
}

namespace Engine {

/// Writes the output file. Destroying it before commit() leaves nothing behind.
/// write() may be called from several threads; the rest belongs to the one that made it.
class Muxer
{
public:
    static Result<std::unique_ptr<Muxer>> create(const QString &formatName, const QString &target,
                                                 PendingFile::Existing existing);

    const AVOutputFormat &format() const { return *m_context->oformat; }
    /// Whether it is one of these muxers, named with commas between them.
    bool isFormat(const char *names) const;

    /// Gives the stream's index.
    int addStream(const AVCodecContext &encoder, const QString &language = {});
    /// How a stream's frames hold two eyes, for the containers that say so. Before start().
    void setStereo(int stream, const AVStereo3D &stereo);
    Result<void> start(const Tags &tags, ExtraParameters &parameters);
    Result<void> write(AVPacket &packet, AVRational timeBase);
    /// Completes and closes the file, still under its temporary name.
    Result<void> finish();
    Result<void> commit() { return m_file.commit(); }

private:
    struct Close
    {
        void operator()(AVFormatContext *context) const;
    };

    explicit Muxer(PendingFile file) : m_file(std::move(file)) {}
    void askForFastStart();

    PendingFile m_file;
    std::unique_ptr<AVFormatContext, Close> m_context;
    std::mutex m_mutex;
    bool m_gotPacket = false;
};

} // namespace Engine
