/*
 * Computes which part of a source lands on which part of an output frame, and writes the matching
 * crop and pad filters. place() derives the shape of the crop, coverage() turns that and the zoom
 * mode into a size relative to the frame, and placeAlong() makes whole pixels of it for each axis.
 * Rectangles are also converted to fractions of a frame and back.
 */
#include "filter/geometry.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// Shapes this much alike differ by rounding; a sliver of black would look like a fault.
constexpr double aspectAllowance = 0.01;

/// The size of the picture in frames; above 1 it is cut.
QSizeF coverage(double pictureAspect, double frameAspect, ZoomMode zoom)
{
    // A 4:3 picture in a 16:9 frame has a ratio of 0.75: fitted is 0.75 x 1, filled is 1 x 1.33,
    // and Medium lies halfway at 0.875 x 1.17.
    const double ratio = pictureAspect / frameAspect;
    if (zoom == ZoomMode::Full || std::abs(ratio - 1) < aspectAllowance)
        return {1, 1};
    const QSizeF fitted = ratio > 1 ? QSizeF(1, 1 / ratio) : QSizeF(ratio, 1);
    const QSizeF filled = ratio > 1 ? QSizeF(ratio, 1) : QSizeF(1, 1 / ratio);
    if (zoom == ZoomMode::PanAndScan)
        return filled;
    return zoom == ZoomMode::Medium ? (fitted + filled) / 2 : fitted;
}

struct Span
{
    int start;
    int length;
};

/// Centres the picture along one axis; returns the source's span and the frame's.
std::pair<Span, Span> placeAlong(Span crop, double coverage, int frame, int grid)
{
    // Rounded to whole grid steps, at least one, but never larger than the frame.
    const int shown = std::min(std::max(qRound(frame * std::min(coverage, 1.0) / grid), 1) * grid, frame);
    int taken = std::max(qRound(crop.length / std::max(coverage, 1.0)), 1);
    // Losing the last line of an odd size is better than blurring all the others.
    if (taken > shown && taken - shown < grid)
        taken = shown;
    // The start is rounded down to the grid: 1038 lines in 1080 with a grid of 2 would start at
    // 21, so they start at 20.
    return {{crop.start + (crop.length - taken) / 2, taken}, {(frame - shown) / 2 / grid * grid, shown}};
}

} // namespace

QRectF Placement::map(const QRectF &area) const
{
    // `from` must not be empty; place() takes at least one pixel each way.
    const double scaleX = double(to.width()) / from.width();
    const double scaleY = double(to.height()) / from.height();
    return {to.x() + (area.x() - from.x()) * scaleX, to.y() + (area.y() - from.y()) * scaleY, area.width() * scaleX,
            area.height() * scaleY};
}

Placement place(QRect crop, double pixelAspect, ZoomMode zoom, const Canvas &canvas)
{
    // Pixel aspect comes in here: 720x576 with pixels of 16:15 is shown as 768x576, or 4:3. The
    // crop must have a height.
    const QSizeF covered = coverage(crop.width() * pixelAspect / crop.height(), canvas.displayAspect, zoom);
    const auto [fromX, toX] =
        placeAlong({crop.x(), crop.width()}, covered.width(), canvas.size.width(), canvas.grid.width());
    const auto [fromY, toY] =
        placeAlong({crop.y(), crop.height()}, covered.height(), canvas.size.height(), canvas.grid.height());
    return {{fromX.start, fromY.start, fromX.length, fromY.length}, {toX.start, toY.start, toX.length, toY.length}};
}

QRectF toFractions(const QRect &rect, QSize frame)
{
    if (frame.isEmpty() || rect.isEmpty())
        return {};
    const QSizeF size = frame;
    return {rect.x() / size.width(), rect.y() / size.height(), rect.width() / size.width(),
            rect.height() / size.height()};
}

QRect toPixels(const QRectF &fractions, QSize frame)
{
    const QRectF inside = fractions & QRectF(0, 0, 1, 1);
    const QRect rect(qRound(inside.x() * frame.width()), qRound(inside.y() * frame.height()),
                     qRound(inside.width() * frame.width()), qRound(inside.height() * frame.height()));
    // Position and size are rounded separately and may overshoot: the right half of 5 pixels
    // becomes 3 pixels from 3 on, which this cuts to 2.
    return rect & QRect({}, frame);
}

QString cropFilter(const QRect &rect)
{
    // Without exact, crop would round the numbers to the chroma grid.
    return u"crop=%1:%2:%3:%4:exact=1"_s.arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

QString padFilter(QSize frame, QPoint position)
{
    return u"pad=%1:%2:%3:%4"_s.arg(frame.width()).arg(frame.height()).arg(position.x()).arg(position.y());
}

} // namespace Engine
