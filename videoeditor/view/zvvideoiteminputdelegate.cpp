/*
 * Lays out, paints and handles input for the cell with the check box, thumbnail, play button and
 * text. cellLayout() is the one source of positions: paint() draws by it and editorEvent() tests
 * clicks against it, so a change there moves picture and click area together. A click on the box
 * or a press of Space reaches the model through toggleCheck(), while a click on the play button
 * goes to the view. Row heights come from sizeHint(), and refreshSizeHints() tells the view to ask
 * for them again.
 */
#include "view/zvvideoiteminputdelegate.h"

#include "model/zvvideomodel.h"
#include "view/zvvideoview.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

using Item = ZvVideoModelItem;

// Heights and thumbnails pass through zoomed() before use; margin is used as it is. The sizes
// belong together: a 76-pixel card leaves 8 pixels above and below its 60-pixel thumbnail, a
// 58-pixel child 5 around its 48.
constexpr int cardHeight = 76;
constexpr int childHeight = 58;
constexpr int reportHeight = 40;
constexpr QSize cardThumbnail(80, 60);
constexpr QSize childThumbnail(64, 48);
constexpr int margin = 5;

} // namespace

QSize ZvVideoItemInputDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int width = QStyledItemDelegate::sizeHint(option, index).width();
    if (!isListMode())
        return {width, zoomed(reportHeight)};
    if (isTopLevel(index))
        return {width, zoomed(cardHeight)};
    // The strip is added after zooming, at the height that withoutGroupStrip() takes off again.
    // With a 12-pixel strip and no zoom, the last child of a group is 58 + 12 = 70 pixels high.
    const int strip = videoView()->isItemVisibleGroupLastItem(index) ? videoView()->openItemBottomHeight() : 0;
    return {width, zoomed(childHeight) + strip};
}

void ZvVideoItemInputDelegate::refreshSizeHints(const QModelIndex &parent)
{
    const ZvVideoModel *model = videoModel();
    // Without a model the loop ends at once. Each row is announced before its children, through
    // column 0.
    for (int row = 0; model && row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        emit sizeHintChanged(index);
        refreshSizeHints(index);
    }
}

QRect ZvVideoItemInputDelegate::checkRect(QStyleOptionViewItem option) const
{
    // Set on the copy whatever the row, so the style yields a box even where none will be drawn,
    // and content starts at the same place with or without one.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return videoView()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, videoView());
}

QRect ZvVideoItemInputDelegate::thumbnailRect(const QModelIndex &index, const QRect &content) const
{
    const Item *item = itemFromIndex(index);
    // An empty rectangle here also drops the play button and lets the text take over the
    // thumbnail's room.
    if (!item || item->thumbnail().isNull())
        return {};
    const QSize size =
        isListMode() ? zoomed(isTopLevel(index) ? cardThumbnail : childThumbnail) : item->decorationThumbnail().size();
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, size, content).translated(margin, 0);
}

ZvVideoItemInputDelegate::Layout ZvVideoItemInputDelegate::cellLayout(const QStyleOptionViewItem &option,
                                                                      const QModelIndex &index) const
{
    const QRect check = checkRect(option);
    const int frameMargin = videoView()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    // With a 16-pixel box and a frameMargin of 3, content starts 16 + 2 * 3 = 22 pixels from the
    // cell's left. A thumbnail 80 wide then covers 27 to 106, and text begins at 106 + 1 + 5 =
    // 112, or at 117 in list mode.
    const QRect content = shifted(option.rect, index).adjusted(check.width() + 2 * frameMargin, 0, 0, 0);

    Layout layout{shifted(check, index), thumbnailRect(index, content), {}, content};
    if (!layout.thumbnail.isEmpty()) {
        // Sized by the play picture in both states, so the click area stays put while the pause
        // picture is shown.
        layout.play = centredOn(layout.thumbnail.center(), zoomed(shownSize(buttonPicture(false, false))));
        layout.text.setLeft(layout.thumbnail.right() + 1 + margin);
    }
    if (isListMode())
        layout.text.adjust(margin, 0, -margin, 0);
    return layout;
}

void ZvVideoItemInputDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const Item *item = itemFromIndex(index);
    if (!item)
        return;
    const auto text = [item](const char *key) { return item->data(key, Qt::DisplayRole).toString(); };
    const Layout layout = cellLayout(option, index);

    painter->save();
    // Shifted content can reach past the cell; the clip keeps it out of neighbouring rows and is
    // undone by restore().
    painter->setClipRect(option.rect, Qt::IntersectClip);
    if (!isListMode())
        drawPanel(painter, option);
    if (index.flags() & (Qt::ItemIsAutoTristate | Qt::ItemIsUserCheckable))
        drawCheck(painter, option, layout.check, item->data(Item::zvvideo_column_name, Qt::CheckStateRole).toInt());
    drawThumbnail(painter, option, layout, *item);

    QStringList details;
    if (isListMode())
        details = {text(Item::zvvideo_column_resolution), text(Item::zvvideo_column_duration)};
    drawLines(painter, option, layout.text, text(Item::zvvideo_column_name), details);
    painter->restore();
}

void ZvVideoItemInputDelegate::drawCheck(QPainter *painter, QStyleOptionViewItem option, const QRect &box,
                                         int state) const
{
    if (box.isEmpty())
        return;
    // The partial state is drawn from the view's own picture, at its own size around the box's
    // centre; the style draws the other two.
    if (state == Qt::PartiallyChecked) {
        const QPixmap picture = videoView()->imgCheckedImageP();
        painter->drawPixmap(centredOn(box.center(), shownSize(picture)), picture);
        return;
    }
    option.rect = box;
    option.state.setFlag(QStyle::State_HasFocus, false);
    option.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    option.checkState = Qt::CheckState(state);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    videoView()->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &option, painter, videoView());
}

QPixmap ZvVideoItemInputDelegate::buttonPicture(bool playing, bool hot) const
{
    const ZvVideoView *view = videoView();
    if (isListMode() && playing)
        return hot ? view->imgListItemPauseImageH() : view->imgListItemPauseImage();
    if (isListMode())
        return hot ? view->imgListItemPlayImageH() : view->imgListItemPlayImage();
    if (playing)
        return hot ? view->imgReportItemPauseImageH() : view->imgReportItemPauseImage();
    return hot ? view->imgReportItemPlayImageH() : view->imgReportItemPlayImage();
}

void ZvVideoItemInputDelegate::drawThumbnail(QPainter *painter, const QStyleOptionViewItem &option,
                                             const Layout &layout, const Item &item) const
{
    if (layout.thumbnail.isEmpty())
        return;
    // The small picture has too few pixels for a dense screen.
    const bool needsLarge = isListMode() || painter->device()->devicePixelRatio() > 1;
    drawScaled(painter, layout.thumbnail, needsLarge ? item.thumbnail() : item.decorationThumbnail());

    const QPoint cursor = videoView()->cursorPosition();
    const bool overThumbnail = layout.thumbnail.contains(cursor);
    const bool playing = item.playState() == Item::PlayState_Playing;
    // A playing row keeps its button when the mouse leaves; otherwise hover or selection brings it
    // up, and a row without input() has none.
    if (item.input()
        && (playing || overThumbnail || (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))))
        painter->drawPixmap(layout.play, buttonPicture(playing, overThumbnail && layout.play.contains(cursor)));
}

bool ZvVideoItemInputDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    if (!videoModel())
        return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        return (key == Qt::Key_Space || key == Qt::Key_Select) && toggleCheck(model, option, index);
    }
    QStyleOptionViewItem cell = option;
    // Thumbnail and play button are centred vertically, so taking off a 12-pixel strip raises them
    // by 6.
    cell.rect = withoutGroupStrip(option.rect, index);
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick)
        return QStyledItemDelegate::editorEvent(event, model, cell, index);

    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // Returning true tells the view that the double click is dealt with, so it opens no editor;
    // toggling and playing wait for releases.
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    const Layout layout = cellLayout(cell, index);
    if (layout.check.contains(mouse->position().toPoint()))
        return toggleCheck(model, option, index);
    // Qt narrows a selection to the clicked row only on a release that the delegate leaves alone.
    if (!layout.play.contains(mouse->position().toPoint()))
        return false;
    videoView()->triggerItemPlayEvent(index);
    return true;
}

bool ZvVideoItemInputDelegate::toggleCheck(QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                           const QModelIndex &index)
{
    // An invalid state means that there is nothing to toggle. Only Checked turns into Unchecked,
    // so a partly checked row becomes fully checked.
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!index.flags().testFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled) || !(option.state & QStyle::State_Enabled)
        || !state.isValid())
        return false;
    return model->setData(index, state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
