// Settings that go to every row, and the edits that a row allows.

#include "model/zvvideomodel.h"

#include "model/itemtree.h"
#include "model/zvmediainputitem.h"
#include "model/zvmediaoutputitem.h"
#include "model/zvmergeditem.h"
#include "model/zvtrimitem.h"
#include "preview/zvfilecannotconvertdlg.h"
#include "profile/zvprofilemodel.h"

namespace {

using Item = ZvVideoModelItem;

/// Seconds; anything up to this cannot be cut any further.
constexpr double shortestClip = 1;

/// The item's own record, or that of a trim item's whole source.
CIInput *wholeInput(const Item *item)
{
    const auto *trim = qobject_cast<const ZvTrimItem *>(item);
    return trim ? trim->sourceInput() : item->input();
}

/// The record that tells how the item's picture is edited; null when the item has no picture.
const CIInput *sourcePicture(const Item *item)
{
    // The first source speaks for the whole merged item, unless all of its sources are audio only.
    if (const auto *merged = qobject_cast<const ZvMergedItem *>(item))
        return merged->isAllAudioOnly() ? nullptr : merged->item(0)->input();
    const CIInput *input = wholeInput(item);
    return input && input->mediaInfo.hasVideo ? input : nullptr;
}

/// The same, for an item whose first output gets a picture; null otherwise.
const CIInput *pictureInput(const Item *item)
{
    // Unchecked outputs count here, so unchecking an output does not change which edits are
    // offered.
    const COOutput *target = item ? item->output(0, false) : nullptr;
    return target && !target->audioOnly ? sourcePicture(item) : nullptr;
}

/// The row of an output has no name of its own.
QString reportedName(const Item *item)
{
    const auto *output = qobject_cast<const ZvMediaOutputItem *>(item);
    return output ? output->ownerItem()->name() : item->name();
}

} // namespace

// Gives the profile to every other row with a single output and reports the rows that refuse it in
// one dialog at the end.
void ZvVideoModel::applyProfile2All(const QModelIndex &profile, ZvVideoModelItem *item, QWidget *parent)
{
    const ZvProfileItem *stored = profileByIndex(profile);
    if (!stored)
        return;
    // Works on a copy, so that adjusting it to the output of the given item leaves the stored
    // profile as it is. If that item has no single output or no input, the stored values are used
    // unchanged.
    ZvProfileItem settings(stored, nullptr);
    CIInput *input = nullptr;
    COOutput *output = nullptr;
    if (getProfileRelatedInputOutput(item, input, output))
        settings.adjustByOutput(input, output);

    QStringList names;
    QStringList reasons;
    forEachRowBelow(m_root.get(), [&](Item *row) {
        // Several outputs are rows themselves, and take the profile there.
        QString error;
        // setProfileIndex does its work inside this condition, and only for rows that pass the
        // first two tests. It is told to be quiet, since a refusal goes on the list instead of
        // into a message of its own.
        if (row == item || row->outputCount(false) != 1 || row->setProfileIndex(profile, &settings, false, true, error))
            return;
        names.append(reportedName(row));
        reasons.append(error);
    });
    if (names.isEmpty())
        return;

    ZvFileCannotConvertDlg dialog(parent);
    dialog.setWindowTitle(tr("Profile"));
    dialog.setInfoText(tr("Failed to set profile for the following file(s):"));
    dialog.setFileList(names, reasons);
    dialog.exec();
}

void ZvVideoModel::itemProfileDelete(const QModelIndex &idxItemProfile)
{
    // Profiles are compared by their ID, not by index, and a row without a profile never matches.
    const auto isDeleted = [&](const QModelIndex &used) {
        return used.isValid() && ZvProfileModel::profileIDOf(used) == ZvProfileModel::profileIDOf(idxItemProfile);
    };
    // Rows are only collected during the walk and changed afterwards. The guarded pointers turn
    // null if setting one row's profile deletes another, and the loop below skips those.
    QList<QPointer<Item>> orphans;
    const auto collectOrphan = [&](Item *row) {
        if (isDeleted(row->profileIndex()))
            orphans.append(row);
    };
    forEachRowBelow(m_root.get(), collectOrphan);
    // The hidden Blu-ray view is not below the root, but it can come back through changeLoadBDMode
    // and must not return with a deleted profile.
    if (m_bd.hidden)
        forEachRowBelow(m_bd.hidden.get(), collectOrphan);
    // This profile is used when the other view is loaded later.
    if (isDeleted(m_bd.profile))
        m_bd.profile = m_profileModel->defaultIndex();

    for (const QPointer<Item> &row : std::as_const(orphans)) {
        if (QString ignored; row)
            row->setProfileIndex(m_profileModel->defaultIndex(), nullptr, false, false, ignored);
    }
}

