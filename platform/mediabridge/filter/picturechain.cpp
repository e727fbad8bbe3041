/*
 * Turns a decoded frame into an output frame by running it through three filter graphs in a row.
 * Fitting turns, crops, scales and converts colours; adjusting adds effects and borders; finishing
 * joins the eyes and converts to the target's format. Overlays are blended in before finishing, on
 * frames as m_surface describes them. The graphs are set up lazily: render() calls build() when a
 * frame's shape differs from m_shape, and a stage whose recipe comes out the same keeps its graph.
 */
#include "filter/picturechain.h"

#include "filter/stereo.h"
#include "filter/subtitlepainter.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// The planar YUV format to work in: the target's own where the filters know it.
AVPixelFormat workingFormat(AVPixelFormat target, Mode3D mode)
{
    // Working in the target's own format saves a conversion at the end. Stereo takes 4:4:4
    // instead, because the eyes are shifted by single pixels and that would not fit subsampled
    // chroma.
    constexpr std::array direct{AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUV420P10, AV_PIX_FMT_YUV422P10};
    if (!isStereo(mode) && std::ranges::count(direct, target) > 0)
        return target;
    return bitDepth(target) > 8 ? AV_PIX_FMT_YUV444P10 : AV_PIX_FMT_YUV444P;
}

QStringList orientationFilters(Orientation orientation)
{
    if (orientation.transposed) {
        // The two flips form the index: none gives 0, "cclock_flip", which is the plain
        // transposition; vertical alone gives 0 + 2 = 2, "cclock".
        constexpr std::array directions{"cclock_flip"_L1, "clock"_L1, "cclock"_L1, "clock_flip"_L1};
        return {u"transpose="_s + directions[orientation.flippedHorizontally + 2 * orientation.flippedVertically]};
    }
    QStringList filters;
    if (orientation.flippedHorizontally)
        filters << u"hflip"_s;
    if (orientation.flippedVertically)
        filters << u"vflip"_s;
    return filters;
}

/// The matrix applies to whichever side is YUV. Without `fromFullRange`, the frame's own range counts.
QString scaleFilters(QSize size, AVColorSpace matrix, std::optional<bool> fromFullRange, AVPixelFormat format)
{
    const auto rangeName = [](bool isFull) { return isFull ? "full"_L1 : "limited"_L1; };
    // Without these the quick ways to and from RGB shift the colours by a few levels.
    const auto flags = isRgb(format) ? "bicubic+accurate_rnd+full_chroma_int"_L1 : "bicubic"_L1;
    return u"scale=%1:%2:flags=%3:in_color_matrix=%4:out_color_matrix=%4:in_range=%5:out_range=%6,%7"_s.arg(
        QString::number(size.width()), QString::number(size.height()), flags, scalerMatrixName(matrix),
        fromFullRange ? rangeName(*fromFullRange) : "auto"_L1, rangeName(isFullRange(format)), formatFilter(format));
}

} // namespace

Result<void> PictureChain::Stage::prepare(QSize size, AVPixelFormat format, const QStringList &filters, int threads)
{
    // The graph has to be there as well, since an empty filter list or a failed creation drops it
    // but leaves the old recipe behind.
    if (m_graph && m_recipe == std::tie(size, format, filters))
        return {};
    m_graph.reset();
    if (filters.isEmpty())
        return {};
    auto created = FilterGraph::create(size, format, filters, threads);
    if (!created)
        return created.failure();
    m_graph = std::move(*created);
    m_recipe = {size, format, filters};
    return {};
}

Result<FramePtr> PictureChain::Stage::apply(Result<FramePtr> frame)
{
    // Without a graph the frame passes through as it is, and a failure is handed on, so that the
    // stages can be nested in one expression.
    return frame && m_graph ? m_graph->apply(std::move(*frame)) : std::move(frame);
}

PictureTarget PictureTarget::image(QSize size, Mode3D mode)
{
    // For side by side, a size of 640x360 gives frames of 1280x360, while the aspect stays that of
    // one eye, 640 / 360.
    return {size, double(size.width()) / size.height(), packedSize(size, mode), AV_PIX_FMT_RGB32, std::nullopt};
}

