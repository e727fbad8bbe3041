/*
 * Sets up a CUE track from its media info and answers its name cell itself, while the other
 * columns come from the base row.
 */
#include "model/zvcueitem.h"

bool ZvCUEMediaItem::initFromMediaInfo(const QString &name, const QString &sourcePath, const QModelIndex &profile,
                                       const AVFileMediaInfo *info, const QImage &thumbnail, bool thumbnailValid)
{
    setName(name);
    const bool pathFits = inputItem()->initFromMediaInfo(sourcePath, info, thumbnail, thumbnailValid);
    // Takes the row's name, not the parameter, which may be empty; the source is set first because
    // the fallback name comes from it.
    initOutput(profile, this->name());
    return pathFits;
}

QVariant ZvCUEMediaItem::data(const QString &columnKey, int role) const
{
    return columnKey == zvvideo_column_name ? nameCell(role) : ZvMediaItem::data(columnKey, role);
}
