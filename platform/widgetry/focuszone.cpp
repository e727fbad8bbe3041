/*
 * Keeps a rectangle inside its frame while it is moved, resized, pulled by its edges or brought to
 * a ratio. Changes of shape at a ratio go through sizeAtRatio(), which fits the size to the
 * minimum and the room available. pull() treats each direction as an Axis of its own and joins the
 * two only where the ratio ties them together.
 */
#include "focuszone.h"

#include <algorithm>

namespace {

/// One direction of a pull. An axis of which no edge is held grows around its middle.
struct Axis
{
    int start;
    int length;
    int frame;
    bool lowEdge;
    bool highEdge;

    bool isHeld() const { return lowEdge || highEdge; }
    // Moving the low edge by +10 takes 10 off the length, moving the high edge by +10 adds 10.
    int wanted(int offset) const { return length + (highEdge ? offset : 0) - (lowEdge ? offset : 0); }
    // The greatest length while the opposite edge stays. With start 30 and length 50 in a frame of
    // 200, it is 80 for the low edge and 170 for the high one.
    int room() const { return lowEdge ? start + length : (highEdge ? frame - start : frame); }
    int startFor(int newLength) const
    {
        // Growing from 50 to 60 at start 30 gives start 20 with the low edge held, 30 with the
        // high edge and 25 with neither.
        return lowEdge ? start + length - newLength : (highEdge ? start : start + (length - newLength) / 2);
    }
};

} // namespace

FocusZone::FocusZone(const QSize &frame, const QRect &rect, const QSize &minimum)
    : m_frame(frame.expandedTo({0, 0})), m_minimum(minimum.boundedTo(m_frame))
{
    setRect(rect);
}

void FocusZone::setRect(const QRect &rect)
{
    // The size comes first, because moveTo() clamps against it. Being no larger than the frame, it
    // keeps the upper limits there from going below 0.
    m_rect.setSize(rect.size().expandedTo({0, 0}).boundedTo(m_frame));
    moveTo(rect.topLeft());
}

void FocusZone::moveTo(const QPoint &topLeft)
{
    m_rect.moveTo(std::clamp(topLeft.x(), 0, m_frame.width() - m_rect.width()),
                  std::clamp(topLeft.y(), 0, m_frame.height() - m_rect.height()));
}

void FocusZone::setWidth(int width)
{
    const QSize room = roomFromCorner();
    m_rect.setSize(m_ratio > 0 ? sizeAtRatio(width, room) : QSize(std::clamp(width, 0, room.width()), m_rect.height()));
}

void FocusZone::setHeight(int height)
{
    const QSize room = roomFromCorner();
    // sizeAtRatio() starts from a width, so the height is converted: 90 at a ratio of 2 asks for a
    // width of 180.
    m_rect.setSize(m_ratio > 0 ? sizeAtRatio(height * m_ratio, room)
                               : QSize(m_rect.width(), std::clamp(height, 0, room.height())));
}

void FocusZone::reshape()
{
    if (m_ratio <= 0 || m_frame.isEmpty())
        return;
    // One matching rounding is enough. At 1.5, 100 x 67 passes by its height although its width
    // would round to 101, so a repeated call changes nothing.
    const bool hasRatio =
        qRound(m_rect.height() * m_ratio) == m_rect.width() || qRound(m_rect.width() / m_ratio) == m_rect.height();
    if (hasRatio)
        return;

    // In a 1920 x 1080 frame, 960 x 540 has the share 0.5. At ratio 1 the widest fit is 1080, so
    // it becomes 540 x 540, whose share is again 0.5, and returning to 16:9 restores 960 x 540.
    const double share = std::max(double(m_rect.width()) / m_frame.width(), double(m_rect.height()) / m_frame.height());
    const QSize size = sizeAtRatio(share * std::min<double>(m_frame.width(), m_frame.height() * m_ratio), m_frame);
    const QSize shrink = m_rect.size() - size;
    setRect({m_rect.topLeft() + QPoint(shrink.width() / 2, shrink.height() / 2), size});
}

void FocusZone::pull(const QRect &from, Qt::Edges edges, const QPoint &offset)
{
    const Axis x{from.x(), from.width(), m_frame.width(), edges.testFlag(Qt::LeftEdge), edges.testFlag(Qt::RightEdge)};
    const Axis y{from.y(), from.height(), m_frame.height(), edges.testFlag(Qt::TopEdge),
                 edges.testFlag(Qt::BottomEdge)};
    const QSize room(x.room(), y.room());

    QSize size(x.wanted(offset.x()), y.wanted(offset.y()));
    if (m_ratio > 0) {
        // A direction without a held edge counts as 0 and follows the other. At a corner the
        // larger demand wins.
        const double byWidth = x.isHeld() ? size.width() : 0;
        const double byHeight = y.isHeld() ? size.height() * m_ratio : 0;
        size = sizeAtRatio(std::max(byWidth, byHeight), room);
    } else {
        size =
            size.expandedTo({x.isHeld() ? m_minimum.width() : 0, y.isHeld() ? m_minimum.height() : 0}).boundedTo(room);
    }
    setRect({QPoint(x.startFor(size.width()), y.startFor(size.height())), size});
}

QSize FocusZone::sizeAtRatio(double width, const QSize &room) const
{
    // Needs a ratio above 0, which the callers check. The room is applied after the minimum and so
    // wins over it; the last line repeats both limits for what rounding may have shifted.
    width = std::max({width, double(m_minimum.width()), m_minimum.height() * m_ratio});
    width = std::min({width, double(room.width()), room.height() * m_ratio});
    return QSize(qRound(width), qRound(width / m_ratio)).expandedTo(m_minimum).boundedTo(room);
}

QSize FocusZone::roomFromCorner() const
{
    return m_frame - QSize(m_rect.x(), m_rect.y());
}
