/*
 * Supplies the shared behaviour of the nodes in the media list. A change is stored in the item
 * first and then reported to the model, but only while the item is listed, so a tree can be built
 * unseen and on another thread. Position and check state run through the parent item, which keeps
 * the order of its children and hears when one of them is checked. Profile and input edits have
 * defaults that change nothing, for kinds of items that do not support them. The cell helpers turn
 * a value and a Qt role into the answer that the derived items return for their columns.
 */
#include "model/zvvideomodelitem.h"

#include "framework/clockformat.h"
#include "framework/wkresourcemgr.h"
#include "model/itemtree.h"
#include "model/outputnameindex.h"
#include "model/zvmediaoutputitem.h"
#include "model/zvvideomodel.h"

using namespace Qt::StringLiterals;

namespace {

// Scales to 48 by 36 times the screen zoom, so 72 by 54 at 1.5, without keeping the proportions. A
// null image stays null, which decorationThumbnail relies on to tell that no small picture was
// set.
QImage decorationSized(const QImage &image)
{
    if (image.isNull())
        return {};
    constexpr QSize size(48, 36);
    const double zoom = WkResourceMgr::getZoomDPI();
    return image.scaled(int(size.width() * zoom), int(size.height() * zoom));
}

} // namespace

// The macro only marks the texts; translating happens at lookup, with the column key as source
// text. Each entry must therefore equal its key constant letter for letter, and the closing null
// pointer has to stay last.
const char *const ZvVideoModelItem::zvvideo_columnname_translate[] = {
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "Index"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "File Name"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "Resolution"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "Original Length"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "Duration"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "Profile"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "Status"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "Output Name"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "Estimated Size"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "File Path"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "Operation"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnName_String", "Type"),
    nullptr,
};

// The same texts in a second context, so that a tool tip can be translated differently from its
// header.
const char *const ZvVideoModelItem::zvvideo_columntooltip_translate[] = {
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "Index"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "File Name"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "Resolution"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "Original Length"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "Duration"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "Profile"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "Status"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "Output Name"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "Estimated Size"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "File Path"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "Operation"),
    QT_TRANSLATE_NOOP("ZvVideo_ColumnToolTip_String", "Type"),
    nullptr,
};

ZvVideoModelItem::ZvVideoModelItem(ZvVideoModel *model, QObject *parent) : QObject(parent), m_model(model) {}

bool ZvVideoModelItem::isDisableAudioCanPerformed(const QModelIndex &profile) const
{
    // An item without a model answers no.
    return m_model && m_model->isDisableAudioCanPerformed(profile);
}

bool ZvVideoModelItem::isRow() const
{
    // An input or a single output has a parent, yet the parent does not return it as a child row,
    // and that is what the comparison finds out.
    if (!m_listed || !m_parentItem || m_parentItem->item(index()) != this)
        return false;
    // A parent without a parent is the root, where the climb ends. Any other parent must be a row
    // itself, so nothing below a hidden container counts. The root is no row, having no parent.
    return !m_parentItem->parentItem() || m_parentItem->isRow();
}

int ZvVideoModelItem::index() const
{
    return m_parentItem ? m_parentItem->itemIndex(this) : -1;
}

void ZvVideoModelItem::setIndex(int row)
{
    if (m_parentItem)
        m_parentItem->setItemIndex(this, row);
}

void ZvVideoModelItem::setCheckState(Qt::CheckState state)
{
    // Besides saving a repaint, this ends the exchange when a parent answers a child's change by
    // setting states that are already in place.
    if (state == m_checkState)
        return;
    m_checkState = state;
    notifyCellChanged(zvvideo_column_name);
    if (m_parentItem)
        m_parentItem->onItemCheckStateChanged(this, state);
}

QImage ZvVideoModelItem::decorationThumbnail() const
{
    // The scaled copy of the large picture is made anew on each call and not kept, so a later
    // setThumbnail shows at once.
    return m_decorationThumbnail.isNull() ? decorationSized(m_thumbnail) : m_decorationThumbnail;
}

void ZvVideoModelItem::setDecorationThumbnail(const QImage &image)
{
    m_decorationThumbnail = decorationSized(image);
}

bool ZvVideoModelItem::checkProfileUsablity(const ZvProfileItem *, bool, bool, QString &)
{
    // True means no objection; callers such as applyProfile2All take false as a failure to report.
    return true;
}

