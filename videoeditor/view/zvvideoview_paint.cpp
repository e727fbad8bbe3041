// The cards of list mode. Report mode is painted by QTreeView.

#include "view/zvvideoview.h"

#include "model/zvvideomodel.h"

#include <QPainter>

namespace {

// Paints list mode by hand and leaves report mode to QTreeView. paintEvent lays the backdrop, then
// the base class calls drawRow for the rows in need of paint. drawRow paints one card behind the
// whole row, then drawCell puts each shown column on top, with the branch arrow in the indent of
// column 0. Hover, selection and expansion decide which picture is used. The card and branch code
// dereferences m_model unchecked, so it needs a model.
QStyleOptionViewItem::ViewItemPosition positionInRow(int column, const QList<int> &columns)
{
    if (columns.size() == 1)
        return QStyleOptionViewItem::OnlyOne;
    if (column == columns.first())
        return QStyleOptionViewItem::Beginning;
    return column == columns.last() ? QStyleOptionViewItem::End : QStyleOptionViewItem::Middle;
}

} // namespace

void ZvVideoView::paintEvent(QPaintEvent *event)
{
    if (m_mode != ViewMode_Report) {
        // The block ends this painter before QTreeView opens its own on the same viewport, as a
        // widget takes only one active painter at a time.
        QPainter painter(viewport());
        painter.drawPixmap(viewport()->rect(), m_viewImage.picture());
        if (!m_viewBrush.picture().isNull())
            painter.fillRect(viewport()->rect(), QBrush(m_viewBrush.picture()));
    }
    QTreeView::paintEvent(event);
}

bool ZvVideoView::showsChildren(const QModelIndex &row) const
{
    // A row without children can count as expanded too.
    return isExpanded(row) && m_model->rowCount(row) > 0;
}

bool ZvVideoView::isItemVisibleGroupLastItem(const QModelIndex &index) const
{
    QModelIndex row = index.siblingAtColumn(0);
    // The model test comes first because showsChildren dereferences the model. Top-level rows and
    // rows with children on show are never the lowest of a group.
    if (!m_model || !row.parent().isValid() || showsChildren(row))
        return false;
    // Each ancestor below the top level must be a last child too. If A holds B and C, and C is
    // open with D and E, only E passes: D fails at once, and C shows children.
    while (row.parent().isValid()) {
        if (!m_model->isItemLastChild(row))
            return false;
        row = row.parent();
    }
    return true;
}

int ZvVideoView::levelForIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    // Counts indent steps: with a decorated root a top-level row has 1 and its child 2.
    int level = rootIsDecorated() ? 1 : 0;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        ++level;
    return level;
}

bool ZvVideoView::isRowHovered(const QModelIndex &index) const
{
    return selectionBehavior() == SelectRows && areIndicesOfSameRow(index, hoverIndex());
}

const ZvVideoView::Card &ZvVideoView::cardOf(const QModelIndex &index) const
{
    if (m_model->isItemFirstLevelItem(index))
        return showsChildren(index) ? m_openCard : m_closedCard;
    // The condition covers both tests, so a first child deeper than the second level still gets
    // m_childCard.
    return m_model->isItemSecondLevelItem(index) && m_model->isItemFirstChild(index) ? m_firstChildCard : m_childCard;
}

