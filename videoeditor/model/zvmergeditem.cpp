/*
 * Builds a row that converts several sources together. Copies of the sources' inputs become the
 * children, then the first output is set up and the copies are fitted to it. The output container
 * is not among childItems(); itemCount(), item() and itemIndex() add it after the last copy and
 * have to agree on that place. The later checks and watermark changes run over the copies, with
 * the first output as their target.
 */
#include "model/zvmergeditem.h"

#include "model/zvmediainputitem.h"
#include "model/zvmediaoutputitem.h"
#include "model/zvmediaoutputitemcontainer.h"

ZvMergedItem::ZvMergedItem(ZvVideoModel *model, QObject *parent) : ZvJoinedItem(model, parent) {}

bool ZvMergedItem::initFromItems(const QList<ZvVideoModelItem *> &items, const QModelIndex &profile)
{
    for (const ZvVideoModelItem *source : items) {
        // A joined source is flattened: its children are copied, not the item itself. A joined
        // item of two parts and a plain file give three children.
        if (const auto *joined = qobject_cast<const ZvJoinedItem *>(source)) {
            for (const ZvVideoModelItem *part : joined->childItems())
                appendCopyOf(part);
        } else {
            appendCopyOf(source);
        }
    }
    // Comes before the loop, which reads the finished output to refit the watermarks.
    outputContainer()->first()->init(profile, name());
    for (ZvMediaInputItem *copy : inputItems()) {
        copy->applyProfile3D(profile);
        copy->refitWatermark(*output(0, false));
    }
    // Counts the copies that succeeded, not the sources passed in.
    return childItems().size() > 1;
}

void ZvMergedItem::appendCopyOf(const ZvVideoModelItem *source)
{
    // The pointer is released only after a successful copy, so a failed one is destroyed here and
    // does not stay behind as a QObject child.
    auto copy = std::make_unique<ZvMediaInputItem>(model(), this);
    if (copy->copyFrom(source))
        appendItem(copy.release());
}

QList<ZvMediaInputItem *> ZvMergedItem::inputItems() const
{
    QList<ZvMediaInputItem *> copies;
    // The cast relies on the children being input items, as appendCopyOf() makes them.
    for (ZvVideoModelItem *child : childItems())
        copies.append(static_cast<ZvMediaInputItem *>(child));
    return copies;
}

bool ZvMergedItem::addOutput()
{
    outputContainer()->addOutput(int(childItems().size()));
    return true;
}

ZvVideoModelItem *ZvMergedItem::firstVideoChild(int &position) const
{
    const auto found = std::ranges::find_if(childItems(), &ZvVideoModelItem::hasVideoInput);
    if (found == childItems().end())
        return nullptr;
    position = int(found - childItems().begin());
    return *found;
}

bool ZvMergedItem::isAllAudioOnly() const
{
    return std::ranges::none_of(childItems(), &ZvVideoModelItem::hasVideoInput);
}

int ZvMergedItem::itemCount() const
{
    // With three copies and two outputs there are four rows, and item(3) is the container. With
    // one output there are three, and item(3) is null.
    return int(childItems().size()) + (outputContainer()->isShown() ? 1 : 0);
}

ZvVideoModelItem *ZvMergedItem::item(int row) const
{
    return row == childItems().size() && outputContainer()->isShown() ? outputContainer() : childItems().value(row);
}

int ZvMergedItem::itemIndex(const ZvVideoModelItem *child) const
{
    return child == outputContainer() ? int(childItems().size()) : ZvJoinedItem::itemIndex(child);
}

bool ZvMergedItem::checkProfileUsablity(const ZvProfileItem *profile, bool adjustAudioTrack, bool showMessage,
                                        QString &error)
{
    // Stops at the first copy that refuses, so the error is that copy's.
    return std::ranges::all_of(childItems(), [&](ZvVideoModelItem *copy) {
        return copy->checkProfileUsablity(profile, adjustAudioTrack, showMessage, error);
    });
}

void ZvMergedItem::onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark)
{
    const COOutput &target = *output(0, false);
    for (ZvMediaInputItem *copy : inputItems())
        copy->applyWatermark(source, watermark, target.width, target.height);
}

bool ZvMergedItem::isConvertExecutable(QString &error) const
{
    const ZvMediaOutputItem *target = outputContainer()->first();
    if (!target->profileIndex().isValid()) {
        error = tr("Output profile is empty.");
        return false;
    }
    return std::ranges::all_of(inputItems(),
                               [&](const ZvMediaInputItem *copy) { return copy->checkOutputUsablity(target, error); });
}