// The mode is read from m_edits because `edits` has been moved from by then, which needs m_edits
// to be declared before m_surface. BT.709 merely fills the place until build() sets the matrix.
PictureChain::PictureChain(const PictureTarget &target, Edits edits, Orientation orientation, int threads)
    : m_target(target), m_edits(std::move(edits)), m_orientation(orientation),
      m_threads(threads), m_surface{target.size, workingFormat(target.format, m_edits.stereo.mode), AVCOL_SPC_BT709}
{}

void PictureChain::setEdits(Edits edits)
{
    m_edits = std::move(edits);
    m_surface.format = workingFormat(m_target.format, m_edits.stereo.mode);
    // Forgetting the shape makes the next render() go through build() with the new edits.
    m_shape = {};
}

Result<FramePtr> PictureChain::render(const AVFrame &frame, const SubtitleCues &cues)
{
    if (const FrameShape shape = FrameShape::of(frame); shape != m_shape) {
        if (const auto built = build(shape); !built)
            return built.failure();
    }
    auto fitted = m_adjusting.apply(m_fitting.apply(shareFrame(frame)));
    if (!fitted)
        return fitted;
    if (const auto drawn = drawOverlays(**fitted, cues); !drawn)
        return drawn.failure();
    (*fitted)->color_range = AVCOL_RANGE_MPEG;
    (*fitted)->colorspace = m_surface.matrix;
    // The range set above is what the finishing stage's last scaling goes by, as it asks for
    // "auto". Limited is right here because fitting has converted full-range input.
    return m_finishing.apply(std::move(fitted));
}

Result<QImage> PictureChain::renderImage(const AVFrame &frame, const SubtitleCues &cues)
{
    const auto rendered = render(frame, cues);
    if (!rendered)
        return rendered.failure();
    const AVFrame &rgb = **rendered;
    // The QImage around the frame's data owns nothing, so copy() is needed before `rendered` is
    // freed on return.
    return QImage(rgb.data[0], rgb.width, rgb.height, rgb.linesize[0], QImage::Format_RGB32).copy();
}

Result<void> PictureChain::build(const FrameShape &shape)
{
    // The crop counts from the upright picture, so its pixels are worked out from the turned size.
    // The order in fittingFilters(), first turning and then cropping, must match this.
    const QSize upright = m_orientation.apply(shape.size);
    const QRect crop = toPixels(m_edits.crop, upright);
    const AVPixFmtDescriptor &working = *av_pix_fmt_desc_get(m_surface.format);
    // The last part is how many pixels share a chroma sample: 2x2 for 4:2:0, 2x1 for 4:2:2 and 1x1
    // for 4:4:4.
    const Canvas canvas{
        m_target.size, m_target.displayAspect, {1 << working.log2_chroma_w, 1 << working.log2_chroma_h}};
    // An empty crop stands for the whole picture. A quarter turn swaps the sides of a pixel, so an
    // aspect of 4/3 becomes 3/4.
    const Placement placement =
        place(crop.isEmpty() ? QRect({}, upright) : crop,
              m_orientation.transposed ? 1 / shape.pixelAspect : shape.pixelAspect, m_edits.zoom, canvas);
    const ColorSpace source = ColorSpace::of(shape);
    const ColorSpace color = m_target.color.value_or(source.isHdr() ? ColorSpace() : source);

    // Cleared first and set again after the last stage is ready, so that a failure on the way
    // makes the next render() build again.
    m_shape = {};
    m_surface.matrix = color.matrix;
    m_sourceArea = placement.map(QRect({}, upright));
    // The overlays were made for the old area and surface. Both lists have to go: with the cues
    // alone cleared, a frame without cues would compare equal and still get the old overlays.
    m_cues.clear();
    m_subtitles.clear();
    m_watermark.reset();
    if (const Watermark &watermark = m_edits.watermark; !watermark.image.isNull())
        m_watermark.emplace(watermark.image, toPixels(watermark.area, m_target.size), watermark.opacity, m_surface);
    if (auto built = m_fitting.prepare(shape.size, shape.format, fittingFilters(shape, placement, color), m_threads);
        !built)
        return built;
    if (auto built = m_adjusting.prepare(placement.to.size(), m_surface.format, adjustingFilters(placement), m_threads);
        !built)
        return built;
    if (auto built = m_finishing.prepare(m_surface.size, m_surface.format, finishingFilters(), m_threads); !built)
        return built;
    m_shape = shape;
    return {};
}

