#pragma once

#include "convert/muxer.h"
#include "mediabridge/cooutput.h"

namespace Engine {

/// What every encoder of a task is set up from.
struct EncoderRequest
{
    const COOutput &output;
    ExtraParameters &parameters;
    Muxer &muxer;
    int threads;
    const Observer &observer;
};

Result<const AVCodec *> findEncoder(const QString &name, AVMediaType type);
/// A context with what the muxer needs of any encoder, and the "-q" and "-tag" parameters.
CodecContextPtr newEncoderContext(const AVCodec *codec, const EncoderRequest &request);

/// One of FFmpeg's lists that end in a mark. Empty for a null list, which means "anything".
template<typename T, typename IsEnd>
std::span<const T> listUntil(const T *first, IsEnd isEnd)
{
    std::size_t count = 0;
    while (first && !isEnd(first[count]))
        ++count;
    return {first, count};
}

/// An opened encoder and its stream of the output. Used by one thread at a time.
class Encoder
{
public:
    Encoder(CodecContextPtr context, const EncoderRequest &request, const QString &language = {});
    Encoder(Encoder &&) = default;
    Encoder &operator=(Encoder &&) = delete;
    ~Encoder();

    const AVCodecContext &context() const { return *m_context; }
    int streamIndex() const { return m_streamIndex; }
    /// The frame's time is in the context's time base.
    Result<void> encode(AVFrame &frame);
    Result<void> drain();

private:
    bool awaitsFirstFrame() const;
    Result<void> send(const AVFrame *frame);
    Result<void> write(PacketPtr &packet);
    Result<void> writeLast();
    Failure failure(int error) const;

    CodecContextPtr m_context;
    Muxer *m_muxer;
    std::function<bool()> m_interrupted;
    int m_streamIndex;
    /// MPEG-1 and -2 video keep each packet back until the next, so that the last can end the sequence.
    PacketPtr m_heldBack;
};

} // namespace Engine
