#include "convert/videoencoder.h"

extern "C" {
#include <libavutil/stereo3d.h>
}

#include <array>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

using Scope = ExtraParameters::Scope;

/// The seconds over which a ceiling on the bit rate is kept.
constexpr int ceilingWindow = 2;
/// MPEG-1 and -2 video without a ceiling leave the program stream's muxer to assume any rate at all, and it
/// writes hundreds of Mbit/s into its pack headers. With one, as on a DVD, they carry the rate of the peak.
constexpr int64_t mpegPeakPercent = 150;

/// A level of MPEG-4 Part 2 and what it holds.
struct Mpeg4Level
{
    int level;
    int macroblocks; ///< In one picture.
    int macroblocksPerSecond;
    int kilobitsPerSecond;
};

/// The Simple profile's levels, and the Advanced Simple one's, in the order of what they hold.
constexpr std::array simpleLevels{Mpeg4Level{1, 99, 1485, 64},      Mpeg4Level{2, 396, 5940, 128},
                                  Mpeg4Level{3, 396, 11880, 384},   Mpeg4Level{4, 1200, 36000, 4000},
                                  Mpeg4Level{5, 1620, 40500, 8000}, Mpeg4Level{6, 3600, 108000, 12000}};
constexpr std::array advancedSimpleLevels{Mpeg4Level{0, 99, 2970, 128},    Mpeg4Level{2, 396, 5940, 384},
                                          Mpeg4Level{3, 396, 11880, 768},  Mpeg4Level{7, 396, 11880, 1500},
                                          Mpeg4Level{4, 792, 23760, 3000}, Mpeg4Level{5, 1620, 48600, 8000}};
constexpr int macroblockSide = 16;

/// A level of H.265 and what its Main tier holds: luma samples in a picture and in a second, and the bit rate
/// and the buffer, which are the same number of kbit/s and kbit.
struct HevcLevel
{
    int64_t lumaPicture;
    int64_t lumaPerSecond;
    int64_t kilobits;
};
constexpr std::array hevcLevels{
    HevcLevel{36864, 552960, 128},           HevcLevel{122880, 3686400, 1500},
    HevcLevel{245760, 7372800, 3000},        HevcLevel{552960, 16588800, 6000},
    HevcLevel{983040, 33177600, 10000},      HevcLevel{2228224, 66846720, 12000},
    HevcLevel{2228224, 133693440, 20000},    HevcLevel{8912896, 267386880, 25000},
    HevcLevel{8912896, 534773760, 40000},    HevcLevel{8912896, 1069547520, 60000},
    HevcLevel{35651584, 1069547520, 60000},  HevcLevel{35651584, 2139095040, 120000},
    HevcLevel{35651584, 4278190080, 240000},
};

/// The buffer of a ceiling on H.265's bit rate: as long as the others', but no larger than the Main tier of the
/// lowest level that holds the picture and the ceiling allows. A larger one makes x265 signal High tier, or a
/// higher level, which the decoders of TV sets and phones refuse.
int64_t hevcBuffer(const AVCodecContext &context, int64_t ceiling)
{
    const int64_t luma = int64_t(context.width) * context.height;
    const double lumaPerSecond = double(luma) * av_q2d(context.framerate);
    const auto holding = std::ranges::find_if(hevcLevels, [&](const HevcLevel &level) {
        return luma <= level.lumaPicture && lumaPerSecond <= double(level.lumaPerSecond)
               && ceiling <= level.kilobits * 1000;
    });
    const int64_t buffer = ceiling * ceilingWindow;
    return holding == hevcLevels.end() ? buffer : std::min(buffer, holding->kilobits * 1000);
}

bool hasOption(AVCodecContext &context, const char *name)
{
    return av_opt_find(&context, name, nullptr, 0, AV_OPT_SEARCH_CHILDREN) != nullptr;
}

void describeFrames(AVCodecContext &context, const VideoFormat &format)
{
    const PictureTarget &target = format.target;
    context.width = target.frameSize.width();
    context.height = target.frameSize.height();
    context.pix_fmt = target.format;
    context.sample_aspect_ratio = format.pixelAspect;
    context.framerate = format.frameRate;
    context.time_base = av_inv_q(format.frameRate);
    context.field_order = AV_FIELD_PROGRESSIVE;
    context.color_range = isFullRange(target.format) ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    context.colorspace = isRgb(target.format) ? AVCOL_SPC_RGB : target.color->matrix;
    context.color_primaries = target.color->primaries;
    context.color_trc = target.color->transfer;
}

