/*
 * Represents one segment: a copy of an input narrowed to a span of time. The initialisers copy the
 * input first, then set up the output, and last fit watermark and 3D settings to the output that
 * the segment goes into. After that, hasOwnOutputs() steers nearly every call: either ZvMediaItem
 * answers as for an ordinary row, or the segment behaves as a row without outputs. The answer is
 * read from the trim item each time, so that item has to be initialised before its segments.
 */
#include "model/zvtrimmediaitem.h"

#include "model/naming.h"
#include "model/zvmediaoutputitem.h"
#include "model/zvmediaoutputitemcontainer.h"
#include "model/zvtrimitem.h"

ZvTrimMediaItem::ZvTrimMediaItem(ZvVideoModel *model, QObject *parent)
    : ZvMediaItem(model, parent), m_trimItem(qobject_cast<ZvTrimItem *>(parent))
{}

bool ZvTrimMediaItem::initFromItem(const ZvVideoModelItem *item, double start, double end, const QModelIndex &profile)
{
    if (!copySpan(item, start, end))
        return false;
    // The base name comes from the copied input, so the span has to be copied first.
    initOutput(profile, buildOutputBaseName(inputItem()->sourcePath()));
    adaptToOutput();
    return true;
}

bool ZvTrimMediaItem::initFromTrimItem(const ZvTrimItem *trim, double start, double end, const QModelIndex &profile)
{
    if (!trim || !copySpan(trim->sourceItem(), start, end))
        return false;
    outputContainer()->first()->init(profile, buildOutputBaseName(inputItem()->sourcePath()));
    adaptToOutput();
    return true;
}

bool ZvTrimMediaItem::initFromPiece(const ZvTrimMediaItem *old, double start, double end, bool keepOutput,
                                    const QModelIndex &profile)
{
    // A new output means starting over, with the old piece as the source. A kept output needs no
    // refitting, since input and output are copied from the same piece.
    if (!keepOutput)
        return initFromItem(old, start, end, profile);
    return copySpan(old, start, end) && outputContainer()->first()->copyFrom(old->outputContainer()->first());
}

bool ZvTrimMediaItem::copySpan(const ZvVideoModelItem *source, double start, double end)
{
    if (!inputItem()->copyFrom(source))
        return false;
    // Overwrites the span copied from the source. Both times count from the start of the whole
    // source, even when an older piece is cut: splitting a piece of 10 to 40 at 25 gives its
    // second half trimStart 25 and trimLength 15. The end must not lie before the start, or the
    // length turns negative.
    input()->trimStart = start;
    input()->trimLength = end - start;
    return true;
}

/// The input was copied from a row with another output. A merging item may have kept its output,
/// and with it 3D settings other than those of the profile that the segment was given.
void ZvTrimMediaItem::adaptToOutput()
{
    if (const COOutput *target = convertedOutput())
        inputItem()->refitWatermark(*target);
    if (m_trimItem && m_trimItem->mergeIntoOneFile()) {
        // The trim item's source carries the 3D settings that all its segments share when they end
        // up in one file.
        const AVVideo3D &shared = m_trimItem->sourceInput()->video3D;
        inputItem()->set3D(shared.mode, shared.depth, shared.switchLeftRight);
    }
}

/// The output that the segment goes into: its own or its trim item's.
const COOutput *ZvTrimMediaItem::convertedOutput() const
{
    // Null only when there is no trim item; the callers then leave the input as it is.
    const ZvVideoModelItem *owner = hasOwnOutputs() ? static_cast<const ZvVideoModelItem *>(this) : m_trimItem;
    return owner ? owner->output(0, false) : nullptr;
}

QString ZvTrimMediaItem::buildOutputBaseName(const QString &path)
{
    return sourceBaseName(path);
}

bool ZvTrimMediaItem::updateOutputBaseName(const QString &name)
{
    return outputContainer()->first()->updateOutputBaseName(name);
}

bool ZvTrimMediaItem::hasOwnOutputs() const
{
    return m_trimItem && !m_trimItem->mergeIntoOneFile();
}

void ZvTrimMediaItem::setListed(bool listed)
{
    ZvVideoModelItem::setListed(listed); // NOLINT(bugprone-parent-virtual-call): unused outputs claim no name
    // The row can be listed while its outputs are not, which is the case for every listed segment
    // of a merging item.
    outputContainer()->setListed(listed && hasOwnOutputs());
}

QModelIndex ZvTrimMediaItem::profileIndex() const
{
    return hasOwnOutputs() ? ZvMediaItem::profileIndex() : QModelIndex();
}

bool ZvTrimMediaItem::setProfileIndex(const QModelIndex &profile, const ZvProfileItem *settings, bool skipInputCheck,
                                      bool quiet, QString &error)
{
    if (hasOwnOutputs())
        return ZvMediaItem::setProfileIndex(profile, settings, skipInputCheck, quiet, error);
    // The shared output has its own profile, so the segment takes over just the 3D settings. This
    // always succeeds and leaves the error untouched.
    inputItem()->applyProfile3D(profile, settings);
    return true;
}

void ZvTrimMediaItem::onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark)
{
    if (const COOutput *target = convertedOutput())
        inputItem()->applyWatermark(source, watermark, target->width, target->height);
}

int ZvTrimMediaItem::outputCount(bool checkedOnly) const
{
    // Has to agree with output(): while merging, the count is 0 and every record is null, so the
    // one shared output is not counted again for each segment.
    return hasOwnOutputs() ? ZvMediaItem::outputCount(checkedOnly) : 0;
}

COOutput *ZvTrimMediaItem::output(int n, bool checkedOnly) const
{
    return hasOwnOutputs() ? ZvMediaItem::output(n, checkedOnly) : nullptr;
}

QVariant ZvTrimMediaItem::data(const QString &columnKey, int role) const
{
    if (!m_trimItem)
        return {};
    // While merging, the cells come from the input, and setData() accepts nothing but the check
    // box.
    return hasOwnOutputs() ? ZvMediaItem::data(columnKey, role) : inputItem()->data(columnKey, role);
}

bool ZvTrimMediaItem::setData(const QString &columnKey, const QVariant &value, int role)
{
    if (!m_trimItem)
        return false;
    return hasOwnOutputs() ? ZvMediaItem::setData(columnKey, value, role) : setCheckCell(columnKey, value, role);
}

Qt::ItemFlags ZvTrimMediaItem::flags(const QString &columnKey) const
{
    return hasOwnOutputs() ? ZvMediaItem::flags(columnKey) : Qt::NoItemFlags;
}

bool ZvTrimMediaItem::isConvertExecutable(QString &error) const
{
    // A merging segment has nothing to check, as its trim item checks the shared output.
    return !hasOwnOutputs() || ZvMediaItem::isConvertExecutable(error);
}

bool ZvTrimMediaItem::prepareConvert(const QString &outputFolder, QWidget *parent)
{
    return !hasOwnOutputs() || ZvMediaItem::prepareConvert(outputFolder, parent);
}
