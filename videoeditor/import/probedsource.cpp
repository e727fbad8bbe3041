/*
 * Asks the engine for a source's media information, with or without a thumbnail depending on
 * whether the requested size is valid. thumbnailSizeIf() turns a product switch into such a size,
 * so that its result can go straight into read().
 */
#include "import/probedsource.h"

#include "framework/wkproductinfo.h"
#include "mediabridge/qffpreviewwrapper.h"

QSize thumbnailSizeIf(const QString &productSwitch)
{
    return WkProductInfo::isSwitchOn(productSwitch) ? listThumbnailSize : QSize();
}

std::optional<ProbedSource> ProbedSource::read(const QString &path, const QSize &thumbnailSize,
                                               const std::function<bool()> &isCanceled)
{
    ProbedSource source;
    const bool readable = thumbnailSize.isValid() ? QFFPreviewWrapper::GetFileInfoAndThumbnail(
                              path, &source.info, thumbnailSize, source.thumbnail, source.thumbnailValid, isCanceled)
                                                  : QFFPreviewWrapper::GetFileInfo(path, &source.info, isCanceled);
    return readable ? std::optional(source) : std::nullopt;
}
