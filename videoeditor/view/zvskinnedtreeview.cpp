/*
 * Turns border texts into widths and back, paints row backgrounds in nine pieces, and picks
 * default thumbnails. Corners keep the border's widths while edges and centre stretch, so one
 * picture fits rows of different sizes.
 */
#include "view/zvskinnedtreeview.h"

#include <QPainter>

#include <array>

namespace {

/// The corners, the edges and the centre, row by row.
std::array<QRect, 9> ninePieces(const QRect &whole, const QMargins &border)
{
    const QRect centre = whole - border;
    // QRect's right() and bottom() lie inside the rectangle, hence the + 1. A width of 100 from 0
    // with borders of 10 gives 0, 10, 90 and 100.
    const int xs[] = {whole.left(), centre.left(), centre.right() + 1, whole.right() + 1};
    const int ys[] = {whole.top(), centre.top(), centre.bottom() + 1, whole.bottom() + 1};
    std::array<QRect, 9> pieces;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            pieces[row * 3 + column] = {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
    }
    return pieces;
}

} // namespace

ZvSkinnedTreeView::ZvSkinnedTreeView(QWidget *parent) : QTreeView(parent) {}

QImage ZvSkinnedTreeView::defaultThumbnail(Kind kind, Size size) const
{
    // Indexed by the value of Kind, so the order here must follow that enum.
    const std::array<const Thumbnails *, kindCount> byKind{&m_video, &m_audio, &m_merge, &m_trim,   &m_trimMerge,
                                                           &m_dvd,   &m_bd,    &m_cue,   &m_chapter};
    const Thumbnails *thumbnails = byKind.at(std::size_t(kind));
    // A list that has not been shown yet has not been given its skin.
    ensurePolished();
    return (size == Size::Large ? thumbnails->large : thumbnails->small).image();
}

QString ZvSkinnedTreeView::imageBorderReadHelper(const QRect *border)
{
    return QString::asprintf("%d,%d,%d,%d", border->top(), border->right(), border->bottom(), border->left());
}

void ZvSkinnedTreeView::imageBorderWriteHelper(QRect *border, const QString &text)
{
    const QStringList widths = text.split(',');
    // "1,2,3,4" becomes left 4, top 1, right 2 and bottom 3. Any other number of parts leaves the
    // border unchanged.
    if (widths.size() == 4)
        border->setCoords(widths[3].toInt(), widths[0].toInt(), widths[1].toInt(), widths[2].toInt());
}

void ZvSkinnedTreeView::paintItemBackground(QPainter *painter, const QRect &target, const QPixmap &picture,
                                            const QRect &border) const
{
    if (picture.isNull())
        return;
    // An unset QRect has right and bottom at -1; the union with empty margins raises them to 0.
    const QMargins widths = QMargins(border.left(), border.top(), border.right(), border.bottom()) | QMargins();
    const auto targets = ninePieces(target, widths);
    // Source pieces are cut in the picture's own pixels: a width of 4 at ratio 2 cuts 8.
    const auto sources = ninePieces(picture.rect(), widths * picture.devicePixelRatio());
    for (std::size_t piece = 0; piece < targets.size(); ++piece) {
        if (!targets[piece].isEmpty() && !sources[piece].isEmpty())
            painter->drawPixmap(targets[piece], picture, sources[piece]);
    }
}
