#pragma once

#include <QImage>

/// Supplies the pictures of rows that have none of their own. The list view implements it with the
/// skin's pictures. The model asks on the GUI thread only, and keeps copies for its loaders.
class ZvThumbnailSource
{
public:
    enum class Kind { Video, Audio, Merge, Trim, TrimMerge, DVD, BD, Cue, Chapter };
    enum class Size { Large, Small };
    static constexpr int kindCount = int(Kind::Chapter) + 1;

    virtual ~ZvThumbnailSource() = default;

    virtual QImage defaultThumbnail(Kind kind, Size size) const = 0;
};
