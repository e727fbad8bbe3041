#pragma once

#include "mediabridge/mediainfo.h"

#include <QImage>

#include <functional>
#include <optional>

/// The size at which the loaders take thumbnails.
inline constexpr QSize listThumbnailSize(160, 120);

/// That size while the product switch is on, else an invalid one.
QSize thumbnailSizeIf(const QString &productSwitch);

/// What the engine has read of a source.
struct ProbedSource
{
    AVFileMediaInfo info{};
    QImage thumbnail;
    bool thumbnailValid = false;

    /// Nothing when the source cannot be read, or when `isCanceled` turns true while it is read. An
    /// invalid size asks for no thumbnail.
    static std::optional<ProbedSource> read(const QString &path, const QSize &thumbnailSize,
                                            const std::function<bool()> &isCanceled = {});
};
