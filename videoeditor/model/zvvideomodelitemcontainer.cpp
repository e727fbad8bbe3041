/*
 * Keeps an ordered list of child items and answers row lookups from a row number cached in each
 * child, repaired when found stale. The item functions change the list without any call to the
 * model; insertChildren(), removeChildren() and moveChild() wrap their changes in begin and end
 * calls and then bring the check state up to date. Check states flow down through setCheckState()
 * and up through updateCheckStateFromChildren(), and m_propagating keeps the upward path quiet
 * while the downward one runs.
 */
#include "model/zvvideomodelitemcontainer.h"

#include <QScopedValueRollback>

#include <algorithm>

ZvVideoModelItemContainer::ZvVideoModelItemContainer(ZvVideoModel *model, QObject *parent)
    : ZvVideoModelItem(model, parent)
{}

ZvVideoModelItemContainer::~ZvVideoModelItemContainer()
{
    // Children taken out earlier are no longer in the list, so they survive their former
    // container.
    qDeleteAll(m_children);
}

void ZvVideoModelItemContainer::setListed(bool listed)
{
    ZvVideoModelItem::setListed(listed);
    for (ZvVideoModelItem *child : childItems())
        child->setListed(listed);
}

int ZvVideoModelItemContainer::childRow(const ZvVideoModelItem *child) const
{
    if (!child || child->parentItem() != this)
        return -1;
    // Inserting, removing and sorting leave cached rows stale. value() gives null for a row out of
    // range, so any stale number ends up here and one pass renumbers all the children.
    if (m_children.value(child->m_lastKnownRow) != child) {
        for (int row = 0; row < m_children.size(); ++row)
            m_children[row]->m_lastKnownRow = row;
    }
    // Checked again because an item that was taken out still names this container as its parent;
    // it is in no row and gets -1.
    return m_children.value(child->m_lastKnownRow) == child ? child->m_lastKnownRow : -1;
}

void ZvVideoModelItemContainer::setItemIndex(ZvVideoModelItem *child, int row)
{
    // A found child means the list has at least one entry, so the upper bound of the clamp is
    // never below 0.
    if (const int from = childRow(child); from >= 0)
        m_children.move(from, std::clamp<qsizetype>(row, 0, m_children.size() - 1));
}

void ZvVideoModelItemContainer::appendItem(const QList<ZvVideoModelItem *> &items)
{
    insertItem(int(m_children.size()), items);
}

void ZvVideoModelItemContainer::appendItem(ZvVideoModelItem *item)
{
    appendItem(QList{item});
}

void ZvVideoModelItemContainer::insertItem(int row, const QList<ZvVideoModelItem *> &items)
{
    // Opens the whole gap at once, so later children shift only once. The row must lie within 0 to
    // size; until the loop ends, slots not yet filled hold null.
    m_children.insert(row, items.size(), nullptr);
    for (ZvVideoModelItem *item : items) {
        item->setParentItem(this);
        item->m_lastKnownRow = row;
        m_children[row++] = item;
        item->setListed(isListed());
    }
}

void ZvVideoModelItemContainer::insertItem(int row, ZvVideoModelItem *item)
{
    insertItem(row, QList{item});
}

void ZvVideoModelItemContainer::removeItem(ZvVideoModelItem *child)
{
    // An item that is not a child gives row -1, which the other overload ignores.
    removeItem(childRow(child));
}

void ZvVideoModelItemContainer::removeItem(int row)
{
    if (row >= 0 && row < m_children.size())
        m_children.takeAt(row)->setListed(false);
}

void ZvVideoModelItemContainer::removeAll(bool deleteItems)
{
    // The list is emptied before the children are told, so a lookup made meanwhile finds none of
    // them. Without deleteItems the caller must already hold the pointers, as they are not handed
    // back.
    const QList<ZvVideoModelItem *> removed = std::exchange(m_children, {});
    for (ZvVideoModelItem *child : removed)
        child->setListed(false);
    if (deleteItems)
        qDeleteAll(removed);
}

void ZvVideoModelItemContainer::setCheckState(Qt::CheckState state)
{
    if (state == checkState())
        return;
    // A partial state describes a mixture and is not pushed down. The guard holds back
    // recalculation: with three checked children being unchecked, the first change would otherwise
    // turn this item partial midway.
    if (state != Qt::PartiallyChecked) {
        const QScopedValueRollback guard(m_propagating, true);
        for (ZvVideoModelItem *child : childItems())
            child->setCheckState(state);
    }
    ZvVideoModelItem::setCheckState(state);
}

void ZvVideoModelItemContainer::onItemCheckStateChanged(ZvVideoModelItem *, Qt::CheckState)
{
    if (!m_propagating)
        updateCheckStateFromChildren();
}

