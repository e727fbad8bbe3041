// Removing, moving, checking, merging and clipping rows, and the names that this takes.

#include "model/zvvideomodel.h"

#include "model/naming.h"
#include "model/removalplan.h"
#include "model/zvmergeditem.h"
#include "model/zvtrimitem.h"
#include "model/zvtrimmediaitem.h"
#include "profile/zvprofilemodel.h"

#include <QSet>

namespace {

using Item = ZvVideoModelItem;

/// A row that only groups other rows.
bool isVirtualNode(const Item *item)
{
    // Merged and trim items are not among these types, so filterVirtualNode() keeps them.
    const Item::ItemType type = item->itemType();
    return type == Item::Type_DVDItem || type == Item::Type_DVDChapterItemContainer || type == Item::Type_BDItem
           || type == Item::Type_CUEItem;
}

QList<Item *> filterVirtualNode(QList<Item *> items)
{
    // The list is a copy, so the caller's selection stays whole. The remaining items keep their
    // order.
    items.removeIf(isVirtualNode);
    return items;
}

QSet<QString> namesOfType(const QList<Item *> &items, Item::ItemType type)
{
    QSet<QString> names;
    for (const Item *item : items) {
        if (item->itemType() == type)
            names.insert(item->name());
    }
    return names;
}

} // namespace

bool ZvVideoModel::removeIndexes(const QList<QModelIndex> &indexes, ZvVideoModelItem *&nextFocus)
{
    const RemovalPlan plan(itemsOf(indexes));
    // On this path nextFocus is left as the caller set it.
    if (plan.isEmpty())
        return false;

    // Asked before carryOut(), while the doomed rows and their neighbours are still in place. The
    // item must survive the removal, because the loop below calls it.
    nextFocus = plan.getNextFocusItem();
    plan.carryOut();
    // The output that is left of two is no row any more.
    while (nextFocus && !nextFocus->isRow())
        nextFocus = nextFocus->parentItem();
    // Comes after the deletion, so that the deleted rows no longer count as users of a disc.
    releaseUnusedDiscs();
    return true;
}

bool ZvVideoModel::removeIndex(const QModelIndex &index, ZvVideoModelItem *&nextFocus)
{
    return removeIndexes({index}, nextFocus);
}

bool ZvVideoModel::removeAll()
{
    const QList<Item *> rows = m_root->childItems();
    if (rows.isEmpty())
        return false;
    // The items are first taken out of the tree and then deleted, so no view can reach a
    // half-destroyed row through the model.
    qDeleteAll(m_root->removeChildren(rows));
    releaseUnusedDiscs();
    return true;
}

bool ZvVideoModel::isRemoveCanPerformed(const QList<QModelIndex> &indexes) const
{
    // One removable row is enough, so a mixed selection gets true. An empty one gets false.
    return std::ranges::any_of(itemsOf(indexes), &RemovalPlan::isRemovable);
}

ZvVideoModelItemContainer *ZvVideoModel::parentContainer(const QModelIndex &index) const
{
    // An invalid index stands for the root here. The cast gives null when there is no parent or it
    // is not a container, and the four move methods turn that into -1.
    return qobject_cast<ZvVideoModelItemContainer *>(itemOrRoot(index)->parentItem());
}

int ZvVideoModel::moveTop(const QModelIndex &index)
{
    ZvVideoModelItemContainer *container = parentContainer(index);
    return container ? container->moveChildTop(itemByModelIndex(index)) : -1;
}

int ZvVideoModel::moveUp(const QModelIndex &index)
{
    ZvVideoModelItemContainer *container = parentContainer(index);
    return container ? container->moveChildUp(itemByModelIndex(index)) : -1;
}

int ZvVideoModel::moveDown(const QModelIndex &index)
{
    ZvVideoModelItemContainer *container = parentContainer(index);
    return container ? container->moveChildDown(itemByModelIndex(index)) : -1;
}

int ZvVideoModel::moveBottom(const QModelIndex &index)
{
    ZvVideoModelItemContainer *container = parentContainer(index);
    return container ? container->moveChildBottom(itemByModelIndex(index)) : -1;
}

bool ZvVideoModel::isMoveCanPerformed(const QModelIndex &index) const
{
    const Item *item = itemByModelIndex(index);
    // The position is not considered: the first row gets true as well, even for a move up.
    return item && item->itemType() != Item::Type_DVDChapterItemContainer;
}

void ZvVideoModel::checkAll()
{
    m_root->setCheckState(Qt::Checked);
}

void ZvVideoModel::uncheckAll()
{
    m_root->setCheckState(Qt::Unchecked);
}

void ZvVideoModel::checkIndex(const QModelIndex &index)
{
    if (Item *item = itemByModelIndex(index))
        item->setCheckState(Qt::Checked);
}

void ZvVideoModel::uncheckIndex(const QModelIndex &index)
{
    if (Item *item = itemByModelIndex(index))
        item->setCheckState(Qt::Unchecked);
}

