#include "mediabridge/qffpreviewwrapper.h"

#include "source/probe.h"

bool QFFPreviewWrapper::GetFileInfo(const QString &path, AVFileMediaInfo *info)
{
    QImage thumbnail;
    bool thumbnailValid = false;
    return GetFileInfoAndThumbnail(path, info, {}, thumbnail, thumbnailValid);
}

bool QFFPreviewWrapper::GetFileInfoAndThumbnail(const QString &path, AVFileMediaInfo *info, const QSize &thumbnailSize,
                                                QImage &thumbnail, bool &thumbnailValid)
{
    thumbnailValid = false;
    const auto source = Engine::Source::open(SourcePath::parse(path));
    if (!source || !info || !(*source)->verifyDuration())
        return false;
    *info = Engine::mediaInfoOf(**source);
    thumbnail = Engine::thumbnailOf(**source, thumbnailSize);
    thumbnailValid = !thumbnail.isNull();
    return true;
}
