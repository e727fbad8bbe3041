/*
 * A seeking bar that holds its position within a usable part of its range, or in show-only mode
 * just displays that part. Positions are corrected in the handler for actionTriggered, and
 * painting uses the same limits.
 */
#include "widgetry/wkplayseekingbar.h"

#include <QWheelEvent>

#include <algorithm>

WkPlaySeekingBar::WkPlaySeekingBar(QWidget *parent) : WkSlider(parent)
{
    // Connected first, so that everybody else sees the corrected position.
    connect(this, &QSlider::actionTriggered, this, [this] {
        // The signal comes after the new position is set but before it becomes the value, so a
        // correction here still counts. With 20 to 60 usable, 75 becomes 60.
        setSliderPosition(m_showOnly ? value() : std::clamp(sliderPosition(), minUsablePos(), maxUsablePos()));
    });
}

void WkPlaySeekingBar::setUsableRange(int first, int last)
{
    // Kept as given and clamped on each use, so a later change of the slider's range needs no new
    // call.
    m_first = first;
    m_last = last;
    update();
}

int WkPlaySeekingBar::minUsablePos() const
{
    return std::clamp(m_first, minimum(), maximum());
}

int WkPlaySeekingBar::maxUsablePos() const
{
    // The lower bound keeps the limits in order: first 50 and last 30 leave only position 50.
    return std::clamp(m_last, minUsablePos(), maximum());
}

void WkPlaySeekingBar::setTrimRangeShowOnly(bool showOnly)
{
    m_showOnly = showOnly;
    setFocusPolicy(showOnly ? Qt::NoFocus : Qt::StrongFocus);
    update();
}

void WkPlaySeekingBar::paintGroove(QPainter &painter) const
{
    paintSpan(painter, minimum(), maximum(), grooveColor());
    paintSpan(painter, minUsablePos(), maxUsablePos(), m_showOnly ? fillColor() : m_rangeColor);
    if (!m_showOnly && sliderPosition() > minUsablePos())
        paintSpan(painter, minUsablePos(), sliderPosition(), fillColor());
}

void WkPlaySeekingBar::paintHandles(QPainter &painter) const
{
    if (!m_showOnly)
        WkSlider::paintHandles(painter);
}

void WkPlaySeekingBar::wheelEvent(QWheelEvent *event)
{
    if (m_showOnly)
        event->ignore();
    else
        WkSlider::wheelEvent(event);
}
