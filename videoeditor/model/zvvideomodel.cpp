/*
 * Shows a tree of items to Qt's views as rows below a hidden root, with columns picked at run time
 * by their keys. Each index carries a pointer to its item, so most calls turn the index into an
 * item, or into the root when it is invalid, and let the item answer for the column's key. Items
 * report changes back through itemChanged() and itemDataChanged(), which turn them into
 * dataChanged() signals. Default thumbnails come from the view on the model's own thread and from
 * copies made by beginLoad() on others.
 */
#include "model/zvvideomodel.h"

#include "framework/wkresourcemgr.h"
#include "mediabridge/qffdvdinfowrapper.h"
#include "model/itemtree.h"
#include "model/outputnameindex.h"
#include "model/zvvideomodelitemcontainer.h"
#include "profile/zvprofilemodel.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

constexpr int rowHeight = 40;

int thumbnailSlot(ZvVideoModel::Thumb kind, ZvVideoModel::ThumbSize size)
{
    // Each kind takes two neighbouring slots, the large picture first. Trim is kind 3, so its
    // small picture is in slot 7; the nine kinds fill slots 0 to 17.
    return 2 * int(kind) + int(size);
}

} // namespace

ZvVideoModel::ZvVideoModel(QObject *parent)
    : QAbstractItemModel(parent), m_outputNames(std::make_unique<OutputNameIndex>()),
      m_root(std::make_unique<ZvVideoModelItemContainer>(this))
{
    // Nothing above the root could list it, so it is marked here.
    m_root->setListed(true);
}

// Defined here, where the types held by the unique pointers are complete.
ZvVideoModel::~ZvVideoModel() = default;

void ZvVideoModel::setProfileModel(ZvProfileModel *profileModel)
{
    // Otherwise deletions in the former profile model would still reach this one. Null is allowed
    // and leaves the model without profiles.
    if (m_profileModel)
        m_profileModel->disconnect(this);
    m_profileModel = profileModel;
    if (profileModel)
        connect(profileModel, &ZvProfileModel::userprofileDelete, this, &ZvVideoModel::itemProfileDelete);
}

ZvProfileItem *ZvVideoModel::profileByIndex(const QModelIndex &profile) const
{
    return m_profileModel ? m_profileModel->profileByModelIndex(profile) : nullptr;
}

QModelIndex ZvVideoModel::index(int row, int column, const QModelIndex &parent) const
{
    // The row is not checked against the count here: item() gives null for a row that does not
    // exist, and the index is then invalid.
    ZvVideoModelItem *child = column >= 0 ? itemOrRoot(parent)->item(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex ZvVideoModel::parent(const QModelIndex &index) const
{
    // For a row of the first level the parent is the root, which itemIndex() turns into the
    // invalid index that Qt expects there.
    return itemIndex(itemOrRoot(index)->parentItem());
}

int ZvVideoModel::rowCount(const QModelIndex &parent) const
{
    return itemOrRoot(parent)->itemCount();
}

int ZvVideoModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
}

QVariant ZvVideoModel::data(const QModelIndex &index, int role) const
{
    const ZvVideoModelItem *item = itemByModelIndex(index);
    const char *key = columnKey(index.column());
    if (!item || !key)
        return {};
    if (role == Qt::SizeHintRole)
        return QSize(0, int(rowHeight * WkResourceMgr::getZoomDPI()));
    return item->data(QString::fromLatin1(key), role);
}

bool ZvVideoModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    ZvVideoModelItem *item = itemByModelIndex(index);
    const char *key = columnKey(index.column());
    return item && key && item->setData(QString::fromLatin1(key), value, role);
}

Qt::ItemFlags ZvVideoModel::flags(const QModelIndex &index) const
{
    const ZvVideoModelItem *item = itemByModelIndex(index);
    const char *key = columnKey(index.column());
    // The item can add flags to those of the base class but not take any away.
    return QAbstractItemModel::flags(index) | (item && key ? item->flags(QString::fromLatin1(key)) : Qt::NoItemFlags);
}

QVariant ZvVideoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const char *key = columnKey(section);
    if (orientation != Qt::Horizontal || !key)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The header view draws the name column's title itself, beside its check box.
        return section == keyColumn(ZvVideoModelItem::zvvideo_column_name) ? QString() : headerName(section);
    case Qt::ToolTipRole:
        // Titles and tooltips are translated from the same key and differ only in the translation
        // context.
        return QCoreApplication::translate(ZvVideoModelItem::zvvideo_columntooltip_context, key);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

void ZvVideoModel::setShownColumns(const char *const keys[])
{
    // The number and the meaning of the columns both change, so the views have to start over.
    beginResetModel();
    m_columns.clear();
    // The array has to end with a null pointer. A null array leaves no columns.
    for (; keys && *keys; ++keys)
        m_columns.append(*keys);
    endResetModel();
}

int ZvVideoModel::keyColumn(const char *key) const
{
    // Compares the text and not the pointers, so an equal key stored elsewhere is found too. The
    // -1 for a column that is not shown makes itemDataChanged() do nothing.
    const auto found = std::ranges::find_if(m_columns, [key](const char *shown) { return qstrcmp(shown, key) == 0; });
    return found == m_columns.end() ? -1 : int(found - m_columns.begin());
}

QString ZvVideoModel::headerName(int column) const
{
    const char *key = columnKey(column);
    return key ? QCoreApplication::translate(ZvVideoModelItem::zvvideo_columnname_context, key) : QString();
}

