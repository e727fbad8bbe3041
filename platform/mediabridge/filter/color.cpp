/*
 * Decides how a picture's YUV numbers are to be read, and writes the libavfilter descriptions that
 * convert or adjust them. A ColorSpace starts as a guess from the picture's size, which usable
 * tags of the frame then override. Two such values go into conversionFilters(), which returns an
 * empty list when the matrices already agree. The descriptions are plain text in the order in
 * which they must run, ready for FilterGraph::create() to join. Nothing here keeps state.
 */
#include "filter/color.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr int widestStandardDefinition = 1024;
constexpr int tallestStandardDefinition = 576;
/// The brightness of diffuse white in HDR, in nits; it becomes the white of the standard range.
constexpr int referenceWhite = 203;

bool isBt601(AVColorSpace matrix)
{
    return matrix == AVCOL_SPC_BT470BG || matrix == AVCOL_SPC_SMPTE170M;
}

// Settings run from -100 to 100; one beyond that is held at the end, so 150 gives 1.
double fraction(double setting)
{
    return std::clamp(setting / 100, -1.0, 1.0);
}

QString number(double value)
{
    return QString::number(value, 'f', 4);
}

} // namespace

ColorSpace ColorSpace::of(const FrameShape &shape)
{
    ColorSpace color = conventional(shape.size);
    const bool isKnown =
        isBt601(shape.matrix) || shape.matrix == AVCOL_SPC_BT709 || shape.matrix == AVCOL_SPC_BT2020_NCL;
    // An RGB frame has no YUV matrix of its own, so the one that goes with its size stays.
    if (isKnown && !isRgb(shape.format))
        color.matrix = shape.matrix;
    if (color.matrix == AVCOL_SPC_BT709)
        color.primaries = AVCOL_PRI_BT709;
    if (shape.primaries != AVCOL_PRI_UNSPECIFIED && shape.primaries != AVCOL_PRI_RESERVED0
        && shape.primaries != AVCOL_PRI_RESERVED && av_color_primaries_name(shape.primaries))
        color.primaries = shape.primaries;
    if (shape.transfer != AVCOL_TRC_UNSPECIFIED && shape.transfer != AVCOL_TRC_RESERVED0
        && shape.transfer != AVCOL_TRC_RESERVED && av_color_transfer_name(shape.transfer))
        color.transfer = shape.transfer;
    // An HDR transfer outweighs the guess by size: a small PQ picture without a usable matrix tag
    // gets BT.2020, not BT.601.
    if (color.isHdr() && !isKnown)
        color.matrix = AVCOL_SPC_BT2020_NCL;
    if (color.matrix == AVCOL_SPC_BT2020_NCL && shape.primaries == AVCOL_PRI_UNSPECIFIED)
        color.primaries = AVCOL_PRI_BT2020;
    return color;
}

ColorSpace ColorSpace::conventional(QSize size)
{
    // One side over its limit is enough: 1280x536 takes the BT.709 defaults, while 1024x576 still
    // counts as standard definition.
    if (size.width() > widestStandardDefinition || size.height() > tallestStandardDefinition)
        return {};
    return {AVCOL_SPC_SMPTE170M, AVCOL_PRI_BT709, AVCOL_TRC_BT709};
}

bool isRgb(AVPixelFormat format)
{
    // Palette entries are RGB colours, so paletted formats count too. The format must be a valid
    // one, as the descriptor is used unchecked.
    return av_pix_fmt_desc_get(format)->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL);
}

bool isFullRange(AVPixelFormat format)
{
    return isRgb(format) || QLatin1StringView(av_get_pix_fmt_name(format)).startsWith("yuvj"_L1);
}

int bitDepth(AVPixelFormat format)
{
    return av_pix_fmt_desc_get(format)->comp[0].depth;
}

QString formatFilter(AVPixelFormat format)
{
    return u"format="_s + QLatin1StringView(av_get_pix_fmt_name(format));
}

QString scalerMatrixName(AVColorSpace matrix)
{
    if (isBt601(matrix))
        return u"bt601"_s;
    return matrix == AVCOL_SPC_BT2020_NCL ? u"bt2020"_s : u"bt709"_s;
}

QStringList conversionFilters(const ColorSpace &from, const ColorSpace &to)
{
    const QString input = u"zscale=rin=limited:min=%1"_s.arg(int(from.matrix));
    const QString output = u"r=limited:m=%1"_s.arg(int(to.matrix));
    // Tone mapping works on linear light in floating-point RGB, hence the detour through GBRPF32
    // before the last zscale returns to BT.709 and the target's matrix.
    if (from.isHdr() && !to.isHdr()) {
        return {u"%1:pin=%2:tin=%3:p=bt709:t=linear:npl=%4"_s.arg(input)
                    .arg(int(from.primaries))
                    .arg(int(from.transfer))
                    .arg(referenceWhite),
                formatFilter(AV_PIX_FMT_GBRPF32), u"tonemap=mobius:desat=0"_s, u"zscale=t=bt709:"_s + output};
    }
    // Comparing names makes the two BT.601 tags equal. Primaries that differ under the same matrix
    // cause no conversion.
    if (scalerMatrixName(from.matrix) == scalerMatrixName(to.matrix))
        return {};
    // When both sides have BT.2020 primaries, 709 is given for input and output alike, so the
    // primaries cancel out and the matrix alone changes.
    const QString primaries =
        from.primaries == AVCOL_PRI_BT2020 && to.primaries != from.primaries ? u"2020"_s : u"709"_s;
    return {u"%1:pin=%2:tin=709:p=709:t=709:%3"_s.arg(input, primaries, output)};
}

QStringList effectFilters(const CIEffect &effect, int depth)
{
    QStringList filters;
    if (effect.brightness != 0 || effect.contrast != 0) {
        // The ends of the brightness scale move the picture by half the way from black to white.
        const QString lift = number(fraction(effect.brightness) / 2);
        // Contrast turns about mid-grey: at 10 bits, a contrast of 50 gives a gain of 1.5 and
        // takes 600 to (600 - 512) * 1.5 + 512 = 644.
        const QString gain = number(1 + fraction(effect.contrast));
        // eq is by far the quicker to set up, which shows while a slider is dragged, but knows only 8 bits.
        filters << (depth == 8 ? u"eq=brightness=%1:contrast=%2"_s.arg(lift, gain)
                               : u"lutyuv=y='clip(((val/%3-0.5)*%2+0.5+%1)*%3,minval,maxval)':u=val:v=val"_s.arg(
                                   lift, gain, QString::number(1 << depth)));
    }
    // A hue of 50 turns the colours by 90 degrees; a saturation of -100 gives a factor of 0, which
    // is grey.
    if (effect.hue != 0 || effect.saturation != 0)
        filters << u"hue=h=%1:s=%2"_s.arg(number(fraction(effect.hue) * 180), number(1 + fraction(effect.saturation)));
    return filters;
}

} // namespace Engine
