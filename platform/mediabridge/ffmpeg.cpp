#include "ffmpeg.h"

#include <QCoreApplication>

#include <array>
#include <clocale>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr double latestTime = 1e9;

thread_local std::array<char, 256> complaint{};

void noteComplaint(void *, int level, const char *format, va_list arguments)
{
    if (level <= AV_LOG_ERROR)
        std::vsnprintf(complaint.data(), complaint.size(), format, arguments);
}

void setUpLibraries()
{
    av_log_set_callback(noteComplaint);
    // The AV1 encoder has a log of its own, on the terminal; this leaves only its errors.
    if (!qEnvironmentVariableIsSet("SVT_LOG"))
        qputenv("SVT_LOG", "1");
    // FFmpeg reads numbers with strtod(), and Qt has just switched that to the user's decimal mark.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpLibraries)

Failure avFailure(const QString &what, int error)
{
    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
    av_strerror(error, reason.data(), reason.size());
    QString message = u"%1: %2"_s.arg(what, QString::fromUtf8(reason.data()));
    if (const QString detail = QString::fromUtf8(complaint.data()).simplified(); !detail.isEmpty())
        message += u" (%1)"_s.arg(detail);
    forgetComplaint();
    return {message};
}

void forgetComplaint()
{
    complaint.front() = '\0';
}

FramePtr newFrame()
{
    return FramePtr(allocated(av_frame_alloc()));
}

PacketPtr newPacket()
{
    return PacketPtr(allocated(av_packet_alloc()));
}

FramePtr shareFrame(const AVFrame &frame)
{
    return FramePtr(allocated(av_frame_clone(&frame)));
}

int64_t toTicks(double seconds)
{
    return std::llround(std::clamp(seconds, -latestTime, latestTime) * tickBase.den);
}

int64_t toTicks(int64_t time, AVRational timeBase)
{
    if (time == AV_NOPTS_VALUE || !isPositive(timeBase) || std::abs(double(time) * av_q2d(timeBase)) > latestTime)
        return AV_NOPTS_VALUE;
    return av_rescale_q(time, timeBase, tickBase);
}

} // namespace Engine