/// With a constant quality the bit rate is a ceiling; otherwise it is the target.
void setRateControl(AVCodecContext &context, int bitRate, ExtraParameters &parameters)
{
    const QByteArray quality = parameters.value("crf", Scope::Video);
    // NVENC has the same thing under another name.
    if (!quality.isEmpty() && hasOption(context, "cq"))
        av_opt_set(&context, "cq", parameters.take("crf", Scope::Video), AV_OPT_SEARCH_CHILDREN);
    if (quality.isEmpty() || !(hasOption(context, "crf") || hasOption(context, "cq"))) {
        if (bitRate > 0)
            context.bit_rate = bitRate;
        return;
    }

    // These two take their ceiling where the others take a target.
    const QLatin1StringView name(context.codec->name);
    if (name.startsWith("libvpx"_L1) || name.startsWith("libaom"_L1)) {
        context.bit_rate = std::max(bitRate, 0);
        return;
    }
    context.bit_rate = 0;
    if (bitRate > 0) {
        const int64_t buffer =
            context.codec_id == AV_CODEC_ID_HEVC ? hevcBuffer(context, bitRate) : int64_t(bitRate) * ceilingWindow;
        context.rc_max_rate = bitRate;
        context.rc_buffer_size = int(std::min<int64_t>(buffer, INT_MAX));
    }
}

/// Run once the parameters are applied, which may set these themselves.
void setCeilingAndLevel(AVCodecContext &context, const AVRational frameRate)
{
    const bool isMpeg = context.codec_id == AV_CODEC_ID_MPEG1VIDEO || context.codec_id == AV_CODEC_ID_MPEG2VIDEO;
    if (isMpeg && context.rc_max_rate == 0 && context.bit_rate > 0)
        context.rc_max_rate = context.bit_rate * mpegPeakPercent / 100;

    // FFmpeg writes level 1, which holds no more than 176x144 at 64 kbit/s, unless it is told.
    if (context.codec_id != AV_CODEC_ID_MPEG4 || context.level != FF_LEVEL_UNKNOWN)
        return;
    const bool isAdvanced = context.max_b_frames > 0 || (context.flags & AV_CODEC_FLAG_QPEL);
    const std::span<const Mpeg4Level> levels =
        isAdvanced ? std::span<const Mpeg4Level>(advancedSimpleLevels) : std::span<const Mpeg4Level>(simpleLevels);
    const int64_t macroblocks = int64_t((context.width + macroblockSide - 1) / macroblockSide)
                                * ((context.height + macroblockSide - 1) / macroblockSide);
    const double perSecond = double(macroblocks) * av_q2d(frameRate);
    const int64_t kilobits = (std::max(context.bit_rate, context.rc_max_rate) + 999) / 1000;
    const auto holding = std::ranges::find_if(levels, [&](const Mpeg4Level &level) {
        return macroblocks <= level.macroblocks && perSecond <= level.macroblocksPerSecond
               && kilobits <= level.kilobitsPerSecond;
    });
    // Beyond the highest there is none; that one is the nearest to the truth.
    context.level = holding == levels.end() ? levels.back().level : holding->level;
}

/// How the two eyes share the frame, as players learn it from the stream or the container.
std::optional<AVStereo3DType> packing(Mode3D mode)
{
    if (mode == Mode3D::SideBySide || mode == Mode3D::SideBySideHalf)
        return AV_STEREO3D_SIDEBYSIDE;
    if (mode == Mode3D::TopBottom || mode == Mode3D::TopBottomHalf)
        return AV_STEREO3D_TOPBOTTOM;
    return std::nullopt;
}

void describeStereo(AVStereo3D &stereo, AVStereo3DType type, bool switched)
{
    stereo.type = type;
    stereo.flags = switched ? AV_STEREO3D_FLAG_INVERT : 0;
}

