#include "filter/edits.h"

#include "filter/geometry.h"

#include <QImageReader>

using namespace Qt::StringLiterals;

namespace Engine {

Result<QImage> Watermark::loadImage(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return Failure{u"Cannot read the watermark \"%1\": %2"_s.arg(path, reader.errorString())};
    return image.convertedTo(QImage::Format_ARGB32_Premultiplied);
}

Watermark Watermark::of(const AVWaterMark &record, QImage image, QSize frame)
{
    return {std::move(image), toFractions({record.x, record.y, record.width, record.height}, frame),
            1 - std::clamp(record.transparency, 0, 100) / 100.0};
}

Edits Edits::of(const CIInput &input)
{
    Edits edits;
    if (input.editKinds & EditKind_Effect)
        edits.effect = input.effect;
    if (input.editKinds & EditKind_Crop) {
        edits.setCrop(input.crop, {input.mediaInfo.width, input.mediaInfo.height});
        edits.zoom = input.zoomMode;
    }
    edits.stereo = input.video3D;
    edits.stereo.mode = input.output3DMode();
    return edits;
}

Edits Edits::stretching()
{
    Edits edits;
    edits.zoom = ZoomMode::Full;
    return edits;
}

QString Edits::watermarkPath(const CIInput &input)
{
    return input.editKinds & EditKind_Watermark ? QString::fromUtf8(input.watermark.file) : QString();
}

void Edits::setCrop(const CICrop &record, QSize sourceSize)
{
    crop = toFractions({record.x, record.y, record.width, record.height}, sourceSize);
}

} // namespace Engine