void ZvVideoModel::applyEffect2All(const CIInput *input, bool applyVolume)
{
    if (!input)
        return;
    forEachRowBelow(m_root.get(), [&](const Item *row) {
        CIInput *record = wholeInput(row);
        // The source record itself is skipped, as are rows without a record.
        if (!record || record == input)
            return;
        // Only a top-level row with a selected audio track takes the volume.
        const bool takesVolume = applyVolume && row->parentItem() == m_root.get() && record->audioTrack != noTrack;
        // The volume is worked out before the effect is overwritten, because copying the effect
        // replaces the volume too. With a source volume of 150 and a row at 100 that does not take
        // it, the copy sets 150 and the last line puts 100 back. A row without a picture keeps its
        // effect and gets at most the volume.
        const int volume = takesVolume ? input->effect.volume : record->effect.volume;
        if (record->mediaInfo.hasVideo)
            record->effect = input->effect;
        record->effect.volume = volume;
    });
}

void ZvVideoModel::applyWatermark2All(const CIInput *input, const ZvWatermarkHelper *watermark)
{
    if (input && watermark)
        m_root->onApplyWatermark2All(input, watermark);
}

bool ZvVideoModel::getProfileRelatedInputOutput(const ZvVideoModelItem *item, CIInput *&input, COOutput *&output) const
{
    // Neither pointer is written on this return, so callers set them to null beforehand.
    if (!item || item->outputCount(false) != 1)
        return false;
    // A joined item is represented by its first source. If there is none, the result is false
    // although the output has been set.
    const Item *source = qobject_cast<const ZvJoinedItem *>(item) ? item->item(0) : item;
    output = item->output(0, false);
    input = source ? source->input() : nullptr;
    return input != nullptr;
}

bool ZvVideoModel::isVideoEditCanPerformed(const ZvVideoModelItem *item) const
{
    return item && item->hasVideoInput();
}

bool ZvVideoModel::isAudioEditCanPerformed(const ZvVideoModelItem *item) const
{
    // What counts is the selected track: a file with sound but no track chosen cannot be edited.
    return item && item->input() && item->input()->audioTrack != noTrack;
}

bool ZvVideoModel::is3DEditCanPerformed(const ZvVideoModelItem *item) const
{
    return pictureInput(item) != nullptr;
}

bool ZvVideoModel::isTrimCanPerformed(const QModelIndex &index) const
{
    const Item *item = itemByModelIndex(index);
    if (!item || item->itemType() == Item::Type_MediaInput)
        return false;
    // The length must be above the limit: a clip of exactly 1 second is refused, one of 1.5
    // seconds is allowed. Without a record only a trim item passes.
    return item->input() ? item->input()->mediaInfo.duration > shortestClip : item->itemType() == Item::Type_TrimItem;
}

bool ZvVideoModel::isDisableAudioCanPerformed(const QModelIndex &profile) const
{
    const ZvProfileItem *stored = profileByIndex(profile);
    return stored && !isPspFormat(stored->settings.extension, stored->settings.formatName);
}

// When the result is false, the two flags are left untouched. An output that is audio only reports
// neither a picture nor 3D, whatever its source holds.
bool ZvVideoModel::isOutputItem(const QModelIndex &index, bool &hasVideo, bool &is3D) const
{
    const Item *item = itemByModelIndex(index);
    if (!item || !item->output(0, false))
        return false;
    // The row of one of several outputs has no input of its own: the picture is its item's.
    const auto *output = qobject_cast<const ZvMediaOutputItem *>(item);
    const CIInput *picture = nullptr;
    if (!item->output(0, false)->audioOnly)
        picture = sourcePicture(output ? output->ownerItem() : item);
    hasVideo = picture != nullptr;
    is3D = picture && picture->output3DMode() != Mode3D::Off;
    return true;
}
