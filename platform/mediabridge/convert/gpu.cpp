/*
 * Finds graphics cards and opens encoders, on the card or in software. openEncoder() looks at the
 * codec's first pixel format and, for VAAPI, attaches a pool of frames on the AMD card before
 * opening. encoderOpens() goes the same way with a throwaway context to learn whether an encoder
 * works here.
 */
#include "convert/gpu.h"

#include <QDir>
#include <QFile>

extern "C" {
#include <libavutil/hwcontext.h>
}

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// The device node of the first AMD card that has an entry like that; empty when there is none.
QString amdNode(const QString &pattern)
{
    const QDir cards(u"/sys/class/drm"_s);
    for (const QString &name : cards.entryList({pattern}, QDir::Dirs)) {
        QFile vendor(cards.filePath(name + "/device/vendor"_L1));
        // 0x1002 is AMD's PCI vendor number. The file ends in a newline, hence the trimming.
        if (vendor.open(QIODevice::ReadOnly) && vendor.readAll().trimmed() == "0x1002")
            return "/dev/dri/"_L1 + name;
    }
    return {};
}

int attachVaapiPool(AVCodecContext &context)
{
    const QString node = amdNode(u"renderD*"_s);
    if (node.isEmpty())
        return AVERROR(ENODEV);
    AVBufferRef *opened = nullptr;
    if (const int error = av_hwdevice_ctx_create(&opened, AV_HWDEVICE_TYPE_VAAPI, node.toLatin1(), nullptr, 0);
        error < 0)
        return error;
    // The pool takes its own reference to the device, so this one can go at the end of the
    // function.
    const BufferPtr device(opened);
    context.hw_frames_ctx = allocated(av_hwframe_ctx_alloc(device.get()));
    auto *pool = reinterpret_cast<AVHWFramesContext *>(context.hw_frames_ctx->data);
    pool->format = AV_PIX_FMT_VAAPI;
    // Has to be read before pix_fmt is overwritten below. Anything but P010 gets an NV12 pool.
    pool->sw_format = context.pix_fmt == AV_PIX_FMT_P010 ? AV_PIX_FMT_P010 : AV_PIX_FMT_NV12;
    pool->width = context.width;
    pool->height = context.height;
    context.pix_fmt = AV_PIX_FMT_VAAPI;
    return av_hwframe_ctx_init(context.hw_frames_ctx);
}

} // namespace

bool hasAmdCard()
{
    return !amdNode(u"card*"_s).isEmpty();
}

const AVCodec *gpuEncoder(Gpu gpu, AVCodecID codec)
{
    if (gpu == Gpu::None)
        return nullptr;
    // HEVC gives "hevc_vaapi" for AMD and "hevc_nvenc" for Nvidia.
    return avcodec_find_encoder_by_name(QByteArray(avcodec_get_name(codec)) + (gpu == Gpu::Amd ? "_vaapi" : "_nvenc"));
}

Result<void> openEncoder(AVCodecContext &context)
{
    const AVCodec *codec = context.codec;
    forgetComplaint();
    // The pool must be in place before avcodec_open2(), since a VAAPI encoder needs its frames
    // context to open.
    int error = codec->pix_fmts && codec->pix_fmts[0] == AV_PIX_FMT_VAAPI ? attachVaapiPool(context) : 0;
    if (error >= 0)
        error = avcodec_open2(&context, codec, nullptr);
    if (error < 0)
        return avFailure(u"Cannot open the encoder %1"_s.arg(QLatin1StringView(codec->name)), error);
    return {};
}

bool encoderOpens(const AVCodec *codec)
{
    if (!codec)
        return false;
    const CodecContextPtr context(allocated(avcodec_alloc_context3(codec)));
    context->width = 1280;
    context->height = 720;
    context->time_base = {1, 25};
    context->pix_fmt = AV_PIX_FMT_NV12;
    return bool(openEncoder(*context));
}

} // namespace Engine
