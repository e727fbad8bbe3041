// usage: render_icon SVG FOLDER NAME SIZE...
// Renders an icon into FOLDER/NxN/apps/NAME.png for each size, as an icon theme lays them out.
// Run by the build, so that the bitmaps always follow the drawing.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "render_icon: %s\n", qPrintable(message));
    return EXIT_FAILURE;
}

/// The drawing's square area that lands on the icon's whole pixels at the given size.
/// The icon's shape is inset from the edges of its drawing; at a small size that inset would fall on a fraction of a
/// pixel and blur every edge, so it is rounded to whole pixels there and the rest of the drawing scaled to fit.
QRectF viewBoxFor(const QRectF &drawing, const QRectF &shape, int size)
{
    const double inset = shape.left() - drawing.left();
    const double pixelsInset = std::round(inset * size / drawing.width());
    const double scale = shape.width() / (size - 2 * pixelsInset);
    return {shape.left() - pixelsInset * scale, shape.top() - pixelsInset * scale, size * scale, size * scale};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5)
        return fail("usage: render_icon SVG FOLDER NAME SIZE...");
    const QString source = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer drawing(source);
    if (!drawing.isValid())
        return fail(QString("cannot read %1").arg(source));
    const QRectF whole = drawing.viewBoxF();
    const QRectF shape = drawing.elementExists("shape") ? drawing.boundsOnElement("shape") : whole;

    for (int index = 4; index < argc; ++index) {
        const int size = QString::fromLocal8Bit(argv[index]).toInt();
        if (size <= 0)
            return fail(QString("%1 is no size").arg(argv[index]));
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        drawing.setViewBox(viewBoxFor(whole, shape, size));
        QPainter painter(&icon);
        drawing.render(&painter);
        painter.end();

        const QString folder = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2]), QString::number(size));
        const QString target = QString("%1/%2.png").arg(folder, QString::fromLocal8Bit(argv[3]));
        if (!QDir().mkpath(folder) || !icon.save(target))
            return fail(QString("cannot write %1").arg(target));
    }
    return EXIT_SUCCESS;
}
