#include "view/zvskinnedtreeview.h"

#include <qdrawutil.h>

ZvSkinnedTreeView::ZvSkinnedTreeView(QWidget *parent) : QTreeView(parent) {}

QImage ZvSkinnedTreeView::defaultThumbnail(Kind kind, Size size) const
{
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
    if (widths.size() == 4)
        border->setCoords(widths[3].toInt(), widths[0].toInt(), widths[1].toInt(), widths[2].toInt());
}

void ZvSkinnedTreeView::paintItemBackground(QPainter *painter, const QRect &target, const QPixmap &picture,
                                            const QRect &border) const
{
    if (picture.isNull())
        return;
    const QMargins widths = QMargins(border.left(), border.top(), border.right(), border.bottom()) | QMargins();
    qDrawBorderPixmap(painter, target, widths, picture, QRect({}, shownSize(picture)), widths);
}
