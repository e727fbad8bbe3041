#pragma once

#include <QSize>

class QPoint;
struct ZvWatermarkHelper;

/// Draws the text into the watermark's text picture, which is all the engine gets to see of it.
/// The answer is the picture's size: empty for no text, and when the file cannot be written.
QSize renderWatermarkTextImage(const ZvWatermarkHelper &watermark);

// The size that a watermark starts out with at this position of the frame.

/// As rendered, but shrunk in one direction so that it looks right on pixels that are not square.
QSize fitWatermarkTextSize(QSize rendered, double pixelAspect, const QPoint &position, const QSize &frame);
/// No side longer than a quarter of the frame's.
QSize fitWatermarkPictureSize(const QSize &picture, const QPoint &position, const QSize &frame);
