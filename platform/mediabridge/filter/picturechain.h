#pragma once

#include "filter/color.h"
#include "filter/edits.h"
#include "filter/geometry.h"
#include "filter/overlay.h"
#include "filter/subtitlecue.h"
#include "source/stream.h"

namespace Engine {

/// What a picture chain is to make.
struct PictureTarget
{
    /// For renderImage(), in square pixels.
    static PictureTarget image(QSize size, Mode3D mode = Mode3D::Off);

    QSize size; ///< Of the picture; in 3D, of one eye before packing.
    double displayAspect = 1;
    QSize frameSize; ///< Of the result.
    AVPixelFormat format = AV_PIX_FMT_YUV420P;
    std::optional<ColorSpace> color; ///< Nothing for RGB, where the source's matrix will do on the way.
};

/// Makes an output frame of a decoded one, for conversion, preview and thumbnails alike: it turns,
/// crops, scales and colours it, draws subtitles and watermark, and packs the eyes. A neutral setting
/// adds no filter, and no frame depends on another. Used by one thread at a time.
class PictureChain
{
public:
    PictureChain(const PictureTarget &target, Edits edits, Orientation orientation, int threads);

    /// For the same target. Setting filters up is slow, so those that the change leaves alone are kept.
    void setEdits(Edits edits);

    Result<FramePtr> render(const AVFrame &frame, const SubtitleCues &cues = {});
    /// For a PictureTarget::image().
    Result<QImage> renderImage(const AVFrame &frame, const SubtitleCues &cues = {});

private:
    /// A run of filters, or none.
    class Stage
    {
    public:
        /// Keeps the graph when it is the one asked for.
        Result<void> prepare(QSize size, AVPixelFormat format, const QStringList &filters, int threads);
        Result<FramePtr> apply(Result<FramePtr> frame);

    private:
        std::tuple<QSize, AVPixelFormat, QStringList> m_recipe;
        std::optional<FilterGraph> m_graph;
    };

    Result<void> build(const FrameShape &shape);
    QStringList fittingFilters(const FrameShape &shape, const Placement &placement, const ColorSpace &color) const;
    QStringList adjustingFilters(const Placement &placement) const;
    QStringList finishingFilters() const;
    Result<void> drawOverlays(AVFrame &frame, const SubtitleCues &cues);

    PictureTarget m_target;
    Edits m_edits;
    Orientation m_orientation;
    int m_threads;

    FrameShape m_shape;
    Overlay::Surface m_surface; ///< The frames that are drawn on, before the finishing stage.
    QRectF m_sourceArea;        ///< Where the uncropped source would lie on them.
    Stage m_fitting;
    Stage m_adjusting;
    Stage m_finishing;
    std::optional<Overlay> m_watermark;
    SubtitleCues m_cues;
    std::vector<Overlay> m_subtitles;
};

} // namespace Engine