bool ZvVideoModel::isVirtualRootChecked() const
{
    // A partly checked list makes both this and isVirtualRootUnchecked() false, so neither can
    // replace the negation of the other.
    return m_root->checkState() == Qt::Checked;
}

bool ZvVideoModel::isVirtualRootUnchecked() const
{
    return m_root->checkState() == Qt::Unchecked;
}

bool ZvVideoModel::isAllFirstLevelItemStatus(Qt::CheckState state) const
{
    // An empty list gets true for whatever state is asked.
    return std::ranges::all_of(m_root->childItems(), [state](const Item *item) { return item->checkState() == state; });
}

bool ZvVideoModel::isMergeCanPerformed(const QList<QModelIndex> &indexes) const
{
    // Grouping rows are dropped before counting: a DVD row and one file row leave 1, which is too
    // few. appendMergedItem() applies the same filter.
    return filterVirtualNode(itemsOf(indexes)).size() >= 2;
}

bool ZvVideoModel::appendMergedItem(const QList<QModelIndex> &indexes)
{
    auto merged = std::make_unique<ZvMergedItem>(this);
    // The name is chosen while the new item is still outside the list, so it cannot collide with
    // itself.
    merged->setName(buildUsableMergeItemName());
    giveDefaultThumbnails(merged.get(), Thumb::Merge);
    const QModelIndex profile = m_profileModel ? m_profileModel->defaultIndex() : QModelIndex();
    // If the initialisation fails, release() is not reached and the unique_ptr deletes the new
    // item.
    return merged->initFromItems(filterVirtualNode(itemsOf(indexes)), profile)
           && m_root->insertChild(merged.release(), -1);
}

bool ZvVideoModel::appendTrimItem(ZvVideoModelItem *item)
{
    // An item of another type is refused before anything is changed, and it stays with the caller.
    auto *trim = qobject_cast<ZvTrimItem *>(item);
    if (!trim)
        return false;
    trim->renumberSegments();
    return m_root->insertChild(trim, -1);
}

bool ZvVideoModel::editTrimItem(ZvVideoModelItem *oldItem, ZvVideoModelItem *newItem)
{
    // The old item may be the clip itself or one of its segments; a segment leads to the clip that
    // holds it.
    const auto *segment = qobject_cast<ZvTrimMediaItem *>(oldItem);
    ZvTrimItem *oldTrim = segment ? segment->trimItem() : qobject_cast<ZvTrimItem *>(oldItem);
    auto *newTrim = qobject_cast<ZvTrimItem *>(newItem);
    // The row is read before the removal, so that the new clip takes the same place. Both
    // arguments are checked first, and a refused edit leaves the list as it was.
    const int row = m_root->itemIndex(oldTrim);
    if (row < 0 || !newTrim)
        return false;

    m_root->removeChild(oldTrim);
    // The clip editor still refers to it while it closes.
    oldTrim->setParent(this);
    // Deletion waits for the event loop. The parent set above makes the model delete the old clip
    // if the model goes first.
    oldTrim->deleteLater();
    newTrim->renumberSegments();
    return m_root->insertChild(newTrim, row);
}

bool ZvVideoModel::addItemOutput(const QModelIndex &index)
{
    Item *item = itemByModelIndex(index);
    // Merged items are handled first, so the condition on existing outputs below does not apply to
    // them.
    if (auto *merged = qobject_cast<ZvMergedItem *>(item))
        return merged->addOutput();
    auto *media = qobject_cast<ZvMediaItem *>(item);
    return media && media->outputCount(false) > 0 && media->addOutput();
}

QString ZvVideoModel::buildUsableMergeItemName() const
{
    // Only merged items count, so a file called "Merge" does not block the name. With "Merge" and
    // "Merge(2)" listed, the result is "Merge(1)": gaps are filled.
    const QSet<QString> taken = namesOfType(m_root->childItems(), Item::Type_MergedItem);
    QString name = tr("Merge");
    for (int number = 1; taken.contains(name); ++number)
        name = tr("Merge(%1)").arg(number);
    return name;
}

QString ZvVideoModel::buildUsableTrimItemName(const QString &base, QString &stem) const
{
    const QSet<QString> taken = namesOfType(m_root->childItems(), Item::Type_TrimItem);
    const QString pattern = tr("Clip-%1");
    // The test uses the full name, but the number goes into the stem. If "Clip-a" is taken, the
    // stem becomes "a(1)" and the result "Clip-a(1)".
    stem = firstFreeName(base, [&](const QString &name) { return !taken.contains(pattern.arg(name)); });
    return pattern.arg(stem);
}

QString ZvVideoModel::buildUsableOutputBaseName(const ZvVideoModelItem *item, const QString &base,
                                                const QString &extension) const
{
    // The extension is joined on as it is, for the test only. With "a" and ".mp4", a taken "a.mp4"
    // leads to a test of "a(1).mp4", and the result is "a(1)".
    return firstFreeName(
        base, [&](const QString &name) { return m_root->checkOutputFileNameUsablity(item, name + extension); });
}
