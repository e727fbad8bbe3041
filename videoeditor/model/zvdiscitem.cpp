/*
 * Limits a group row to one live column, the name with its check box, and gives a disc's media
 * rows their source and output name.
 */
#include "model/zvdiscitem.h"

QVariant ZvGroupItem::data(const QString &columnKey, int role) const
{
    return columnKey == zvvideo_column_name && role != Qt::TextAlignmentRole ? nameCell(role) : QVariant();
}

bool ZvGroupItem::setData(const QString &columnKey, const QVariant &value, int role)
{
    return setCheckCell(columnKey, value, role);
}

Qt::ItemFlags ZvGroupItem::flags(const QString &columnKey) const
{
    return columnKey == zvvideo_column_name ? groupCheckFlags : Qt::NoItemFlags;
}

QVariant ZvDiscItem::data(const QString &columnKey, int role) const
{
    // Only the tool tip differs from a plain group: it shows the root folder.
    return columnKey == zvvideo_column_name && role == Qt::ToolTipRole ? discPath : ZvGroupItem::data(columnKey, role);
}

bool ZvDiscMediaItem::initFromMediaInfo(const QString &namePrefix, const QString &sourcePath,
                                        const QModelIndex &profile, const AVFileMediaInfo *info,
                                        const QImage &thumbnail, bool thumbnailValid)
{
    const bool pathFits = inputItem()->initFromMediaInfo(sourcePath, info, thumbnail, thumbnailValid);
    // Runs after the source is set, since an unnamed row is called after it. Prefix "Movie" and
    // row "Title_3" give "Movie_Title_3"; without a prefix there is no underscore.
    initOutput(profile, namePrefix.isEmpty() ? name() : namePrefix + u'_' + name());
    return pathFits;
}