void ZvVideoModelItemContainer::updateCheckStateFromChildren()
{
    // An empty container keeps the state it had.
    if (m_children.isEmpty() || !followsChildren())
        return;
    const Qt::CheckState state = childItems().first()->checkState();
    const bool alike =
        std::ranges::all_of(childItems(), [state](const auto *child) { return child->checkState() == state; });
    // Two checked children and an unchecked one give PartiallyChecked; three checked ones give
    // Checked.
    setCheckState(alike ? state : Qt::PartiallyChecked);
}

void ZvVideoModelItemContainer::onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark)
{
    for (ZvVideoModelItem *child : childItems())
        child->onApplyWatermark2All(source, watermark);
}

bool ZvVideoModelItemContainer::insertChild(ZvVideoModelItem *child, int row)
{
    return insertChildren({child}, row);
}

bool ZvVideoModelItemContainer::insertChildren(const QList<ZvVideoModelItem *> &children, int row)
{
    if (children.isEmpty())
        return false;
    if (row < 0 || row > m_children.size())
        row = int(m_children.size());
    // The last row is inclusive: three children at row 2 are announced as 2 to 4. The announcement
    // has to come before the list changes, and the end call after it.
    modelBeginInsertRows(this, row, row + int(children.size()) - 1);
    insertItem(row, children);
    modelEndInsertRows();
    updateCheckStateFromChildren();
    return true;
}

bool ZvVideoModelItemContainer::removeChild(ZvVideoModelItem *child)
{
    return !removeChildren({child}).isEmpty();
}

QList<ZvVideoModelItem *> ZvVideoModelItemContainer::removeChildren(const QList<ZvVideoModelItem *> &children)
{
    // The map sorts by row and drops duplicates, so the answer comes in row order, not in the
    // order of the argument.
    QMap<int, ZvVideoModelItem *> byRow;
    for (ZvVideoModelItem *child : children) {
        if (const int row = childRow(child); row >= 0)
            byRow.insert(row, child);
    }
    if (byRow.isEmpty())
        return {};

    // From the end, so that the rows still to go keep their numbers.
    QList<int> rows = byRow.keys();
    while (!rows.isEmpty()) {
        const int last = rows.takeLast();
        int first = last;
        // Gathers a run of neighbours: rows 1, 2 and 5 go as 5 to 5, then as 1 to 2.
        while (!rows.isEmpty() && rows.last() == first - 1)
            first = rows.takeLast();
        takeRows(first, last);
    }
    updateCheckStateFromChildren();
    childrenRearranged();
    return byRow.values();
}

void ZvVideoModelItemContainer::takeRows(int first, int last)
{
    modelBeginRemoveRows(this, first, last);
    for (int row = first; row <= last; ++row)
        m_children[row]->setListed(false);
    m_children.remove(first, last - first + 1);
    modelEndRemoveRows();
}

int ZvVideoModelItemContainer::moveChildTop(ZvVideoModelItem *child)
{
    return moveChild(child, 0);
}

int ZvVideoModelItemContainer::moveChildUp(ZvVideoModelItem *child)
{
    return moveChild(child, childRow(child) - 1);
}

int ZvVideoModelItemContainer::moveChildDown(ZvVideoModelItem *child)
{
    return moveChild(child, childRow(child) + 1);
}

int ZvVideoModelItemContainer::moveChildBottom(ZvVideoModelItem *child)
{
    return moveChild(child, int(m_children.size()) - 1);
}

int ZvVideoModelItemContainer::moveChild(ZvVideoModelItem *child, int row)
{
    const int from = childRow(child);
    // Also turns away a step up from row 0 and a step down from the last row. A foreign item is
    // caught by from, although moveChildDown() computes row 0 for it.
    if (from < 0 || row == from || row < 0 || row >= m_children.size())
        return -1;
    {
        const QScopedValueRollback guard(m_moving, true);
        // The target row counts in the list without the child: moving A to 2 in A, B, C leaves B,
        // C and inserts at the end. Calling takeRows() directly avoids a check state worked out
        // without the child and a second childrenRearranged().
        takeRows(from, from);
        insertChild(child, row);
    }
    childrenRearranged();
    return row;
}

void ZvVideoModelItemContainer::sortChildrenByDuration()
{
    // Longest first; equal durations keep their order. Cached rows go stale here and are repaired
    // by the next childRow().
    std::ranges::stable_sort(m_children, std::greater(),
                             [](const ZvVideoModelItem *child) { return child->input()->mediaInfo.duration; });
}

void ZvVideoModelItemContainer::sortChildrenByNumber()
{
    std::ranges::stable_sort(m_children, std::less(), [](const ZvVideoModelItem *child) {
        // Compares the last path segment as a number, so 9 comes before 10. A segment that is not
        // wholly a number, such as "clip7.mp4", counts as 0.
        return fieldText(child->input()->path).section(u'/', -1).toInt();
    });
}
