/*
 * Joins one input item and a container of outputs into a single row of the list, and passes calls
 * to whichever of them holds the data. Profile changes go to the output first, which checks them
 * against the input through its owner, and reach the input's 3D settings only once accepted. Cells
 * are answered by the input where it has a value and otherwise by the container. The container
 * itself appears as a child row only while it is shown.
 */
#include "model/zvmediaitem.h"

#include "model/zvmediaoutputitem.h"
#include "model/zvmediaoutputitemcontainer.h"

ZvMediaItem::ZvMediaItem(ZvVideoModel *model, QObject *parent)
    : ZvVideoModelItem(model, parent), m_input(new ZvMediaInputItem(model, this)),
      m_outputs(new ZvMediaOutputItemContainer(this))
{
    // The QObject parent set above governs lifetime only. This second link is what the input
    // follows to reach the row's outputs, as setAudioTrack does when it compares channel counts.
    m_input->setParentItem(this);
}

void ZvMediaItem::initOutput(const QModelIndex &profile, const QString &baseName)
{
    m_outputs->first()->init(profile, baseName);
    m_input->applyProfile3D(profile);
}

bool ZvMediaItem::addOutput()
{
    m_outputs->addOutput(0);
    return true;
}

void ZvMediaItem::setListed(bool listed)
{
    ZvVideoModelItem::setListed(listed);
    // The outputs must hear of this as well, since they hold a claim on their file names only
    // while listed.
    m_outputs->setListed(listed);
}

int ZvMediaItem::itemCount() const
{
    return m_outputs->isShown() ? 1 : 0;
}

ZvVideoModelItem *ZvMediaItem::item(int row) const
{
    return row == 0 && m_outputs->isShown() ? m_outputs : nullptr;
}

int ZvMediaItem::itemIndex(const ZvVideoModelItem *child) const
{
    return child == m_outputs ? 0 : -1;
}

void ZvMediaItem::setCheckState(Qt::CheckState state)
{
    // onItemCheckStateChanged leads back here, so an unchanged state has to stop the round.
    if (state == checkState())
        return;
    // A partial state sums up outputs that differ; pushing it down would wipe out their separate
    // states.
    if (state != Qt::PartiallyChecked)
        m_outputs->setCheckState(state);
    ZvVideoModelItem::setCheckState(state);
}

void ZvMediaItem::saveSnapshotPicture(const QImage &image, bool asThumbnail)
{
    m_input->saveSnapshotPicture(image, asThumbnail);
    if (asThumbnail)
        notifyCellChanged(zvvideo_column_name);
}

bool ZvMediaItem::checkProfileUsablity(const ZvProfileItem *profile, bool adjustAudioTrack, bool showMessage,
                                       QString &error)
{
    return m_input->checkProfileUsablity(profile, adjustAudioTrack, showMessage, error);
}

bool ZvMediaItem::onPrevOutputItemChanged(ZvVideoModelItem *output, const ZvProfileItem *profile, bool adjustAudioTrack,
                                          bool quiet, QString &error)
{
    return m_input->onPrevOutputItemChanged(output, profile, adjustAudioTrack, quiet, error);
}

bool ZvMediaItem::updateInputData(const CIInput *source, const ZvCropHelper *crop, const ZvWatermarkHelper *watermark)
{
    if (!m_input->updateInputData(source, crop, watermark))
        return false;
    if (source->editKinds & EditKind_3D)
        notifyCellChanged(zvvideo_column_3dflags);
    return true;
}

void ZvMediaItem::onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark)
{
    // The watermark is placed for the frame of the first output, whether or not it is checked.
    if (const COOutput *target = output(0, false))
        m_input->applyWatermark(source, watermark, target->width, target->height);
}

QModelIndex ZvMediaItem::profileIndex() const
{
    return m_outputs->ownerProfileIndex();
}

bool ZvMediaItem::setProfileIndex(const QModelIndex &profile, const ZvProfileItem *settings, bool skipInputCheck,
                                  bool quiet, QString &error)
{
    // Without a single output to address, the call fails and error stays as it was.
    ZvMediaOutputItem *target = m_outputs->single();
    if (!target || !target->setProfileIndex(profile, settings, skipInputCheck, quiet, error))
        return false;
    // Comes after the output's consent, so that a refused profile leaves the input's 3D settings
    // alone.
    m_input->applyProfile3D(profile, settings);
    notifyProfileChanged();
    return true;
}

int ZvMediaItem::outputCount(bool checkedOnly) const
{
    return m_outputs->countOutputs(checkedOnly);
}

COOutput *ZvMediaItem::output(int n, bool checkedOnly) const
{
    return m_outputs->record(n, checkedOnly);
}

bool ZvMediaItem::isConvertExecutable(QString &error) const
{
    // Only the first output is examined. A missing profile is reported before the tracks are
    // compared, because there are no demands to compare them with yet.
    if (m_outputs->first()->profileIndex().isValid())
        return m_input->checkOutputUsablity(m_outputs->first(), error);
    error = tr("Output profile is empty.");
    return false;
}

bool ZvMediaItem::prepareConvert(const QString &outputFolder, QWidget *parent)
{
    return m_outputs->prepareSingleOutput(outputFolder, parent);
}

QVariant ZvMediaItem::data(const QString &columnKey, int role) const
{
    if (columnKey == zvvideo_column_name && role == Qt::CheckStateRole)
        return nameCell(role);
    const QVariant sourceCell = m_input->data(columnKey, role);
    // Validity decides, not content: an empty string from the input is still a valid QVariant and
    // keeps the container from being asked.
    return sourceCell.isValid() ? sourceCell : m_outputs->ownerData(columnKey, role);
}

bool ZvMediaItem::setData(const QString &columnKey, const QVariant &value, int role)
{
    return setCheckCell(columnKey, value, role) || m_outputs->setOwnerData(columnKey, value, role);
}

Qt::ItemFlags ZvMediaItem::flags(const QString &columnKey) const
{
    return columnKey == zvvideo_column_name ? Qt::ItemIsUserCheckable : m_outputs->ownerFlags(columnKey);
}
