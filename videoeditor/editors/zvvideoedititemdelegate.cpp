/*
 * Adjusts how the base delegate shows a row instead of painting it itself: the height is fixed,
 * the item's thumbnail becomes the decoration, and the check box is taken out of both drawing and
 * mouse handling. Lengths are scaled by the current zoom each time they are used.
 */
#include "editors/zvvideoedititemdelegate.h"

#include "framework/plaintooltip.h"
#include "framework/wkresourcemgr.h"
#include "preview/previeweditem.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace {

constexpr int rowHeight = 24;
constexpr QSize thumbnailSize(28, 21);

int zoomed(int length)
{
    // The fraction is cut off: at a zoom of 1.25 a length of 21 becomes 26, not 26.25.
    return int(length * WkResourceMgr::getZoomDPI());
}

} // namespace

QSize ZvVideoEditItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), zoomed(rowHeight)};
}

bool ZvVideoEditItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    const QString tip = plainToolTip(index.data(Qt::ToolTipRole).toString());
    // The rectangle ties the tip to its row, so it disappears once the mouse leaves that row.
    QToolTip::showText(event->globalPos(), tip, view->viewport(), option.rect);
    return true;
}

void ZvVideoEditItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class sets this flag when the model supplies a check state.
    option->features &= ~QStyleOptionViewItem::HasCheckIndicator;

    const ZvVideoModelItem *item = itemOfIndex(index);
    const QImage thumbnail = item ? item->decorationThumbnail() : QImage();
    // Without a thumbnail the row keeps whatever decoration the base class took from the model.
    if (thumbnail.isNull())
        return;
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationSize = {zoomed(thumbnailSize.width()), zoomed(thumbnailSize.height())};
    option->icon =
        QPixmap::fromImage(thumbnail.scaled(option->decorationSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

bool ZvVideoEditItemDelegate::editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &,
                                          const QModelIndex &)
{
    // The base class would toggle the check state here, so a click could change a box that is not
    // drawn. False leaves the event to the view.
    return false;
}
