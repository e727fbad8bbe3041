#include "editors/watermarkrenderer.h"

#include "model/zvwatermarkhelper.h"

#include <QPainter>
#include <QSaveFile>

namespace {

constexpr int pictureShare = 4;

QSize boundedByEdges(const QSize &size, const QPoint &position, const QSize &frame)
{
    return size.boundedTo(frame - QSize(position.x(), position.y())).expandedTo({0, 0});
}

} // namespace

QSize renderWatermarkTextImage(const ZvWatermarkHelper &watermark)
{
    const QRect bounds = QFontMetrics(watermark.font).boundingRect(watermark.text);
    QImage image(bounds.size().expandedTo({1, 1}), QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setFont(watermark.font);
    painter.setPen(watermark.color);
    // The bounds are measured from the start of the baseline; italics reach out to both sides of it.
    painter.drawText(-bounds.topLeft(), watermark.text);
    painter.end();

    // The preview may be reading the file.
    QSaveFile file(watermark.textImagePath);
    const bool written = file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
    return written && !bounds.isEmpty() ? bounds.size() : QSize(0, 0);
}

QSize fitWatermarkTextSize(QSize rendered, double pixelAspect, const QPoint &position, const QSize &frame)
{
    if (pixelAspect > 1)
        rendered.setWidth(int(rendered.width() / pixelAspect));
    else
        rendered.setHeight(int(rendered.height() * pixelAspect));
    return boundedByEdges(rendered, position, frame);
}

QSize fitWatermarkPictureSize(const QSize &picture, const QPoint &position, const QSize &frame)
{
    const QSize largest(frame.width() / pictureShare, frame.height() / pictureShare);
    return boundedByEdges(picture.boundedTo(largest), position, frame);
}
