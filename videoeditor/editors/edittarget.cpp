/*
 * Finds the source item and the output record that an edit works on. An item without an input that
 * joins its children borrows one child as source, and a child without an output of its own uses
 * that of its joining parent.
 */
#include "editors/edittarget.h"

#include "editors/editstate.h"
#include "model/zvmergeditem.h"
#include "model/zvtrimitem.h"

namespace {

bool joinsItsChildren(const ZvVideoModelItem *item)
{
    // A null item, such as the parent of a top item, fails both casts and gives false.
    const auto *trim = qobject_cast<const ZvTrimItem *>(item);
    return trim ? trim->mergeIntoOneFile() : qobject_cast<const ZvMergedItem *>(item) != nullptr;
}

int shownChild(const ZvVideoModelItem &item, int wanted)
{
    // An index in range is kept; otherwise a merged item may move the position from 0 to its first
    // video child.
    if (wanted >= 0 && wanted < item.itemCount())
        return wanted;
    int position = 0;
    if (const auto *merged = qobject_cast<const ZvMergedItem *>(&item))
        merged->firstVideoChild(position);
    return position;
}

const COOutput *outputOf(const ZvVideoModelItem &item)
{
    if (item.outputCount(false) > 0)
        return item.output(0, false);
    return joinsItsChildren(item.parentItem()) ? item.parentItem()->output(0, false) : nullptr;
}

} // namespace

std::optional<EditTarget> getEditTarget(const ZvVideoModelItem &item, int childIndex)
{
    EditTarget target{&item, outputOf(item)};
    if (!item.input() && joinsItsChildren(&item)) {
        target.childIndex = shownChild(item, childIndex);
        target.source = item.item(target.childIndex);
    }
    if (!EditState::canHold(target.source) || !target.output)
        return std::nullopt;
    return target;
}
