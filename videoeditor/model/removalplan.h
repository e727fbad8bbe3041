#pragma once

#include <QHash>
#include <QList>
#include <QSet>

class ZvVideoModelItem;

/// What the removal of some rows comes to. It never holds a row together with one above it, and a
/// disc, a merged or a trim item goes whole when all its children would.
class RemovalPlan
{
public:
    explicit RemovalPlan(const QList<ZvVideoModelItem *> &items);

    static bool isRemovable(const ZvVideoModelItem *item);

    bool isEmpty() const { return m_items.isEmpty(); }
    /// The row after the last one removed, or else the nearest before it that stays; null without one.
    ZvVideoModelItem *getNextFocusItem() const;
    /// Takes the rows out of the list and deletes them.
    void carryOut() const;

private:
    void dropDescendants();
    void combineRemoveItemIfWhole();
    bool isAllSubItemInList(const ZvVideoModelItem *container) const;
    ZvVideoModelItem *getLastItemInRemoveLst() const;

    QList<ZvVideoModelItem *> m_items;
    QSet<const ZvVideoModelItem *> m_chosen;
};
