#pragma once

#include "model/zvdiscitem.h"

/// A CUE sheet. Its children are its tracks.
class ZvCUEItem : public ZvGroupItem
{
    Q_OBJECT

public:
    explicit ZvCUEItem(ZvVideoModel *model, QObject *parent = nullptr) : ZvGroupItem(model, parent) {}

    ItemType itemType() const override { return Type_CUEItem; }
};

/// A track: a span of an audio file, which starts at the input's trim offset.
class ZvCUEMediaItem : public ZvMediaItem
{
    Q_OBJECT

public:
    using ZvMediaItem::ZvMediaItem;

    /// Without a name the track is called like its file. False when the path does not fit the input record.
    bool initFromMediaInfo(const QString &name, const QString &sourcePath, const QModelIndex &profile,
                           const AVFileMediaInfo *info, const QImage &thumbnail, bool thumbnailValid);

    ItemType itemType() const override { return Type_CUEMediaItem; }
    QVariant data(const QString &columnKey, int role) const override;
};