QStringList PictureChain::fittingFilters(const FrameShape &shape, const Placement &placement,
                                         const ColorSpace &color) const
{
    QStringList filters = orientationFilters(m_orientation);
    if (placement.from.size() != m_orientation.apply(shape.size))
        filters << cropFilter(placement.from);

    // Colours are converted after scaling, where there usually are fewer pixels.
    ColorSpace source = ColorSpace::of(shape);
    // RGB has no matrix of its own, so it is scaled straight into the one wanted at the end.
    if (isRgb(shape.format) && !source.isHdr())
        source.matrix = color.matrix;
    const QStringList conversion = conversionFilters(source, color);
    // From HDR to SDR the conversion gets 10 bits and full chroma to work on, even if the surface
    // has less.
    const AVPixelFormat scaledFormat = source.isHdr() && !color.isHdr() ? AV_PIX_FMT_YUV444P10 : m_surface.format;
    const bool isFull = shape.range == AVCOL_RANGE_JPEG || isFullRange(shape.format);
    // Full range is a reason to scale even where size and format fit, since the scale filter is
    // what changes the range.
    if (placement.from.size() != placement.to.size() || shape.format != scaledFormat || isFull)
        filters << scaleFilters(placement.to.size(), source.matrix, isFull, scaledFormat);
    filters << conversion;
    // The next stage is set up for the surface's format, so the last filter may not leave another
    // one. An empty list stays empty and needs no graph.
    if (!filters.isEmpty())
        filters << formatFilter(m_surface.format);
    return filters;
}

QStringList PictureChain::adjustingFilters(const Placement &placement) const
{
    QStringList filters = effectFilters(m_edits.effect, bitDepth(m_surface.format));
    // Padding comes after the effects, which therefore leave the borders alone.
    if (placement.to.size() != m_target.size)
        filters << padFilter(m_target.size, placement.to.topLeft());
    if (!filters.isEmpty())
        filters << formatFilter(m_surface.format);
    return filters;
}

QStringList PictureChain::finishingFilters() const
{
    // The conversion to RGB for anaglyphs happens while both eyes lie side by side, hence twice
    // the width: 3840 for a picture of 1920.
    const QSize pair = packedSize(m_target.size, Mode3D::SideBySide);
    QStringList filters =
        stereoFilters(m_edits.stereo, m_target.size, scaleFilters(pair, m_surface.matrix, false, AV_PIX_FMT_RGB24));
    // Stereo filters always need this scaling, as half-size layouts arrive at full size and
    // anaglyphs in RGB.
    if (!filters.isEmpty() || m_target.frameSize != m_surface.size || m_target.format != m_surface.format)
        filters << scaleFilters(m_target.frameSize, m_surface.matrix, std::nullopt, m_target.format);
    return filters;
}

Result<void> PictureChain::drawOverlays(AVFrame &frame, const SubtitleCues &cues)
{
    if (cues != m_cues) {
        m_cues = cues;
        m_subtitles = subtitleOverlays(cues, m_sourceArea, m_target.displayAspect, m_surface);
    }
    if (m_subtitles.empty() && !m_watermark)
        return {};
    // Where the earlier stages have no filters, the buffers may still be shared with the caller's
    // frame; they are copied in that case.
    if (const int error = av_frame_make_writable(&frame); error < 0)
        return avFailure(u"Cannot draw on the picture"_s, error);
    for (const Overlay &subtitle : m_subtitles)
        subtitle.drawOn(frame);
    // Drawn last, so the watermark lies over the subtitles.
    if (m_watermark)
        m_watermark->drawOn(frame);
    return {};
}

} // namespace Engine
