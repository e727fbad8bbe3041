#pragma once

#include "mediabridge/ciinput.h"

#include <QRect>

namespace Engine {

/// Which pixels of the source go where in the output frame.
struct Placement
{
    QRect from;
    QRect to;

    /// Where a part of the source lands, inside the frame or not.
    QRectF map(const QRectF &area) const;
};

/// An output frame. Sizes and positions in it are multiples of `grid`, as its colour planes require.
struct Canvas
{
    QSize size;
    double displayAspect = 1;
    QSize grid{1, 1};
};

Placement place(QRect crop, double pixelAspect, ZoomMode zoom, const Canvas &canvas);

/// A rectangle of a frame as fractions of the frame, and back. The latter is never outside the frame.
QRectF toFractions(const QRect &rect, QSize frame);
QRect toPixels(const QRectF &fractions, QSize frame);

QString cropFilter(const QRect &rect);
/// Puts the picture at that position of a black frame.
QString padFilter(QSize frame, QPoint position);

} // namespace Engine
