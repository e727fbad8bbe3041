#pragma once

#include "model/zvmediaitem.h"
#include "model/zvvideomodelitemcontainer.h"

/// The top-level row of a disc or a CUE sheet: a picture, a name and a check box over its rows.
class ZvGroupItem : public ZvVideoModelItemContainer
{
    Q_OBJECT

public:
    QVariant data(const QString &columnKey, int role) const override;
    bool setData(const QString &columnKey, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QString &columnKey) const override;

protected:
    using ZvVideoModelItemContainer::ZvVideoModelItemContainer;
};

/// The top-level row of a DVD or a Blu-ray.
class ZvDiscItem : public ZvGroupItem
{
    Q_OBJECT

public:
    QVariant data(const QString &columnKey, int role) const override;

    QString discPath; ///< The root folder, without a trailing slash.

protected:
    using ZvGroupItem::ZvGroupItem;
};

/// A convertible row of a disc: a title, a chapter, a playlist or a stream file.
class ZvDiscMediaItem : public ZvMediaItem
{
    Q_OBJECT

public:
    /// The prefix goes before the output's name. False when the path does not fit the input record.
    bool initFromMediaInfo(const QString &namePrefix, const QString &sourcePath, const QModelIndex &profile,
                           const AVFileMediaInfo *info, const QImage &thumbnail, bool thumbnailValid);

protected:
    using ZvMediaItem::ZvMediaItem;
};
