#include "widgetry/wkslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {
/// Room at both ends of the groove, for a handle that stands there.
constexpr int endMargin = 10;
constexpr int preferredWidth = 120;
constexpr int smallestWidth = 48;
constexpr int preferredHeight = 22;
constexpr double grooveThickness = 4;
constexpr double handleRadius = 6;
constexpr double focusRingRadius = 9;
constexpr double tickDistance = 7;
constexpr double tickLength = 3;
} // namespace

WkSlider::WkSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setLayoutDirection(Qt::LeftToRight);
}

QSize WkSlider::sizeHint() const
{
    return {preferredWidth, preferredHeight};
}

QSize WkSlider::minimumSizeHint() const
{
    return {smallestWidth, sizeHint().height()};
}

QPointF WkSlider::pointOf(int value) const
{
    const int offset = QStyle::sliderPositionFromValue(minimum(), maximum(), std::clamp(value, minimum(), maximum()),
                                                       width() - 2 * endMargin);
    // What a subclass adds to the height lies below the groove.
    const int middle = (height() - sizeHint().height() + preferredHeight) / 2;
    return QPointF(endMargin + offset, middle);
}

int WkSlider::valueAt(double x) const
{
    return QStyle::sliderValueFromPosition(minimum(), maximum(), qRound(x) - endMargin, width() - 2 * endMargin);
}

void WkSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    paintTicks(painter);
    paintGroove(painter);
    paintHandles(painter);
}

void WkSlider::paintTicks(QPainter &painter) const
{
    if (tickPosition() == NoTicks || tickInterval() <= 0)
        return;
    for (qint64 value = minimum(); value <= maximum(); value += tickInterval()) {
        const QPointF point = pointOf(int(value));
        if (tickPosition() & TicksAbove)
            painter.fillRect(QRectF(point.x(), point.y() - tickDistance - tickLength, 1, tickLength), m_disabledColor);
        if (tickPosition() & TicksBelow)
            painter.fillRect(QRectF(point.x(), point.y() + tickDistance, 1, tickLength), m_disabledColor);
    }
}

void WkSlider::paintSpan(QPainter &painter, int from, int to, const QColor &color) const
{
    constexpr double radius = grooveThickness / 2;
    const QRectF line(pointOf(std::min(from, to)), pointOf(std::max(from, to)));
    painter.setBrush(color);
    painter.drawRoundedRect(line.adjusted(-radius, -radius, radius, radius), radius, radius);
}

void WkSlider::paintGroove(QPainter &painter) const
{
    paintSpan(painter, minimum(), maximum(), grooveColor());
    paintSpan(painter, 0, sliderPosition(), fillColor());
}

void WkSlider::paintHandles(QPainter &painter) const
{
    const QPointF center = pointOf(sliderPosition());
    if (hasFocus()) {
        QColor ring = m_fillColor;
        ring.setAlphaF(0.4f);
        painter.setBrush(ring);
        painter.drawEllipse(center, focusRingRadius, focusRingRadius);
    }
    painter.setBrush(isEnabled() ? m_handleColor : m_disabledColor);
    painter.drawEllipse(center, handleRadius, handleRadius);
}

void WkSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setSliderDown(true);
    setSliderPosition(valueAt(event->position().x()));
}

void WkSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (isSliderDown())
        setSliderPosition(valueAt(event->position().x()));
}

void WkSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setSliderDown(false);
}
