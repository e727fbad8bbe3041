/*
 * Stacks the buttons that apply to a row in the middle of its cell and turns clicks on them into
 * commands of the view. isPresent() decides which buttons a row has, and buttonRects() places just
 * those. Painting, tool tips and clicks work from these rectangles, where an empty one stands for
 * an absent button. The Button values index both the rectangles and the tool tips, so their order
 * must stay in step.
 */
#include "view/zvvideoitemoperationdelegate.h"

#include "model/zvvideomodel.h"
#include "view/zvvideoview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

bool ZvVideoItemOperationDelegate::isPresent(Button button, const QModelIndex &index) const
{
    const ZvVideoModelItem *item = itemFromIndex(index);
    if (!item || !videoModel())
        return false;
    if (button == ProfileSetting)
        return item->flags(ZvVideoModelItem::zvvideo_column_profile).testFlag(Qt::ItemIsEditable);
    // Both arrows share one test, so they appear together; isEnabled() then rules out the one that
    // leads nowhere.
    return button == Delete ? videoModel()->isRemoveCanPerformed({index}) : videoModel()->isMoveCanPerformed(index);
}

bool ZvVideoItemOperationDelegate::isEnabled(Button button, const QModelIndex &index) const
{
    // isPresent() comes first because it also proves that the model exists. In a group of three
    // movable children, the first has only MoveUp disabled and the last only MoveDown.
    return isPresent(button, index) && !(button == MoveUp && videoModel()->isItemFirstChild(index))
           && !(button == MoveDown && videoModel()->isItemLastChild(index));
}

QPixmap ZvVideoItemOperationDelegate::picture(Button button, bool enabled, bool hot) const
{
    const ZvVideoView *view = videoView();
    switch (button) {
    case ProfileSetting:
        return hot ? view->imgProfileSettingImageH() : view->imgProfileSettingImage();
    case Delete:
        return hot ? view->imgDeleteImageH() : view->imgDeleteImage();
    case MoveUp:
        // Being disabled outranks hover, so such an arrow does not light up under the mouse.
        if (!enabled)
            return view->imgMoveUpImageD();
        return hot ? view->imgMoveUpImageH() : view->imgMoveUpImage();
    case MoveDown:
        if (!enabled)
            return view->imgMoveDownImageD();
        return hot ? view->imgMoveDownImageH() : view->imgMoveDownImage();
    }
    return {};
}

bool ZvVideoItemOperationDelegate::trigger(Button button, const QModelIndex &index)
{
    switch (button) {
    case ProfileSetting:
        return videoView()->triggerItemProfileSetting(index);
    case Delete:
        return videoView()->triggerItemDelete(index);
    case MoveUp:
        return videoView()->triggerItemMoveUp(index);
    case MoveDown:
        return videoView()->triggerItemMoveDown(index);
    }
    return false;
}

auto ZvVideoItemOperationDelegate::buttonRects(const QModelIndex &index, const QRect &cell) const
    -> std::array<QRect, buttons.size()>
{
    std::array<QRect, buttons.size()> rects;
    QRect block;
    for (const Button button : buttons) {
        if (isPresent(button, index)) {
            // Sized by the enabled picture, so a button's place does not depend on its state.
            // Three buttons of 20 by 20 get the tops 0, 20 and 40 and make a block 60 high.
            rects[button] = QRect({0, block.height()}, zoomed(shownSize(picture(button, true, false))));
            block |= rects[button];
        }
    }
    // Only now is the block's size known, so the stack is moved into the cell as one. Moving an
    // empty rectangle leaves it empty, which keeps absent buttons out of the hit tests.
    const QPoint origin = shifted(centredOn(cell.center(), block.size()), index).topLeft();
    for (QRect &rect : rects)
        rect.translate(origin);
    return rects;
}

void ZvVideoItemOperationDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    if (!isListMode()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Without the highlight, the panel looks the same whether or not its row is selected or
    // hovered.
    drawPanel(painter, withoutHighlight(option));
    const auto rects = buttonRects(index, option.rect);
    const QPoint cursor = videoView()->cursorPosition();
    for (const Button button : buttons) {
        if (!rects[button].isEmpty())
            painter->drawPixmap(rects[button],
                                picture(button, isEnabled(button, index), rects[button].contains(cursor)));
    }
}

bool ZvVideoItemOperationDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                             const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const std::array toolTips{tr("Edit advanced profile settings"), tr("Remove"), tr("Move up"), tr("Move down")};
    const auto rects = buttonRects(index, withoutGroupStrip(option.rect, index));
    for (const Button button : buttons) {
        if (event->type() == QEvent::ToolTip && rects[button].contains(event->pos())) {
            QToolTip::showText(event->globalPos(), toolTips[button], view->viewport(), rects[button]);
            return true;
        }
    }
    // Away from the buttons, the row's own tip applies.
    return ZvVideoItemDelegate::helpEvent(event, view, option, index);
}

bool ZvVideoItemOperationDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonDblClick)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;

    const auto rects = buttonRects(index, withoutGroupStrip(option.rect, index));
    for (const Button button : buttons) {
        // A double click is taken without calling trigger(), so commands run on releases only. A
        // click beside the buttons returns false and stays with the view.
        if (rects[button].contains(mouse->position().toPoint()))
            return event->type() == QEvent::MouseButtonDblClick || trigger(button, index);
    }
    return false;
}
