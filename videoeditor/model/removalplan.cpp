/*
 * Works out which rows to remove for a selection, where the focus goes next, and then deletes the
 * rows. The constructor collects the removable rows, adds parents left without children, and drops
 * rows that lie below another chosen one. m_chosen still holds the dropped rows, while m_items
 * holds what carryOut() deletes. Focus must be asked for before carryOut(), as it reads the rows'
 * positions.
 */
#include "model/removalplan.h"

#include "model/zvvideomodelitemcontainer.h"

#include <algorithm>

namespace {

using Item = ZvVideoModelItem;

bool goesWithItsLastChild(const Item *item)
{
    const Item::ItemType type = item->itemType();
    return type == Item::Type_DVDItem || type == Item::Type_BDItem || type == Item::Type_MergedItem
           || type == Item::Type_TrimItem;
}

/// The rows from the top level down to the item, which compare in list order.
QList<int> position(const Item *item)
{
    // The third child of the second top-level row gives {1, 2}, which sorts behind {1} and before
    // {2}.
    QList<int> rows;
    for (; item->parentItem(); item = item->parentItem())
        rows.prepend(item->index());
    return rows;
}

} // namespace

RemovalPlan::RemovalPlan(const QList<ZvVideoModelItem *> &items)
{
    for (Item *item : items) {
        if (isRemovable(item) && !m_chosen.contains(item)) {
            m_chosen.insert(item);
            m_items.append(item);
        }
    }
    // Parents are added before descendants are dropped, so the children of an added parent leave
    // m_items and are not deleted twice.
    combineRemoveItemIfWhole();
    dropDescendants();
}

bool RemovalPlan::isRemovable(const ZvVideoModelItem *item)
{
    return item->itemType() != Item::Type_DVDChapter && item->itemType() != Item::Type_DVDChapterItemContainer;
}

void RemovalPlan::combineRemoveItemIfWhole()
{
    QSet<Item *> parents;
    for (const Item *item : std::as_const(m_items))
        parents.insert(item->parentItem());

    // The parents were gathered beforehand because this loop appends to m_items.
    for (Item *parent : std::as_const(parents)) {
        if (parent && goesWithItsLastChild(parent) && !m_chosen.contains(parent) && isAllSubItemInList(parent)) {
            m_chosen.insert(parent);
            m_items.append(parent);
        }
    }
}

bool RemovalPlan::isAllSubItemInList(const ZvVideoModelItem *container) const
{
    const QList<Item *> &children = static_cast<const ZvVideoModelItemContainer *>(container)->childItems();
    return std::ranges::all_of(children, [this](const Item *child) { return m_chosen.contains(child); });
}

void RemovalPlan::dropDescendants()
{
    m_items.removeIf([this](const Item *item) {
        const Item *above = item->parentItem();
        while (above && !m_chosen.contains(above))
            above = above->parentItem();
        return above != nullptr;
    });
}

ZvVideoModelItem *RemovalPlan::getLastItemInRemoveLst() const
{
    // The plan must hold at least one row, since there is no maximum of an empty list.
    return *std::ranges::max_element(m_items, std::less(), position);
}

ZvVideoModelItem *RemovalPlan::getNextFocusItem() const
{
    const Item *last = getLastItemInRemoveLst();
    const Item *parent = last->parentItem();
    if (!parent)
        return nullptr;
    // This row is not being removed itself, because nothing in the plan lies behind the last item.
    if (Item *next = parent->item(last->index() + 1))
        return next;
    for (int row = last->index() - 1; row >= 0; --row) {
        if (!m_chosen.contains(parent->item(row)))
            return parent->item(row);
    }
    return nullptr;
}

void RemovalPlan::carryOut() const
{
    QHash<ZvVideoModelItemContainer *, QList<Item *>> byContainer;
    for (Item *item : m_items) {
        if (auto *container = qobject_cast<ZvVideoModelItemContainer *>(item->parentItem()))
            byContainer[container].append(item);
    }
    // The container hands back the rows it let go, and they are deleted here.
    for (auto [container, children] : byContainer.asKeyValueRange())
        qDeleteAll(container->removeChildren(children));
}
