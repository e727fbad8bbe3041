#pragma once

#include <QImage>

#include <memory>
#include <vector>

namespace Engine {

/// One subtitle: a text or a picture.
struct SubtitleCue
{
    QString text;
    bool italic = false;
    bool atTop = false;

    QImage bitmap;
    QRectF area; ///< Of the bitmap, as fractions of the source's picture.
};

/// What is showing at one moment. A cue never changes, so equal pointers mean an equal look.
using SubtitleCues = std::vector<std::shared_ptr<const SubtitleCue>>;

} // namespace Engine
