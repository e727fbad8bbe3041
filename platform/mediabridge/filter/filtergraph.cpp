/*
 * Builds and drives a libavfilter chain with one buffer source, the given filters and one sink.
 * create() parses and configures it; after that frames go in by push() and come out by pull(), or
 * both at once by apply(). Frames are renumbered on the way in, so callers have to keep the times
 * themselves. A null push ends the input, after which pull() gives out what the filters still
 * hold.
 */
#include "filter/filtergraph.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// Beyond this, handing out the slices of a picture costs more than it saves.
constexpr int mostThreads = 4;

Failure filterFailure(int error)
{
    return avFailure(u"Cannot process the picture"_s, error);
}

} // namespace

FrameShape FrameShape::of(const AVFrame &frame)
{
    // Colour fields go through knownColor() because a decoder may leave numbers outside the
    // enumerations. A missing pixel aspect counts as square.
    return {{frame.width, frame.height},
            AVPixelFormat(frame.format),
            isPositive(frame.sample_aspect_ratio) ? av_q2d(frame.sample_aspect_ratio) : 1,
            knownColor(frame.color_range, AVCOL_RANGE_NB, AVCOL_RANGE_UNSPECIFIED),
            knownColor(frame.colorspace, AVCOL_SPC_NB, AVCOL_SPC_UNSPECIFIED),
            knownColor(frame.color_primaries, AVCOL_PRI_NB, AVCOL_PRI_UNSPECIFIED),
            knownColor(frame.color_trc, AVCOL_TRC_NB, AVCOL_TRC_UNSPECIFIED)};
}

Result<FilterGraph> FilterGraph::create(QSize size, AVPixelFormat format, const QStringList &filters, int threads)
{
    // The names after the @ let the two ends be found again below. The time base is nominal, since
    // push() merely counts frames.
    const QString input = u"buffer@in=video_size=%1x%2:pix_fmt=%3:time_base=1/25:pixel_aspect=1"_s.arg(size.width())
                              .arg(size.height())
                              .arg(int(format));
    const QByteArray description = (QStringList(input) << filters << u"buffersink@out"_s).join(u',').toLatin1();

    FilterGraph graph;
    graph.m_graph.reset(allocated(avfilter_graph_alloc()));
    // At least 1, because 0 would let FFmpeg choose the number of threads.
    graph.m_graph->nb_threads = std::clamp(threads, 1, mostThreads);
    AVFilterInOut *looseInputs = nullptr;
    AVFilterInOut *looseOutputs = nullptr;
    int error = avfilter_graph_parse2(graph.m_graph.get(), description, &looseInputs, &looseOutputs);
    // The chain has its own source and sink, so no loose ends are expected; the lists are freed
    // whether parsing succeeded or not.
    avfilter_inout_free(&looseInputs);
    avfilter_inout_free(&looseOutputs);
    if (error >= 0)
        error = avfilter_graph_config(graph.m_graph.get(), nullptr);
    if (error < 0)
        return filterFailure(error);
    // Both contexts belong to the graph and stay valid when the FilterGraph object is moved.
    graph.m_input = avfilter_graph_get_filter(graph.m_graph.get(), "buffer@in");
    graph.m_output = avfilter_graph_get_filter(graph.m_graph.get(), "buffersink@out");
    return graph;
}

Result<void> FilterGraph::push(FramePtr frame)
{
    if (frame) {
        frame->pts = m_count++;
        // Matches the pixel aspect that the source was declared with; a caller that needs the real
        // one must restore it, as Deinterlacer does.
        frame->sample_aspect_ratio = {1, 1};
    }
    if (const int error = av_buffersrc_add_frame(m_input, frame.get()); error < 0)
        return filterFailure(error);
    return {};
}

Result<FramePtr> FilterGraph::pull()
{
    FramePtr frame = newFrame();
    const int error = av_buffersink_get_frame(m_output, frame.get());
    // Needing more input and having reached the end both give null; the caller has to know which
    // one applies.
    if (error == AVERROR(EAGAIN) || error == AVERROR_EOF)
        return FramePtr();
    if (error < 0)
        return filterFailure(error);
    return frame;
}

Result<FramePtr> FilterGraph::apply(FramePtr frame)
{
    if (const auto pushed = push(std::move(frame)); !pushed)
        return pushed.failure();
    auto result = pull();
    // A filter that holds frames back breaks the promise of one out for one in, so null is an
    // error here.
    if (result && !*result)
        return filterFailure(AVERROR_BUG);
    return result;
}

} // namespace Engine