bool ZvVideoModelItem::setProfileIndex(const QModelIndex &, const ZvProfileItem *, bool, bool, QString &)
{
    return true;
}

bool ZvVideoModelItem::updateInputData(const CIInput *, const ZvCropHelper *, const ZvWatermarkHelper *)
{
    return false;
}

bool ZvVideoModelItem::onPrevOutputItemChanged(ZvVideoModelItem *, const ZvProfileItem *, bool, bool, QString &)
{
    return true;
}

void ZvVideoModelItem::setPlayState(PlayState state)
{
    // Stores the new state in any case and repaints the name cell only when it differs from the
    // old one.
    if (std::exchange(m_playState, state) != state)
        notifyCellChanged(zvvideo_column_name);
}

bool ZvVideoModelItem::checkOutputFileNameUsablity(const ZvVideoModelItem *asker, const QString &fileName) const
{
    // An item that is not listed does not look at other rows, so every name passes until it enters
    // the list.
    const ZvMediaOutputItem *writer = m_listed ? m_model->outputNames().writerOf(fileName) : nullptr;
    if (!writer || writer == asker || !isWithin(writer, this))
        return true;
    // The writer may be the asker's own only output, which is no conflict. With two or more
    // outputs the names must differ, so an owner that asks about a name one of them writes gets
    // false.
    return writer->ownerItem() == asker && asker->outputCount(false) == 1;
}

void ZvVideoModelItem::modelBeginInsertRows(ZvVideoModelItem *parent, int first, int last)
{
    // Qt requires each begin call to be matched by its end call, with the change to the children
    // made in between. Both look at m_listed, so it must not change between the two.
    if (m_listed)
        m_model->beginInsertRows(m_model->itemIndex(parent), first, last);
}

void ZvVideoModelItem::modelEndInsertRows()
{
    if (m_listed)
        m_model->endInsertRows();
}

void ZvVideoModelItem::modelBeginRemoveRows(ZvVideoModelItem *parent, int first, int last)
{
    if (m_listed)
        m_model->beginRemoveRows(m_model->itemIndex(parent), first, last);
}

void ZvVideoModelItem::modelEndRemoveRows()
{
    if (m_listed)
        m_model->endRemoveRows();
}

void ZvVideoModelItem::notifyCellChanged(const char *columnKey)
{
    if (m_listed)
        m_model->itemDataChanged(this, columnKey);
}

void ZvVideoModelItem::notifyProfileChanged()
{
    for (const char *key : {zvvideo_column_profile, zvvideo_column_output, zvvideo_column_3dflags})
        notifyCellChanged(key);
}

QVariant ZvVideoModelItem::textCell(const QString &text, int role)
{
    // Qt expects the alignment as a plain number. Roles not handled here get an invalid value,
    // which leaves the view to its default.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return role == Qt::DisplayRole || role == Qt::ToolTipRole ? QVariant(text) : QVariant();
}

QVariant ZvVideoModelItem::lengthCell(double seconds, int role)
{
    // LengthRole gives the bare seconds, so a reader need not parse the clock text.
    return role == LengthRole ? QVariant(seconds) : textCell(clockText(seconds), role);
}

QVariant ZvVideoModelItem::resolutionCell(int width, int height, int role)
{
    // An unknown size leaves the cell blank instead of showing "0*0", while the alignment is still
    // answered. A known one reads like "1920*1080".
    if (role != Qt::TextAlignmentRole && (width == 0 || height == 0))
        return {};
    return textCell(u"%1*%2"_s.arg(width).arg(height), role);
}

QVariant ZvVideoModelItem::nameCell(int role) const
{
    if (role == Qt::DecorationRole)
        return decorationThumbnail();
    // The check state goes out as an int, the form in which setCheckCell takes it back.
    return role == Qt::CheckStateRole ? QVariant(int(checkState())) : textCell(name(), role);
}

bool ZvVideoModelItem::setCheckCell(const QString &columnKey, const QVariant &value, int role)
{
    if (columnKey != zvvideo_column_name || role != Qt::CheckStateRole)
        return false;
    // No notification is needed here, since setCheckState repaints the cell and tells the parent.
    setCheckState(static_cast<Qt::CheckState>(value.toInt()));
    return true;
}