ZvVideoModelItem *ZvVideoModel::itemByModelIndex(const QModelIndex &index) const
{
    // The internal pointer of another model's index, such as a proxy's, would not be one of these
    // items, so such an index counts as none.
    return index.isValid() && index.model() == this ? static_cast<ZvVideoModelItem *>(index.internalPointer())
                                                    : nullptr;
}

QModelIndex ZvVideoModel::itemIndex(const ZvVideoModelItem *item, int column) const
{
    // The row is looked up at the time of the call, so the index is right only until rows move.
    // The root has no index of its own.
    return item && item != m_root.get() ? createIndex(item->index(), column, item) : QModelIndex();
}

ZvVideoModelItem *ZvVideoModel::itemOrRoot(const QModelIndex &index) const
{
    ZvVideoModelItem *item = itemByModelIndex(index);
    // Never null, which lets the callers use the result without a check.
    return item ? item : m_root.get();
}

QList<ZvVideoModelItem *> ZvVideoModel::itemsOf(const QList<QModelIndex> &indexes) const
{
    QList<ZvVideoModelItem *> items;
    for (const QModelIndex &index : indexes) {
        // Indexes that lead to no item are left out, and two cells of one row give the same item
        // twice.
        if (ZvVideoModelItem *item = itemByModelIndex(index))
            items.append(item);
    }
    return items;
}

bool ZvVideoModel::isItemValid(const ZvVideoModelItem *item) const
{
    // The pointer is compared with the rows in the tree and not followed, so it may belong to an
    // item that has already been deleted.
    return item && findRowBelow(m_root.get(), [item](const ZvVideoModelItem *row) { return row == item; });
}

bool ZvVideoModel::isItemFirstLevelItem(const QModelIndex &index) const
{
    return itemOrRoot(index)->parentItem() == m_root.get();
}

bool ZvVideoModel::isItemSecondLevelItem(const QModelIndex &index) const
{
    const ZvVideoModelItem *above = itemOrRoot(index)->parentItem();
    // The root has no parent, so an invalid index is stopped by the null check.
    return above && above->parentItem() == m_root.get();
}

bool ZvVideoModel::isItemFirstChild(const QModelIndex &index) const
{
    return itemOrRoot(index)->index() == 0;
}

bool ZvVideoModel::isItemLastChild(const QModelIndex &index) const
{
    const ZvVideoModelItem *item = itemOrRoot(index);
    return item->parentItem() && item->index() + 1 == item->parentItem()->itemCount();
}

void ZvVideoModel::itemDataChanged(ZvVideoModelItem *pItem, const char *szKey)
{
    itemDataChanged(pItem, keyColumn(szKey));
}

void ZvVideoModel::itemDataChanged(ZvVideoModelItem *pItem, int column)
{
    // The root is let through although it is not a row; its signal carries an invalid index.
    if (pItem && column >= 0 && (pItem == m_root.get() || pItem->isRow()))
        notifyModelIndexChanged(itemIndex(pItem, column));
}

void ZvVideoModel::itemChanged(ZvVideoModelItem *pItem)
{
    // One signal covers the whole row. Without columns the last one would be -1, so nothing is
    // sent.
    if (pItem && pItem->isRow() && !m_columns.isEmpty())
        emit dataChanged(itemIndex(pItem), itemIndex(pItem, columnCount() - 1));
}

bool ZvVideoModel::notifyModelIndexChanged(const QModelIndex &index)
{
    emit dataChanged(index, index);
    return true;
}

bool ZvVideoModel::notifyIndexEditDataChanged(const QModelIndex &index)
{
    emit editDataChanged(index);
    return true;
}

QImage ZvVideoModel::defaultThumbnail(Thumb kind, ThumbSize size) const
{
    // Loader threads must not call the view, so they get the copies. Before the first beginLoad()
    // they get a null image.
    if (QThread::currentThread() != thread())
        return m_loaderThumbnails.value(thumbnailSlot(kind, size));
    return m_view ? m_view->defaultThumbnail(kind, size) : QImage();
}

void ZvVideoModel::giveDefaultThumbnails(ZvVideoModelItem *item, Thumb kind) const
{
    item->setThumbnail(defaultThumbnail(kind, ThumbSize::Large));
    item->setDecorationThumbnail(defaultThumbnail(kind, ThumbSize::Small));
}

void ZvVideoModel::beginLoad()
{
    // Has to run on the model's thread and before the loaders start: on another thread
    // defaultThumbnail() would read from the very list being filled. The copies are renewed for
    // each load, so they follow the current view.
    m_loading = true;
    m_loaderThumbnails.resize(2 * ZvThumbnailSource::kindCount);
    for (int kind = 0; kind < ZvThumbnailSource::kindCount; ++kind) {
        for (const ThumbSize size : {ThumbSize::Large, ThumbSize::Small})
            m_loaderThumbnails[thumbnailSlot(Thumb(kind), size)] = defaultThumbnail(Thumb(kind), size);
    }
}

void ZvVideoModel::endLoad()
{
    m_loading = false;
    // Waiting requests are taken up from the event loop, after this call has returned and the
    // loading flag is cleared. The timer is tied to the model and does not fire once that is
    // destroyed.
    if (!m_addRequests.isEmpty())
        QTimer::singleShot(1ms, this, &ZvVideoModel::appendFilesImpl);
}
