/*
 * Keeps a copy of a whole source beside the segments cut from it. Initialising copies the source,
 * settles the item's name and the stem of the segment names, and prepares the first output;
 * whenever the children are rearranged, the segments are renumbered from that stem. The merge flag
 * decides whether this item's own output is checked before converting or the segments are left to
 * answer for theirs.
 */
#include "model/zvtrimitem.h"

#include "model/zvmediaoutputitem.h"
#include "model/zvmediaoutputitemcontainer.h"
#include "model/zvtrimmediaitem.h"
#include "model/zvvideomodel.h"

namespace {

/// A row of a disc is called after the disc too.
QString qualifiedName(const ZvVideoModelItem &item)
{
    // The nearest disc above wins. A row "Title 1" below a disc "Film" becomes "Film_Title 1".
    for (const ZvVideoModelItem *above = item.parentItem(); above; above = above->parentItem()) {
        if (above->itemType() == ZvVideoModelItem::Type_DVDItem || above->itemType() == ZvVideoModelItem::Type_BDItem)
            return above->name() + u'_' + item.name();
    }
    return item.name();
}

QList<ZvTrimMediaItem *> segmentsOf(const ZvTrimItem &trim)
{
    QList<ZvTrimMediaItem *> segments;
    for (ZvVideoModelItem *child : trim.childItems())
        segments.append(static_cast<ZvTrimMediaItem *>(child));
    return segments;
}

} // namespace

ZvTrimItem::ZvTrimItem(ZvVideoModel *model, QObject *parent)
    : ZvJoinedItem(model, parent), m_source(new ZvMediaInputItem(model, this))
{
    // The source knows this item as its parent but is not appended to it, so it does not count as
    // a segment.
    m_source->setParentItem(this);
}

bool ZvTrimItem::initFromItem(const ZvVideoModelItem *item, bool merge, const QModelIndex &profile)
{
    if (!m_source->copyFrom(item))
        return false;
    m_merge = merge;
    // The name has to be set before initOutput(), which names the output after it. The stem is
    // kept for renumberSegments().
    setName(model()->buildUsableTrimItemName(qualifiedName(*item), m_segmentStem));
    initOutput(profile);
    return true;
}

bool ZvTrimItem::initFromTrimItem(const ZvTrimItem *edited, bool merge, bool keepOutput, const QModelIndex &profile)
{
    if (!edited)
        return false;
    m_merge = merge;
    m_source->copyFrom(edited->m_source);
    // Name and stem are taken over and not built anew, so an edited item goes on numbering its
    // segments under the same stem.
    m_segmentStem = edited->m_segmentStem;
    setName(edited->name());
    if (keepOutput)
        outputContainer()->first()->copyFrom(edited->outputContainer()->first());
    else
        initOutput(profile);
    return true;
}

void ZvTrimItem::initOutput(const QModelIndex &profile)
{
    // The output is initialised first because refitting the watermark needs its record.
    outputContainer()->first()->init(profile, name());
    m_source->applyProfile3D(profile);
    m_source->refitWatermark(*outputContainer()->record(0, false));
}

CIInput *ZvTrimItem::sourceInput() const
{
    return m_source->input();
}

QList<ZvMediaInputItem *> ZvTrimItem::inputItems() const
{
    // The whole source comes first, then the segments in row order: three segments give four
    // inputs.
    QList<ZvMediaInputItem *> inputs{m_source};
    for (const ZvTrimMediaItem *segment : segmentsOf(*this))
        inputs.append(segment->inputItem());
    return inputs;
}

void ZvTrimItem::renumberSegments()
{
    const QList<ZvTrimMediaItem *> segments = segmentsOf(*this);

    // Segments trade names, so all give theirs up before any takes a new one.
    QList<ZvMediaOutputItem *> withdrawn;
    for (const ZvTrimMediaItem *segment : segments) {
        ZvMediaOutputItem *target = segment->outputContainer()->first();
        // Outputs with an edited name keep it, and unlisted ones are left alone. Only those
        // collected here are listed again below, so the outputs of a merging item's segments do
        // not become listed by renumbering. When two segments swap places, the one now first needs
        // "Segment 1" while the other still holds it.
        if (target->isListed() && !target->isNameEdited()) {
            target->setListed(false);
            withdrawn.append(target);
        }
    }

    int number = 0;
    for (ZvTrimMediaItem *segment : segments) {
        const QString segmentName = tr("%1-Segment %2").arg(m_segmentStem, QString::number(++number));
        segment->setName(segmentName);
        segment->updateOutputBaseName(segmentName);
    }

    for (ZvMediaOutputItem *target : withdrawn) {
        target->setListed(true);
        model()->itemChanged(target);
    }
    for (ZvTrimMediaItem *segment : segments)
        model()->itemChanged(segment);
    model()->itemChanged(this);
}

bool ZvTrimItem::checkProfileUsablity(const ZvProfileItem *profile, bool adjustAudioTrack, bool showMessage,
                                      QString &error)
{
    // Only the first segment is asked. Without merging, or without a segment, the answer is false
    // and the error stays untouched.
    return m_merge && item(0) && item(0)->checkProfileUsablity(profile, adjustAudioTrack, showMessage, error);
}

void ZvTrimItem::onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark)
{
    const COOutput &target = *outputContainer()->record(0, false);
    // The source is not a child, so it is marked here and the base class is left to do the rest.
    m_source->applyWatermark(source, watermark, target.width, target.height);
    ZvJoinedItem::onApplyWatermark2All(source, watermark);
}

bool ZvTrimItem::isConvertExecutable(QString &error) const
{
    // Without merging, this item's output is not used, so its profile does not matter.
    if (!m_merge)
        return true;
    if (profileIndex().isValid())
        return m_source->checkOutputUsablity(outputContainer()->first(), error);
    error = tr("Output profile is empty.");
    return false;
}
