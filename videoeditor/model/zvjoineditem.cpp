/*
 * Makes one conversion out of a row with several children. While joinsChildren() holds, the child
 * inputs are handed over in order and m_outputs supplies the profile, the output records and most
 * cells. Otherwise the row acts as a plain group, and the calls about outputs answer with nothing,
 * zero or a success that changes nothing. Each method asks joinsChildren() anew, so the mode is
 * not stored here.
 */
#include "model/zvjoineditem.h"

#include "framework/clockformat.h"
#include "model/zvmediainputitem.h"
#include "model/zvmediaoutputitem.h"
#include "model/zvmediaoutputitemcontainer.h"

ZvJoinedItem::ZvJoinedItem(ZvVideoModel *model, QObject *parent)
    : ZvVideoModelItemContainer(model, parent), m_outputs(new ZvMediaOutputItemContainer(this))
{}

void ZvJoinedItem::setListed(bool listed)
{
    ZvVideoModelItemContainer::setListed(listed);
    // The output rows exist in both modes but are listed only while they are in use.
    m_outputs->setListed(listed && joinsChildren());
}

void ZvJoinedItem::onItemCheckStateChanged(ZvVideoModelItem *child, Qt::CheckState state)
{
    // A report from the outputs sets the item's own state; one from a child goes to the base
    // class.
    if (child == m_outputs)
        setCheckState(state);
    else
        ZvVideoModelItemContainer::onItemCheckStateChanged(child, state);
}

void ZvJoinedItem::setCheckState(Qt::CheckState state)
{
    if (!joinsChildren()) {
        ZvVideoModelItemContainer::setCheckState(state);
    } else if (state != checkState()) {
        // A partial state comes from outputs that differ, so it is recorded here without being
        // forced on them.
        if (state != Qt::PartiallyChecked)
            m_outputs->setCheckState(state);
        ZvVideoModelItem::setCheckState(state); // NOLINT(bugprone-parent-virtual-call): the children stay as they are
    }
}

QModelIndex ZvJoinedItem::profileIndex() const
{
    return joinsChildren() ? m_outputs->ownerProfileIndex() : QModelIndex();
}

bool ZvJoinedItem::setProfileIndex(const QModelIndex &profile, const ZvProfileItem *settings, bool skipInputCheck,
                                   bool quiet, QString &error)
{
    // A plain group has no profile to set, which counts as success and not as a refusal.
    if (!joinsChildren())
        return true;
    ZvMediaOutputItem *target = m_outputs->single();
    if (!target || !target->setProfileIndex(profile, settings, skipInputCheck, quiet, error))
        return false;
    // The inputs follow only once the output has accepted the profile, so a refusal leaves their
    // 3D settings alone.
    for (ZvMediaInputItem *source : inputItems())
        source->applyProfile3D(profile, settings);
    notifyProfileChanged();
    return true;
}

bool ZvJoinedItem::onPrevOutputItemChanged(ZvVideoModelItem *output, const ZvProfileItem *profile,
                                           bool adjustAudioTrack, bool quiet, QString &error)
{
    // All must agree before any watermark is fitted to a frame that may never come.
    const auto accepts = [&](ZvVideoModelItem *child) {
        // The flags have opposite senses: quiet here means no message there. The check stops at
        // the first child that refuses, so later children cannot overwrite its error.
        return child->checkProfileUsablity(profile, adjustAudioTrack, !quiet, error);
    };
    if (!joinsChildren() || !output || !profile || !std::ranges::all_of(childItems(), accepts))
        return false;
    for (ZvMediaInputItem *source : inputItems())
        source->refitWatermark(*profile);
    return true;
}

bool ZvJoinedItem::updateInputData(const CIInput *source, const ZvCropHelper *crop, const ZvWatermarkHelper *watermark)
{
    // The kinds must equal 3D exactly. An edit that holds 3D and a crop is refused whole, not
    // applied in part.
    if (!joinsChildren() || !source || source->editKinds != EditKind_3D)
        return false;
    for (ZvMediaInputItem *target : inputItems())
        target->updateInputData(source, crop, watermark);
    notifyCellChanged(zvvideo_column_3dflags);
    return true;
}

int ZvJoinedItem::inputList(CIInput *out, int max) const
{
    // The count is returned even when nothing is copied, so a caller can ask for it with a null
    // buffer. Copying is all or nothing: three children and a max of 2 write no record and still
    // answer 3.
    const int count = joinsChildren() ? int(childItems().size()) : 0;
    if (out && max >= count) {
        for (int i = 0; i < count; ++i)
            out[i] = *childItems()[i]->input();
    }
    return count;
}

int ZvJoinedItem::outputCount(bool checkedOnly) const
{
    return joinsChildren() ? m_outputs->countOutputs(checkedOnly) : 0;
}

COOutput *ZvJoinedItem::output(int n, bool checkedOnly) const
{
    return joinsChildren() ? m_outputs->record(n, checkedOnly) : nullptr;
}

int ZvJoinedItem::getKeepOriginalFrameRateValue() const
{
    // The first child speaks for the joined result; 0 means that there is none to ask.
    return joinsChildren() && !childItems().isEmpty() ? childItems().first()->getKeepOriginalFrameRateValue() : 0;
}

QVariant ZvJoinedItem::data(const QString &columnKey, int role) const
{
    if (columnKey == zvvideo_column_name)
        return nameCell(role);
    if (!joinsChildren())
        return {};
    // Both lengths are summed over the children and must be handled here, before the remaining
    // columns go to the outputs.
    if (columnKey == zvvideo_column_trimmed_length)
        return lengthCell(calcConvertTime(), role);
    if (columnKey != zvvideo_column_duration)
        return m_outputs->ownerData(columnKey, role);

    // Counts full durations and ignores trims. A 60 s child and a 90 s child trimmed to 10 s show
    // 150 s here, but 70 s as the trimmed length.
    double seconds = 0;
    for (const ZvVideoModelItem *child : childItems())
        seconds += child->input()->mediaInfo.duration;
    return textCell(clockText(seconds), role);
}

bool ZvJoinedItem::setData(const QString &columnKey, const QVariant &value, int role)
{
    // The check box is tried first, in both modes; only an edit it does not take reaches the
    // outputs.
    return setCheckCell(columnKey, value, role) || (joinsChildren() && m_outputs->setOwnerData(columnKey, value, role));
}

Qt::ItemFlags ZvJoinedItem::flags(const QString &columnKey) const
{
    if (columnKey == zvvideo_column_name)
        return joinsChildren() ? Qt::ItemIsUserCheckable : groupCheckFlags;
    return joinsChildren() ? m_outputs->ownerFlags(columnKey) : Qt::NoItemFlags;
}

bool ZvJoinedItem::isContainDVDItem() const
{
    // One DVD source among the inputs is enough.
    return std::ranges::any_of(inputItems(), &ZvMediaInputItem::isDVDSource);
}

bool ZvJoinedItem::isContainBDItem() const
{
    return std::ranges::any_of(inputItems(), &ZvMediaInputItem::isBDSource);
}

bool ZvJoinedItem::prepareConvert(const QString &outputFolder, QWidget *parent)
{
    // A plain group has no output to prepare and must not hold up the conversion.
    return !joinsChildren() || m_outputs->prepareSingleOutput(outputFolder, parent);
}

double ZvJoinedItem::calcConvertTime() const
{
    double seconds = 0;
    for (const ZvVideoModelItem *child : childItems())
        seconds += convertedLength(*child->input());
    return joinsChildren() ? seconds : 0;
}
