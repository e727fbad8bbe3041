/*
 * Sets the ranges and values of four spin boxes; setLimits has to come before show, because a
 * QSpinBox clamps what it is given to its range.
 */
#pragma once

#include <QRect>
#include <QSpinBox>

/// The four fields that show the zone of a pane in numbers.
struct ZoneFields
{
    QSpinBox *left;
    QSpinBox *top;
    QSpinBox *width;
    QSpinBox *height;

    void setLimits(const QSize &frame, QSize minimum) const
    {
        // In a frame 100 wide a minimum of 128 becomes 100, so left gets 0 to 0 and not a negative
        // maximum.
        minimum = minimum.boundedTo(frame);
        left->setRange(0, frame.width() - minimum.width());
        top->setRange(0, frame.height() - minimum.height());
        width->setRange(minimum.width(), frame.width());
        height->setRange(minimum.height(), frame.height());
    }

    void show(const QRect &zone) const
    {
        left->setValue(zone.x());
        top->setValue(zone.y());
        width->setValue(zone.width());
        height->setValue(zone.height());
    }
};
