#pragma once

#include "model/zvmediaitem.h"

/// The row of a plain media file.
class ZvVideoItem : public ZvMediaItem
{
    Q_OBJECT

public:
    using ZvMediaItem::ZvMediaItem;

    ItemType itemType() const override { return Type_VideoItem; }

    /// Adds the profile's name and codecs to the output name that the initialisers build.
    void setOutputNameWithProfileName(bool enabled) { m_nameWithProfile = enabled; }
    QString buildOutputBaseName(const QString &path, const QModelIndex &profile) const;

    /// False when the path does not fit the input record.
    bool initFromFileInfo(const QString &path, const QModelIndex &profile, const AVFileMediaInfo *info,
                          const QImage &thumbnail, bool thumbnailValid);
    bool initFromFileInfoWithAudio(const QString &path, const QModelIndex &profile, const AVFileMediaInfo *info,
                                   const QList<CIExtraAudio> &extraAudio, const QImage &thumbnail, bool thumbnailValid);

private:
    bool m_nameWithProfile = false;
};
