#pragma once

#include "filter/filtergraph.h"
#include "filter/picture.h"

#include <deque>

namespace Engine {

/// The one step of the picture chain that looks at neighbouring frames. It is kept apart so that
/// the rest can redraw a single picture. Used by one thread at a time.
class Deinterlacer
{
public:
    /// Gives a picture without a frame at the end.
    using Supply = std::function<Result<Picture>()>;

    explicit Deinterlacer(int threads) : m_threads(threads) {}

    void setEnabled(bool enabled) { m_enabled = enabled; }
    Result<Picture> next(const Supply &supply);
    /// After a seek.
    void restart();

private:
    Result<void> feed(Picture picture);

    int m_threads;
    bool m_enabled = false;
    std::optional<FilterGraph> m_graph;
    FrameShape m_shape;
    std::deque<Picture> m_inside;     ///< The times of the frames in the graph.
    std::optional<Picture> m_waiting; ///< What the graph cannot take; it comes after the graph is drained.
};

} // namespace Engine
