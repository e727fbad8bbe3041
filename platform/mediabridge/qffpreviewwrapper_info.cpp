/*
 * Opens a source just long enough to describe it and take a thumbnail; the plain call goes through
 * the fuller one and throws its thumbnail away.
 */
#include "mediabridge/qffpreviewwrapper.h"

#include "source/probe.h"

bool QFFPreviewWrapper::GetFileInfo(const QString &path, AVFileMediaInfo *info, const std::function<bool()> &isCanceled)
{
    QImage thumbnail;
    bool thumbnailValid = false;
    return GetFileInfoAndThumbnail(path, info, {}, thumbnail, thumbnailValid, isCanceled);
}

bool QFFPreviewWrapper::GetFileInfoAndThumbnail(const QString &path, AVFileMediaInfo *info, const QSize &thumbnailSize,
                                                QImage &thumbnail, bool &thumbnailValid,
                                                const std::function<bool()> &isCanceled)
{
    // Cleared first, so that it is false after every early return.
    thumbnailValid = false;
    Engine::Observer observer;
    if (isCanceled)
        observer.interrupted = isCanceled;
    const auto source = Engine::Source::open(SourcePath::parse(path), observer);
    // The duration is verified before the info is taken, because verifying may correct it.
    if (!source || !info || !(*source)->verifyDuration())
        return false;
    *info = Engine::mediaInfoOf(**source);
    thumbnail = Engine::thumbnailOf(**source, thumbnailSize);
    thumbnailValid = !thumbnail.isNull();
    return true;
}
