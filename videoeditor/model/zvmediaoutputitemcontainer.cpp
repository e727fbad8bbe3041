/*
 * Holds the outputs of one row and switches between two ways of showing them. While there is a
 * single output, the owner's row shows its cells and asks for them through the owner methods; with
 * several, the container becomes a row and the outputs its children. Adding the second output and
 * removing the last but one cross that border, so both announce a row of the owner instead of a
 * row of the container.
 */
#include "model/zvmediaoutputitemcontainer.h"

#include "model/zvmediaoutputitem.h"
#include "model/zvvideomodel.h"

namespace {

bool isOutputColumn(const QString &columnKey)
{
    return columnKey == ZvVideoModelItem::zvvideo_column_profile || columnKey == ZvVideoModelItem::zvvideo_column_status
           || columnKey == ZvVideoModelItem::zvvideo_column_output;
}

} // namespace

ZvMediaOutputItemContainer::ZvMediaOutputItemContainer(ZvVideoModelItem *owner)
    : ZvVideoModelItemContainer(owner->model(), owner)
{
    // The parent has to be set before the first output is made, because appendBlankOutput() hands
    // parentItem() on to it.
    setParentItem(owner);
    appendBlankOutput();
}

ZvMediaOutputItem *ZvMediaOutputItemContainer::first() const
{
    return static_cast<ZvMediaOutputItem *>(item(0));
}

void ZvMediaOutputItemContainer::appendBlankOutput()
{
    auto *output = new ZvMediaOutputItem(model(), this);
    output->setOwnerItem(parentItem());
    appendItem(output);
}

void ZvMediaOutputItemContainer::addOutput(int ownRow)
{
    // Read before the append, which itself can turn isShown() true. Going from one output to two,
    // the row announced is the container, at ownRow; going from two to three, it is the new
    // output, at row 2 of the container.
    const bool wasShown = isShown();
    if (wasShown)
        modelBeginInsertRows(this, itemCount(), itemCount());
    else
        modelBeginInsertRows(parentItem(), ownRow, ownRow);
    appendBlankOutput();
    modelEndInsertRows();
    // The owner's row stops answering for the profile, status and output columns once the
    // container shows, so it has to be redrawn.
    if (!wasShown && isListed())
        model()->itemChanged(parentItem());
}

QList<ZvVideoModelItem *> ZvMediaOutputItemContainer::removeChildren(const QList<ZvVideoModelItem *> &outputs)
{
    QList<ZvVideoModelItem *> removed;
    for (ZvVideoModelItem *output : outputs) {
        // Checked afresh for each output, as every removal changes the count. Asked to remove all
        // of three outputs, the loop removes the first plainly, collapses on the second and skips
        // the third, so the result lists two.
        if (!isShown() || itemIndex(output) < 0)
            continue;
        if (itemCount() == 2)
            collapseWithout(output);
        else
            ZvVideoModelItemContainer::removeChildren({output});
        removed.append(output);
    }
    return removed;
}

/// The output that is left goes back into the owner's row, and shares its check box from then on.
void ZvMediaOutputItemContainer::collapseWithout(ZvVideoModelItem *output)
{
    ZvVideoModelItem *owner = parentItem();
    // The container's row goes, not the output's. index() has to be read here, while the container
    // still counts as a row.
    modelBeginRemoveRows(owner, index(), index());
    removeItem(output);
    modelEndRemoveRows();

    updateCheckStateFromChildren();
    // A definite state of the owner is taken over. A partial one is not passed down, and the state
    // just derived from the children stands.
    if (owner->checkState() != Qt::PartiallyChecked)
        setCheckState(owner->checkState());
    if (isListed())
        model()->itemChanged(owner);
}

int ZvMediaOutputItemContainer::countOutputs(bool checkedOnly) const
{
    return int(
        std::ranges::count_if(childItems(), [=](const auto *output) { return output->outputCount(checkedOnly) > 0; }));
}

COOutput *ZvMediaOutputItemContainer::record(int n, bool checkedOnly) const
{
    // Outputs without a matching record do not use up n. If the first of three outputs yields
    // none, record(1) lets the second lower n to 0 and returns the third's. Null when n is past
    // the last match.
    for (const ZvVideoModelItem *output : childItems()) {
        if (COOutput *found = output->output(0, checkedOnly); found && n-- == 0)
            return found;
    }
    return nullptr;
}

QModelIndex ZvMediaOutputItemContainer::ownerProfileIndex() const
{
    return single() ? single()->profileIndex() : QModelIndex();
}

bool ZvMediaOutputItemContainer::prepareSingleOutput(const QString &outputFolder, QWidget *parent)
{
    // With several outputs there is nothing to prepare on the owner's behalf, which counts as
    // success.
    return !single() || single()->prepareConvert(outputFolder, parent);
}

QVariant ZvMediaOutputItemContainer::ownerData(const QString &columnKey, int role) const
{
    return single() && isOutputColumn(columnKey) ? single()->data(columnKey, role) : QVariant();
}

bool ZvMediaOutputItemContainer::setOwnerData(const QString &columnKey, const QVariant &value, int role)
{
    // The output reports a new name itself; the row's answer is always false.
    if (single() && isOutputColumn(columnKey))
        single()->setData(columnKey, value, role);
    return false;
}

Qt::ItemFlags ZvMediaOutputItemContainer::ownerFlags(const QString &columnKey) const
{
    return single() && isOutputColumn(columnKey) ? single()->flags(columnKey) : Qt::NoItemFlags;
}

QVariant ZvMediaOutputItemContainer::data(const QString &columnKey, int role) const
{
    const bool answered = role == Qt::DisplayRole || role == Qt::CheckStateRole;
    return columnKey == zvvideo_column_name && answered ? nameCell(role) : QVariant();
}

bool ZvMediaOutputItemContainer::setData(const QString &columnKey, const QVariant &value, int role)
{
    return setCheckCell(columnKey, value, role);
}

Qt::ItemFlags ZvMediaOutputItemContainer::flags(const QString &columnKey) const
{
    return columnKey == zvvideo_column_name ? groupCheckFlags : Qt::NoItemFlags;
}
