#pragma once

#include "framework/result.h"

#include <cstring>
#include <functional>
#include <memory>
#include <span>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace Engine {

/// The deleter for FFmpeg's functions that take the address of the pointer.
template<auto Free>
struct FreeWith
{
    template<typename T>
    void operator()(T *object) const
    {
        Free(&object);
    }
};

using FramePtr = std::unique_ptr<AVFrame, FreeWith<av_frame_free>>;
using PacketPtr = std::unique_ptr<AVPacket, FreeWith<av_packet_free>>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, FreeWith<avcodec_free_context>>;
using CodecParametersPtr = std::unique_ptr<AVCodecParameters, FreeWith<avcodec_parameters_free>>;
using BufferPtr = std::unique_ptr<AVBufferRef, FreeWith<av_buffer_unref>>;

/// Takes one line, without its line end. Called from the engine's threads.
using Log = std::function<void(const QString &)>;

/// Whom a piece of the engine works for. Both functions may be called from several threads at once.
struct Observer
{
    Log log = [](const QString &) {};
    /// Polled between packets; true makes the running call return a Failure.
    std::function<bool()> interrupted = [] { return false; };
};

/// Says what could not be done, with FFmpeg's code and its latest complaint on this thread.
Failure avFailure(const QString &what, int error);
/// Keeps a harmless complaint out of the next avFailure().
void forgetComplaint();

/// Ends the program when memory is exhausted, as operator new does.
template<typename T>
T *allocated(T *object)
{
    if (!object)
        qBadAlloc();
    return object;
}

FramePtr newFrame();
PacketPtr newPacket();
/// Another reference to the same samples or pixels.
FramePtr shareFrame(const AVFrame &frame);

/// The time base of all packets that leave a source. Every usual frame and sample rate divides it.
inline constexpr AVRational tickBase{1, 705'600'000};

int64_t toTicks(double seconds);
/// AV_NOPTS_VALUE for a time that is missing, or too absurd to calculate with.
int64_t toTicks(int64_t time, AVRational timeBase);

inline double toSeconds(int64_t ticks)
{
    return double(ticks) / tickBase.den;
}

inline bool isPositive(AVRational ratio)
{
    return ratio.num > 0 && ratio.den > 0;
}

/// A colour field of a frame or a stream, where a decoder may leave whatever number the file gave; `unknown`
/// for one that the enumeration does not hold, which is not even to be read as one of its values.
template<typename Enum>
Enum knownColor(const Enum &field, Enum count, Enum unknown)
{
    static_assert(sizeof(Enum) == sizeof(int));
    int value = 0;
    std::memcpy(&value, &field, sizeof value);
    return value >= 0 && value < int(count) ? Enum(value) : unknown;
}

} // namespace Engine
