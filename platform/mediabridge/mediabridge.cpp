/*
 * Tells the rest of the program which video encoders work on this machine, and loads pictures for
 * it. An encoder that needs a device is judged by trying it, and the answer is kept until the
 * program ends.
 */
#include "mediabridge/mediabridge.h"

#include "convert/gpu.h"
#include "filter/edits.h"

#include <map>
#include <mutex>

using namespace Engine;

namespace {

bool opensOnThisMachine(const AVCodec *codec)
{
    static std::mutex mutex;
    static std::map<const AVCodec *, bool> answers;
    // Held during the trial as well, so that two threads never try the same encoder at once; other
    // callers wait meanwhile.
    const std::lock_guard lock(mutex);
    if (!answers.contains(codec))
        answers[codec] = encoderOpens(codec);
    return answers[codec];
}

} // namespace

bool MediaBridge::isCUDASystemSupported()
{
    return opensOnThisMachine(gpuEncoder(Gpu::Nvidia, AV_CODEC_ID_H264));
}

bool MediaBridge::isATISystemSupported()
{
    return opensOnThisMachine(gpuEncoder(Gpu::Amd, AV_CODEC_ID_H264));
}

bool MediaBridge::isATIHardwareSupported()
{
    static const bool present = hasAmdCard();
    return present;
}

bool MediaBridge::isCPVideoCodecExist(const QString &codec)
{
    const AVCodec *encoder = avcodec_find_encoder_by_name(codec.toUtf8());
    if (!encoder || encoder->type != AVMEDIA_TYPE_VIDEO)
        return false;
    // Hybrid encoders may depend on a device too, so being listed by FFmpeg is not enough for them
    // either.
    const bool needsDevice = encoder->capabilities & (AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_HYBRID);
    return !needsDevice || opensOnThisMachine(encoder);
}

QImage MediaBridge::readPicture(const QString &path)
{
    const auto image = Watermark::loadImage(path);
    // A failure shows as a null image, without its reason.
    return image ? *image : QImage();
}
