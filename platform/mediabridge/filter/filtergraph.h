#pragma once

#include "ffmpeg.h"

#include <QSize>
#include <QStringList>

namespace Engine {

/// All that a filter graph is built for. A frame of another shape needs a new graph.
struct FrameShape
{
    static FrameShape of(const AVFrame &frame);

    QSize size;
    AVPixelFormat format = AV_PIX_FMT_NONE;
    double pixelAspect = 1;
    AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;

    friend bool operator==(const FrameShape &, const FrameShape &) = default;
};

/// A run of libavfilter's video filters. Frames lose their times in it. Used by one thread at a time.
class FilterGraph
{
public:
    /// The descriptions are put together from numbers and fixed names, never from outside text.
    static Result<FilterGraph> create(QSize size, AVPixelFormat format, const QStringList &filters, int threads);

    /// Null ends the input.
    Result<void> push(FramePtr frame);
    /// Null when nothing is ready.
    Result<FramePtr> pull();
    /// For filters that give one frame for each frame, at once.
    Result<FramePtr> apply(FramePtr frame);

private:
    FilterGraph() = default;

    std::unique_ptr<AVFilterGraph, FreeWith<avfilter_graph_free>> m_graph;
    AVFilterContext *m_input = nullptr;
    AVFilterContext *m_output = nullptr;
    int64_t m_count = 0;
};

} // namespace Engine