void setDefaults(AVCodecContext &context)
{
    // Plain DNxHD only takes a few combinations of size, rate and bit rate.
    if (context.codec_id == AV_CODEC_ID_DNXHD)
        av_opt_set(&context, "profile", bitDepth(context.pix_fmt) > 8 ? "dnxhr_hqx" : "dnxhr_hq",
                   AV_OPT_SEARCH_CHILDREN);
    // x265 would rather take a lower level's High tier than the next level's Main tier.
    if (hasOption(context, "x265-params"))
        av_opt_set(&context, "x265-params", "log-level=error:high-tier=0", AV_OPT_SEARCH_CHILDREN);
}

} // namespace

Result<VideoEncoder> VideoEncoder::open(const EncoderRequest &request, const VideoModel &model)
{
    const auto codec = findEncoder(fieldText(request.output.videoCodec), AVMEDIA_TYPE_VIDEO);
    if (!codec)
        return codec.failure();

    if (const Gpu gpu = request.parameters.gpu(); gpu != Gpu::None) {
        const AVCodec *onCard = gpuEncoder(gpu, (*codec)->id);
        const ExtraParameters untouched = request.parameters;
        // The parameters were written for the software encoder; the card takes those it understands.
        auto encoder = onCard ? openWith(*onCard, request, model, ExtraParameters::Refusal::IsIgnored)
                              : Failure{u"The graphics card has no encoder for this codec"_s};
        if (encoder)
            return encoder;
        request.parameters = untouched;
        request.observer.log(u"%1. Encoding in software instead."_s.arg(encoder.failure().message));
    }
    return openWith(**codec, request, model, ExtraParameters::Refusal::Fails);
}

Result<VideoEncoder> VideoEncoder::openWith(const AVCodec &codec, const EncoderRequest &request,
                                            const VideoModel &model, ExtraParameters::Refusal refusal)
{
    const auto format = VideoFormat::choose(codec, request, model);
    if (!format)
        return format.failure();
    CodecContextPtr context = newEncoderContext(&codec, request);
    describeFrames(*context, *format);
    setDefaults(*context);
    setRateControl(*context, request.output.videoBitRate, request.parameters);
    if (const auto applied = request.parameters.applyTo(context.get(), Scope::Video, refusal); !applied)
        return applied.failure();
    setCeilingAndLevel(*context, format->frameRate);
    if (const auto opened = openEncoder(*context); !opened)
        return opened.failure();

    request.observer.log(u"Video: %1, %2x%3, %4, %5 fps"_s.arg(
        QLatin1StringView(codec.name), QString::number(context->width), QString::number(context->height),
        QLatin1StringView(av_get_pix_fmt_name(format->target.format)),
        QString::number(av_q2d(format->frameRate), 'g', 5)));
    VideoEncoder encoder(Encoder(std::move(context), request), *format, packing(model.mode), model.switchedEyes);
    if (encoder.m_packing) {
        AVStereo3D stereo{};
        describeStereo(stereo, *encoder.m_packing, encoder.m_switchedEyes);
        request.muxer.setStereo(encoder.m_encoder.streamIndex(), stereo);
    }
    return encoder;
}

Result<void> VideoEncoder::encode(AVFrame &frame, int64_t number)
{
    // What the source's frame said about itself would steer the encoder, or be written out.
    while (frame.nb_side_data > 0)
        av_frame_remove_side_data(&frame, frame.side_data[0]->type);
    const AVCodecContext &context = m_encoder.context();
    frame.pts = number;
    frame.pict_type = AV_PICTURE_TYPE_NONE;
    frame.key_frame = frame.interlaced_frame = frame.top_field_first = frame.repeat_pict = 0;
    // Decoders stamp every frame with their context's reordered_opaque, AV_NOPTS_VALUE unless it is set, and we never
    // read it back. For each frame that carries one, FFmpeg 5.1's H.265 wrapper allocates a block that it frees only
    // when the frame's packet comes out; closing it with frames inside, as a stop does, would lose those blocks.
    frame.reordered_opaque = 0;
    frame.sample_aspect_ratio = context.sample_aspect_ratio;
    frame.color_range = context.color_range;
    frame.colorspace = context.colorspace;
    frame.color_primaries = context.color_primaries;
    frame.color_trc = context.color_trc;
    // The H.264 encoder writes this into the stream as a frame-packing message.
    if (m_packing)
        describeStereo(*allocated(av_stereo3d_create_side_data(&frame)), *m_packing, m_switchedEyes);
    return m_encoder.encode(frame);
}

} // namespace Engine