void ZvVideoView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_mode == ViewMode_Report) {
        QTreeView::drawRow(painter, option, index);
        return;
    }

    const QList<int> columns = shownColumns();
    QStyleOptionViewItem row = option;
    row.rect.moveTop(row.rect.top() + dirtyRegionOffset().y());
    row.state.setFlag(QStyle::State_MouseOver, isRowHovered(index));
    // The lowest row of an open group also carries the group's bottom edge, so its height must
    // include openItemBottomHeight(). With 10 of 60 pixels for the edge, a row at 100 keeps 100 to
    // 149 for card and cells, and the strip covers 150 to 159.
    if (isItemVisibleGroupLastItem(index)) {
        QRect strip = row.rect;
        row.rect.adjust(0, 0, 0, -openItemBottomHeight());
        strip.setTop(row.rect.bottom() + 1);
        paintItemBackground(painter, strip, m_groupBottom.pictures.picture(), m_groupBottom.border);
    }

    const Card &card = cardOf(index);
    auto state = SkinPictures::Normal;
    if (isItemSelected(index)) {
        // Selection wins over hover. An inactive window gets the dimmed picture only if the card
        // has one, otherwise the normal selected picture.
        const bool dimmed =
            !(option.state & QStyle::State_Active) && !card.pictures.picture(SkinPictures::SelectedInactive).isNull();
        state = dimmed ? SkinPictures::SelectedInactive : SkinPictures::Selected;
    } else if (row.state & QStyle::State_MouseOver) {
        state = SkinPictures::Hover;
    }
    paintItemBackground(painter, row.rect, card.pictures.picture(state), card.border);

    for (const int column : columns) {
        row.viewItemPosition = positionInRow(column, columns);
        if (const QModelIndex cell = index.siblingAtColumn(column); cell.isValid())
            drawCell(painter, row, cell);
    }
}

void ZvVideoView::drawCell(QPainter *painter, QStyleOptionViewItem option, const QModelIndex &cell) const
{
    option.state.setFlag(QStyle::State_Selected, selectionModel()->isSelected(cell));
    // A cell can be disabled within an enabled row, but a disabled row never has its cells enabled
    // here.
    if (option.state & QStyle::State_Enabled) {
        const bool enabled = cell.flags().testFlag(Qt::ItemIsEnabled);
        const auto group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        option.state.setFlag(QStyle::State_Enabled, enabled);
        option.palette.setCurrentColorGroup(enabled ? group : QPalette::Disabled);
    }
    option.rect.moveLeft(columnViewportPosition(cell.column()) + dirtyRegionOffset().x());
    option.rect.setWidth(columnWidth(cell.column()));

    painter->save();
    painter->setClipRect(option.rect, Qt::IntersectClip);
    if (cell.column() == 0) {
        // With two steps of 20 pixels, a cell 300 wide gives 0 to 40 to the branches and 40 to 300
        // to the delegate. visualRect mirrors both for right-to-left layouts.
        const int indent = levelForIndex(cell) * indentation();
        const QRect branches(option.rect.topLeft(), QSize(indent, option.rect.height()));
        drawBranches(painter, QStyle::visualRect(layoutDirection(), option.rect, branches), cell);
        option.rect = QStyle::visualRect(layoutDirection(), option.rect, option.rect.adjusted(indent, 0, 0, 0));
        // Narrows the clip again so that the delegate cannot paint over the branch arrow.
        painter->setClipRect(option.rect, Qt::IntersectClip);
    }
    itemDelegateForIndex(cell)->paint(painter, option, cell);
    painter->restore();
}

void ZvVideoView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (m_mode == ViewMode_Report) {
        QTreeView::drawBranches(painter, rect, index);
        return;
    }
    if (m_model->rowCount(index) == 0)
        return;

    const auto unselected = isRowHovered(index) ? SkinPictures::Hover : SkinPictures::Normal;
    const QPixmap picture = (isExpanded(index) ? m_branchOpen : m_branchClosed)
                                .picture(isItemSelected(index) ? SkinPictures::Selected : unselected);
    // Only the innermost step, next to the content, holds the arrow: of a 40 pixel indent with
    // steps of 20, the right half, or the left half when mirrored.
    const QRect slot = QStyle::alignedRect(layoutDirection(), Qt::AlignTrailing, {indentation(), rect.height()}, rect);
    const QSize room = slot.size() - shownSize(picture);
    const int offset = m_model->isItemFirstLevelItem(index) ? itemOffsetY() : subItemOffsetY();

    painter->save();
    painter->setClipRect(slot, Qt::IntersectClip);
    painter->drawPixmap(slot.topLeft() + QPoint(room.width() / 2, room.height() / 2 + offset), picture);
    painter->restore();
}
