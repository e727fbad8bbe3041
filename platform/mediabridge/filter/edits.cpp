/*
 * Turns the records of a CIInput into Edits, with rectangles as fractions so that they fit any
 * output size, and loads watermark images. Each kind of edit is taken over only if its bit in
 * editKinds is set, except the stereo settings, which are always copied. Loading a watermark is a
 * separate step, because it reads a file and can fail.
 */
#include "filter/edits.h"

#include "filter/geometry.h"
#include "filter/picturechain.h"
#include "mediabridge/sourcepath.h"
#include "source/decoder.h"
#include "source/source.h"

#include <QImageReader>

using namespace Qt::StringLiterals;

namespace Engine {

namespace {

/// For the pictures that Qt has no plug-in for, such as JPEG 2000.
Result<QImage> decodedPicture(const QString &path)
{
    const auto source = Source::open(SourcePath::file(path));
    if (!source)
        return source.failure();
    const Stream *picture = (*source)->firstStream(AVMEDIA_TYPE_VIDEO);
    if (!picture)
        return Failure{u"It holds no picture"_s};
    auto decoder = Decoder::open(*picture, 1, Observer().log);
    if (!decoder)
        return decoder.failure();
    (*source)->select(*picture);
    // The decoder fetches packets through this callback as it needs them, and stops at the first
    // frame.
    const auto frame = decoder->next([&source] { return (*source)->read(); });
    if (!frame)
        return frame.failure();
    if (!*frame)
        return Failure{u"It holds no picture"_s};
    // Rendering at the displayed size with the stream's orientation gives an upright image in its
    // proper shape.
    return PictureChain(PictureTarget::image(picture->displayedSize()), {}, picture->orientation, 1)
        .renderImage(**frame);
}

} // namespace

Result<QImage> Watermark::loadImage(const QString &path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        // Qt gets the first try. If FFmpeg fails as well, the message carries Qt's reason, not the
        // decoder's.
        const auto decoded = decodedPicture(path);
        if (!decoded)
            return Failure{u"Cannot read the watermark \"%1\": %2"_s.arg(path, reader.errorString())};
        image = *decoded;
    }
    return image.convertedTo(QImage::Format_ARGB32_Premultiplied);
}

Watermark Watermark::of(const AVWaterMark &record, QImage image, QSize frame)
{
    // Transparency is a percentage: 30 gives an opacity of 0.7, and values beyond 0 to 100 are
    // clamped.
    return {std::move(image), toFractions({record.x, record.y, record.width, record.height}, frame),
            1 - std::clamp(record.transparency, 0, 100) / 100.0};
}

Edits Edits::of(const CIInput &input)
{
    Edits edits;
    if (input.editKinds & EditKind_Effect)
        edits.effect = input.effect;
    // The zoom mode counts only along with a crop; otherwise Letterbox remains.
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
    // A crop of 960 pixels at x 480 in a source 1920 wide becomes 0.5 at 0.25. An empty rectangle
    // or source size gives an empty crop, which means the whole picture.
    crop = toFractions({record.x, record.y, record.width, record.height}, sourceSize);
}

} // namespace Engine
