/*
 * Fills the row of a media file: the input item takes the path, media information, extra audio and
 * thumbnail, and the output gets a name built from the path. Whether the profile is part of that
 * name has to be decided before initialising, because the name is built then.
 */
#include "model/zvvideoitem.h"

#include "model/naming.h"
#include "model/zvvideomodel.h"
#include "profile/zvprofileitem.h"

using namespace Qt::StringLiterals;

QString ZvVideoItem::buildOutputBaseName(const QString &path, const QModelIndex &profile) const
{
    // Without a matching profile the name falls back to the source's alone.
    const ZvProfileItem *named = m_nameWithProfile ? model()->profileByIndex(profile) : nullptr;
    if (!named)
        return sourceBaseName(path);
    // A source "clip" with a profile "MP4" and codecs "h264" and "aac" gives "clip-MP4(h264-aac)".
    // All parts go into one arg() call, so a "%2" within a file name is not replaced.
    return u"%1-%2(%3-%4)"_s.arg(sourceBaseName(path), named->name(), named->settings.videoCodec,
                                 named->settings.audioCodec);
}

bool ZvVideoItem::initFromFileInfo(const QString &path, const QModelIndex &profile, const AVFileMediaInfo *info,
                                   const QImage &thumbnail, bool thumbnailValid)
{
    return initFromFileInfoWithAudio(path, profile, info, {}, thumbnail, thumbnailValid);
}

bool ZvVideoItem::initFromFileInfoWithAudio(const QString &path, const QModelIndex &profile,
                                            const AVFileMediaInfo *info, const QList<CIExtraAudio> &extraAudio,
                                            const QImage &thumbnail, bool thumbnailValid)
{
    const bool pathFits = inputItem()->initWithExtraAudio(path, info, extraAudio, thumbnail, thumbnailValid);
    // Runs even when the path does not fit, so the row has its output either way and the caller
    // decides by the result.
    initOutput(profile, buildOutputBaseName(path, profile));
    return pathFits;
}
