/*
 * Works out the frames an encoder will be given, by bending what the output asks for, or else what
 * the source has, to what the codec takes. choose() fills one VideoFormat in steps: pixel format,
 * size, rate and pixel shape come first, then the fixed frames of DV, DVD and H.263 overwrite
 * them, and the display aspect and colour are derived last from the result. The helpers take
 * options out of the request's parameters on the way, which is why VideoEncoder::open() restores a
 * copy before it tries a second encoder.
 */
#include "convert/videoformat.h"

#include "filter/stereo.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr AVRational palRate{25, 1};
constexpr AVRational ntscRate{30000, 1001};
constexpr QSize palSize(720, 576);
constexpr QSize ntscSize(720, 480);
constexpr AVRational narrowScreen{4, 3};
constexpr AVRational wideScreen{16, 9};
/// How far above a whole multiple of the largest rate a source's rate may lie and still be divided by it.
constexpr double rateTolerance = 0.01;
/// MPEG-4 has 16 bits for the terms of a frame rate.
constexpr int largestRateTerm = 65535;
constexpr int largestSide = 16384;

AVRational requestedRate(int thousandths, const Stream &source)
{
    // Without a requested rate the source's own is used, or 25 when the source has none.
    if (thousandths <= 0)
        return isPositive(source.frameRate) ? source.frameRate : palRate;
    // 23976, 29970 and their kin stand for the television rates, which are no decimal fractions.
    const int nominal = qRound(thousandths * 1.001 / 1000);
    // 23976 gives a nominal 24, and 24000000 / 1001 = 23976.02 is less than 1 away, so the result
    // is exactly 24000/1001. 12500 gives 13, whose 12987 is too far off, and stays 12500/1000. The
    // bound on the nominal rate keeps its product with 1000 within an int.
    if (thousandths % 1000 != 0 && nominal < largestRateTerm && std::abs(nominal * 1e6 / 1001 - thousandths) < 1)
        return {nominal * 1000, 1001};
    return {thousandths, 1000};
}

AVRational supportedRate(const AVCodec &codec, AVRational rate)
{
    // A codec with a list gets the nearest entry; for the others the fraction is only reduced,
    // 12500/1000 to 25/2.
    if (codec.supported_framerates)
        return codec.supported_framerates[av_find_nearest_q_idx(rate, codec.supported_framerates)];
    av_reduce(&rate.num, &rate.den, rate.num, rate.den, largestRateTerm);
    return rate;
}

/// For some codecs the profile settles how the samples are stored.
AVPixelFormat formatOfProfile(AVCodecID codec, const QByteArray &profile)
{
    // A missing profile ends here too, as eight-bit 4:2:2, for which setDefaults() in the video
    // encoder then picks dnxhr_hq.
    if (codec == AV_CODEC_ID_DNXHD && profile != "dnxhr_444")
        return profile == "dnxhr_hqx" ? AV_PIX_FMT_YUV422P10 : AV_PIX_FMT_YUV422P;
    if (codec == AV_CODEC_ID_DNXHD)
        return AV_PIX_FMT_YUV444P10;
    if (codec == AV_CODEC_ID_MJPEG)
        return AV_PIX_FMT_YUVJ420P;
    if (codec == AV_CODEC_ID_PRORES)
        return profile.startsWith('4') || profile == "5" ? AV_PIX_FMT_YUV444P10 : AV_PIX_FMT_YUV422P10;
    return profile == "main10" || profile == "high10" ? AV_PIX_FMT_YUV420P10 : AV_PIX_FMT_YUV420P;
}

/// Eight-bit 4:2:0 unless something else is asked for: it is the one format that every player shows.
Result<AVPixelFormat> pixelFormat(const AVCodec &codec, ExtraParameters &parameters)
{
    const QByteArray name = parameters.take("pix_fmt", ExtraParameters::Scope::Video);
    // An explicit pix_fmt wins over the profile. The profile is only looked at, not taken, since
    // the encoder still has to receive it.
    const AVPixelFormat wanted =
        name.isEmpty() ? formatOfProfile(codec.id, parameters.value("profile", ExtraParameters::Scope::Video))
                       : av_get_pix_fmt(name);
    if (wanted == AV_PIX_FMT_NONE)
        return Failure{u"Unknown pixel format \"%1\""_s.arg(QString::fromUtf8(name))};
    const auto supported = listUntil(codec.pix_fmts, [](AVPixelFormat format) { return format == AV_PIX_FMT_NONE; });
    if (supported.empty() || std::ranges::count(supported, wanted) > 0)
        return wanted;
    // VAAPI encoders list the card's surface instead of a sample layout, so the layout is picked
    // here by bit depth alone.
    if (supported.front() == AV_PIX_FMT_VAAPI)
        return bitDepth(wanted) > 8 ? AV_PIX_FMT_P010 : AV_PIX_FMT_NV12;
    return avcodec_find_best_pix_fmt_of_list(codec.pix_fmts, wanted, 0, nullptr);
}

