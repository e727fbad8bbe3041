/*
 * Runs pictures through bwdif while deinterlacing is on, and hands them on untouched otherwise.
 * The graph drops times, so m_inside queues them in the order of the frames and next() pairs them
 * up again. A picture that the current graph cannot take waits in m_waiting while that graph is
 * ended, drained and dropped.
 */
#include "filter/deinterlacer.h"

using namespace Qt::StringLiterals;

namespace Engine {

Result<Picture> Deinterlacer::next(const Supply &supply)
{
    for (;;) {
        if (m_graph) {
            auto frame = m_graph->pull();
            if (!frame)
                return frame.failure();
            if (*frame) {
                Picture picture = std::move(m_inside.front());
                m_inside.pop_front();
                picture.frame = std::move(*frame);
                picture.frame->sample_aspect_ratio = av_d2q(m_shape.pixelAspect, INT16_MAX);
                return picture;
            }
            // The input was ended when m_waiting was set, so an empty pull now means that the
            // graph is drained.
            if (m_waiting) {
                m_graph.reset();
                m_inside.clear();
            }
        }

        // The waiting picture goes before any new one, which keeps the order.
        Result<Picture> picture = m_waiting ? *std::exchange(m_waiting, std::nullopt) : supply();
        if (!picture || (!m_graph && (!m_enabled || !picture->frame)))
            return picture;
        if (const auto fed = feed(std::move(*picture)); !fed)
            return fed.failure();
    }
}

Result<void> Deinterlacer::feed(Picture picture)
{
    if (!m_graph) {
        m_shape = FrameShape::of(*picture.frame);
        auto graph = FilterGraph::create(m_shape.size, m_shape.format, {u"bwdif=mode=send_frame"_s}, m_threads);
        if (!graph)
            return graph.failure();
        m_graph = std::move(*graph);
    } else if (!m_enabled || !picture.frame || FrameShape::of(*picture.frame) != m_shape) {
        m_waiting = std::move(picture);
        return m_graph->push(nullptr);
    }
    m_inside.push_back({nullptr, picture.time, picture.duration});
    return m_graph->push(std::move(picture.frame));
}

void Deinterlacer::restart()
{
    // Frames still inside are discarded, not drained; m_enabled survives.
    m_graph.reset();
    m_inside.clear();
    m_waiting.reset();
}

} // namespace Engine
