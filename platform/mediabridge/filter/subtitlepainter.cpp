/*
 * Turns the cues of one moment into overlays, painting text as outlined letters and stretching
 * bitmaps to their place on the source's picture. Text is laid out and painted in square pixels,
 * then squeezed or widened to the pixels of the surface. Text cues stack in their order, from the
 * top edge downwards or from the bottom edge upwards, and at the end every area is moved or shrunk
 * into the frame.
 */
#include "filter/subtitlepainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace Engine {
namespace {

// As parts of the frame.
constexpr double letterSize = 0.055;
constexpr double textWidth = 0.9;
constexpr double edgeMargin = 0.04;
/// As a part of the letter size.
constexpr double outlineWidth = 0.16;
constexpr int smallestLetters = 8;

QStringList wrap(QString text, const QFont &font, double width)
{
    // QTextLayout breaks lines at this character, not at a newline. One character replaces one, so
    // the positions in `text` stay right.
    text.replace(u'\n', QChar::LineSeparator);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // A space left at the break would count in the line's width and push it off centre.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

/// White with a black outline, centred, in square pixels.
QImage paintText(const SubtitleCue &cue, QSizeF frame)
{
    QFont font(QStringLiteral("Sans Serif"));
    // The shorter side counts, so upright video does not get oversized letters. 1920x1080 gives
    // 1080 * 0.055 = 59.4, so 59 pixels; a height of 100 would give 6 and is raised to 8.
    font.setPixelSize(std::max(qRound(std::min(frame.width(), frame.height()) * letterSize), smallestLetters));
    font.setItalic(cue.italic);
    const QFontMetricsF metrics(font);
    const double outline = font.pixelSize() * outlineWidth;

    QPainterPath path;
    // With the default rule, parts where letters overlap would become holes.
    path.setFillRule(Qt::WindingFill);
    double bottom = 0;
    for (const QString &line : wrap(cue.text, font, frame.width() * textWidth)) {
        // Ending after one frame height keeps the image small however long the text is.
        if (bottom > frame.height())
            break;
        // Lines are centred around x = 0; the painter's translation brings them into the image
        // later.
        path.addText(-metrics.horizontalAdvance(line) / 2, bottom + metrics.ascent(), font, line);
        bottom += metrics.height();
    }

    const QRectF ink = path.boundingRect();
    // The height comes from the line metrics and not from the ink, so that text with and without
    // descenders sits equally high. The pen reaches half the outline beyond the letters, which the
    // margins cover.
    const QRect bounds = QRectF(ink.left(), 0, ink.width(), bottom)
                             .marginsAdded({outline, outline / 2, outline, outline / 2})
                             .toAlignedRect();
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-bounds.topLeft());
    // The stroke also covers the inner edge of the letters, so the white has to be filled in
    // afterwards.
    painter.strokePath(path, QPen(Qt::black, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, Qt::white);
    return image;
}

QRect keptInside(QRectF area, QSizeF frame)
{
    if (area.width() > frame.width() || area.height() > frame.height())
        area.setSize(area.size().scaled(frame, Qt::KeepAspectRatio));
    // In a frame 1920 wide, an area 400 wide at 1700 moves to 1520; one at -50 moves to 0.
    area.moveTo(std::max(0.0, std::min(area.x(), frame.width() - area.width())),
                std::max(0.0, std::min(area.y(), frame.height() - area.height())));
    return area.toRect();
}

} // namespace

std::vector<Overlay> subtitleOverlays(const SubtitleCues &cues, const QRectF &sourceArea, double displayAspect,
                                      const Overlay::Surface &surface)
{
    const QSizeF frame = surface.size;
    // The frame as seen, in square pixels: 720x576 shown at 16:9 becomes 1024x576.
    const QSizeF displayed(frame.height() * displayAspect, frame.height());
    double top = frame.height() * edgeMargin;
    double bottom = frame.height() - top;

    std::vector<Overlay> overlays;
    for (const auto &cue : cues) {
        QImage image = cue->bitmap;
        QRectF area(sourceArea.x() + cue->area.x() * sourceArea.width(),
                    sourceArea.y() + cue->area.y() * sourceArea.height(), cue->area.width() * sourceArea.width(),
                    cue->area.height() * sourceArea.height());
        if (image.isNull()) {
            image = paintText(*cue, displayed);
            // Only the width needs converting, as both frames have the same height. In the example
            // of 720 for 1024, an image 512 wide takes up 360.
            area.setSize({image.width() * frame.width() / displayed.width(), double(image.height())});
            area.moveTo((frame.width() - area.width()) / 2, cue->atTop ? top : bottom - area.height());
            // The next text on this side starts where this one ends. Bitmaps do not move these
            // edges.
            if (cue->atTop)
                top = area.bottom();
            else
                bottom = area.top();
        }
        overlays.emplace_back(image, keptInside(area, frame), 1, surface);
    }
    return overlays;
}

} // namespace Engine