QSize smallestSize(const AVCodec &codec)
{
    if (codec.id == AV_CODEC_ID_DNXHD)
        return {256, 120};
    // The smallest sides are all even, so the rounding in supportedSize() cannot fall below them.
    return codec.id == AV_CODEC_ID_AV1 ? QSize(64, 64) : QSize(16, 16);
}

QSize supportedSize(const AVCodec &codec, QSize size)
{
    const QSize smallest = smallestSize(codec);
    // Grows the picture in its own shape until it covers the minimum: 100x50 for DNxHD becomes
    // 256x128, not 256x120.
    if (size.width() < smallest.width() || size.height() < smallest.height())
        size = size.scaled(smallest, Qt::KeepAspectRatioByExpanding).expandedTo(smallest);
    // Chroma that is stored at half resolution needs even sides; 1279x719 becomes 1278x718.
    return {size.width() & ~1, size.height() & ~1};
}

QSize nearestH263Size(QSize size)
{
    constexpr std::array sizes{QSize(128, 96), QSize(176, 144), QSize(352, 288), QSize(704, 576), QSize(1408, 1152)};
    // Only the widths are compared: 640 is nearest to 704, whatever the height. On a tie the
    // smaller size wins, as it comes first.
    return std::ranges::min(sizes, {}, [&](QSize legal) { return std::abs(legal.width() - size.width()); });
}

void setFixedFrame(VideoFormat &format, QSize size, AVRational aspect)
{
    format.target.size = format.target.frameSize = size;
    // Turns the shape of the whole picture into that of one pixel: 4:3 on 720x576 gives 4/3 *
    // 576/720 = 16/15.
    format.pixelAspect = av_mul_q(aspect, {size.height(), size.width()});
}

/// DV and DVD know two kinds of picture, each in two shapes.
void fitToTelevision(VideoFormat &format, bool isDv)
{
    const QSize size = format.target.size;
    // True within half a frame of a multiple of 25, so 25 and 50 count, while 24 and 29.97 do not.
    // The rate only decides when the size is neither of the two television sizes.
    const bool isPalRate = std::abs(std::remainder(av_q2d(format.frameRate), palRate.num)) < 0.5;
    const bool isPal = size == palSize || (size != ntscSize && isPalRate);
    const double aspect = av_q2d(format.pixelAspect) * size.width() / size.height();
    // The border lies halfway, at about 1.56: a 3:2 picture is stored as 4:3, a 16:10 one as 16:9.
    const bool isWide = aspect > (av_q2d(narrowScreen) + av_q2d(wideScreen)) / 2;
    setFixedFrame(format, isPal ? palSize : ntscSize, isWide ? wideScreen : narrowScreen);
    format.frameRate = isPal ? palRate : ntscRate;
    // DV at the NTSC size stores 4:1:1 where PAL has 4:2:0. Other formats, such as 4:2:2, are left
    // alone.
    if (isDv && format.target.format == AV_PIX_FMT_YUV420P && !isPal)
        format.target.format = AV_PIX_FMT_YUV411P;
}

ColorSpace outputColor(const AVCodec &codec, const VideoModel &model, const PictureTarget &target)
{
    const AVCodecParameters &stream = *model.stream.parameters;
    const ColorSpace source = ColorSpace::of({{stream.width, stream.height},
                                              stream.format < 0 ? AV_PIX_FMT_YUV420P : AVPixelFormat(stream.format),
                                              1,
                                              knownColor(stream.color_range, AVCOL_RANGE_NB, AVCOL_RANGE_UNSPECIFIED),
                                              knownColor(stream.color_space, AVCOL_SPC_NB, AVCOL_SPC_UNSPECIFIED),
                                              knownColor(stream.color_primaries, AVCOL_PRI_NB, AVCOL_PRI_UNSPECIFIED),
                                              knownColor(stream.color_trc, AVCOL_TRC_NB, AVCOL_TRC_UNSPECIFIED)});
    if (codec.id == AV_CODEC_ID_DNXHD)
        return {};
    // The PAL size stands for standard definition here, so the frame's real size has no say in the
    // colours of MJPEG.
    if (codec.id == AV_CODEC_ID_MJPEG)
        return ColorSpace::conventional(palSize);
    // The players of the older codecs go by the size, whatever a tag may say.
    constexpr std::array tagged{AV_CODEC_ID_H264, AV_CODEC_ID_HEVC, AV_CODEC_ID_AV1, AV_CODEC_ID_VP9,
                                AV_CODEC_ID_PRORES};
    // HDR colours survive only with a tagged codec, more than eight bits and a model that allows
    // them; otherwise the frame gets the colours usual for its size. The target's format and frame
    // size must therefore be set before this is called.
    const bool canBeHdr = model.mayKeepHdr && bitDepth(target.format) > 8;
    if (std::ranges::count(tagged, codec.id) == 0 || (source.isHdr() && !canBeHdr))
        return ColorSpace::conventional(target.frameSize);
    return source;
}

