#pragma once

#include "filter/geometry.h"
#include "filter/overlay.h"
#include "filter/subtitlecue.h"

namespace Engine {

/// Lays subtitles out in the output frame, where no crop can cut them. Bitmaps keep their place on
/// the source's picture, `sourceArea`, as far as the frame allows. Any thread may call.
std::vector<Overlay> subtitleOverlays(const SubtitleCues &cues, const QRectF &sourceArea, double displayAspect,
                                      const Overlay::Surface &surface);

} // namespace Engine
