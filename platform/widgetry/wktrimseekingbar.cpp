#include "widgetry/wktrimseekingbar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr QSizeF handleSize(10, 15);
constexpr double handleDistance = 5;
constexpr double gripReach = 3;
constexpr int addedHeight = 10;
} // namespace

WkTrimSeekingBar::WkTrimSeekingBar(QWidget *parent) : WkSlider(parent) {}

void WkTrimSeekingBar::setTrimStartEnd(int start, int end, int minimumLength)
{
    m_start = start;
    m_end = end;
    m_minimumLength = minimumLength;
    update();
}

// The handles point away from each other, so both can be gripped however short the section is.
QRectF WkTrimSeekingBar::startHandleRect() const
{
    return {pointOf(m_start) + QPointF(-handleSize.width(), handleDistance), handleSize};
}

QRectF WkTrimSeekingBar::endHandleRect() const
{
    return {pointOf(m_end) + QPointF(0, handleDistance), handleSize};
}

QSize WkTrimSeekingBar::sizeHint() const
{
    return WkSlider::sizeHint() + QSize(0, addedHeight);
}

void WkTrimSeekingBar::paintGroove(QPainter &painter) const
{
    paintSpan(painter, minimum(), maximum(), grooveColor());
    paintSpan(painter, m_start, m_end, fillColor());
}

void WkTrimSeekingBar::paintHandles(QPainter &painter) const
{
    const QRectF start = startHandleRect();
    const QRectF end = endHandleRect();
    const QPointF slope(0, handleSize.height() / 2);
    painter.setBrush(fillColor());
    painter.drawPolygon(QPolygonF{start.topRight(), start.bottomRight(), start.bottomLeft(), start.topLeft() + slope});
    painter.drawPolygon(QPolygonF{end.topLeft(), end.bottomLeft(), end.bottomRight(), end.topRight() + slope});
    WkSlider::paintHandles(painter);
}

void WkTrimSeekingBar::mousePressEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (event->button() == Qt::LeftButton) {
        if (startHandleRect().adjusted(-gripReach, 0, 0, gripReach).contains(position))
            m_dragged = Handle::Start;
        else if (endHandleRect().adjusted(0, 0, gripReach, gripReach).contains(position))
            m_dragged = Handle::End;
    }
    if (m_dragged == Handle::None)
        WkSlider::mousePressEvent(event);
    else
        m_gripOffset = position.x() - pointOf(m_dragged == Handle::Start ? m_start : m_end).x();
}

void WkTrimSeekingBar::mouseMoveEvent(QMouseEvent *event)
{
    const int wanted = valueAt(event->position().x() - m_gripOffset);
    if (m_dragged == Handle::Start) {
        const int start = std::max(minimum(), std::min(wanted, m_end - m_minimumLength));
        if (start != m_start) {
            onTrimStartChanged(start);
            emit trimStartChanged(start);
        }
    } else if (m_dragged == Handle::End) {
        const int end = std::min(maximum(), std::max(wanted, m_start + m_minimumLength));
        if (end != m_end) {
            onTrimEndChanged(end);
            emit trimEndChanged(end);
        }
    } else {
        WkSlider::mouseMoveEvent(event);
    }
}

void WkTrimSeekingBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragged = Handle::None;
    WkSlider::mouseReleaseEvent(event);
}
