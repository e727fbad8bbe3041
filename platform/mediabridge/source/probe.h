#pragma once

#include "mediabridge/mediainfo.h"
#include "source/source.h"

#include <QImage>

namespace Engine {

AVFileMediaInfo mediaInfoOf(const Source &source);

/// A picture from early in the video, letterboxed to exactly the size. Null when there is none.
QImage thumbnailOf(Source &source, QSize size);

} // namespace Engine