/// "-largest_size WxH" bounds a picture that keeps the source's size, for players that show no more.
Result<QSize> boundedSourceSize(QSize size, ExtraParameters &parameters)
{
    const QByteArray text = parameters.take("largest_size", ExtraParameters::Scope::Video);
    if (text.isEmpty())
        return size;
    const QList<QByteArray> sides = text.split('x');
    // A missing or unreadable side becomes 0, which makes the size empty and is refused below.
    const QSize largest(sides.value(0).toInt(), sides.size() == 2 ? sides[1].toInt() : 0);
    if (largest.isEmpty())
        return Failure{u"The largest size \"%1\" is not WIDTHxHEIGHT"_s.arg(QString::fromUtf8(text))};
    // Never enlarges. With a limit of 1280x720, a 1440x1080 source becomes 960x720.
    return size.boundedTo(largest) == size ? size : size.scaled(largest, Qt::KeepAspectRatio);
}

/// "-largest_rate N" takes every second, third... frame of a source that shows more than N a second.
Result<AVRational> boundedSourceRate(AVRational rate, ExtraParameters &parameters)
{
    const QByteArray text = parameters.take("largest_rate", ExtraParameters::Scope::Video);
    if (text.isEmpty())
        return rate;
    const double largest = text.toDouble();
    if (!(largest > 0))
        return Failure{u"The largest frame rate \"%1\" is no number of frames a second"_s.arg(QString::fromUtf8(text))};
    // 59.94 with a limit of 30 gives 1.998, so step 2 and 29.97 frames a second. 30 with a limit
    // of 29.97 gives 1.001, which the tolerance brings back to step 1; without it, half the frames
    // would go.
    const int step = int(std::ceil(av_q2d(rate) / largest - rateTolerance));
    return step > 1 ? av_div_q(rate, {step, 1}) : rate;
}

} // namespace

Result<VideoFormat> VideoFormat::choose(const AVCodec &codec, const EncoderRequest &request, const VideoModel &model)
{
    const COOutput &output = request.output;
    // Called even if the output sets its own size, so that the option is always taken out and
    // checked; the result then goes unused.
    const auto boundedSize = boundedSourceSize(model.stream.displayedSize(), request.parameters);
    if (!boundedSize)
        return boundedSize.failure();
    const QSize size = output.keepsSourceSize() ? *boundedSize : QSize(output.width, output.height);
    if (size.isEmpty() || std::max(size.width(), size.height()) > largestSide)
        return Failure{u"Cannot make a picture of %1x%2"_s.arg(size.width()).arg(size.height())};
    const auto pixels = pixelFormat(codec, request.parameters);
    if (!pixels)
        return pixels.failure();

    VideoFormat format{};
    PictureTarget &target = format.target;
    target.format = *pixels;
    target.size = supportedSize(codec, size);
    target.frameSize = packedSize(target.size, model.mode);
    const AVRational requested = requestedRate(output.frameRate, model.stream);
    const auto boundedRate = boundedSourceRate(requested, request.parameters);
    if (!boundedRate)
        return boundedRate.failure();
    // A rate that the output names itself is not subject to largest_rate.
    format.frameRate = supportedRate(codec, output.frameRate > 0 ? requested : *boundedRate);
    format.pixelAspect = output.keepsSourceSize() ? model.stream.displayedPixelAspect() : AVRational{1, 1};
    // A requested aspect is that of the whole picture and replaces the pixel shape set above: 16:9
    // at 720x576 gives 64/45.
    if (const AVRational aspect{output.aspectNum, output.aspectDen}; isPositive(aspect))
        format.pixelAspect = av_mul_q(aspect, {size.height(), size.width()});

    // Has to follow the steps above, because fitToTelevision() judges by the size, rate and pixel
    // shape they set.
    if (codec.id == AV_CODEC_ID_DVVIDEO || request.muxer.isFormat("dvd"))
        fitToTelevision(format, codec.id == AV_CODEC_ID_DVVIDEO);
    else if (codec.id == AV_CODEC_ID_H263)
        setFixedFrame(format, nearestH263Size(size), narrowScreen);
    // The target refers into the format, so this already sees a size that was replaced just above.
    target.displayAspect = av_q2d(format.pixelAspect) * target.size.width() / target.size.height();
    target.color = outputColor(codec, model, target);
    return format;
}

} // namespace Engine
