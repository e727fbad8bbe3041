#pragma once

#include "framework/result.h"
#include "mediabridge/ciinput.h"

#include <QImage>

namespace Engine {

struct Watermark
{
    static Result<QImage> loadImage(const QString &path);
    /// `frame` is the size in whose pixels the record's rectangle is given.
    static Watermark of(const AVWaterMark &record, QImage image, QSize frame);

    QImage image; ///< Null for no watermark.
    QRectF area;  ///< As fractions of the output frame.
    double opacity = 1;
};

/// What the user wants done to an input, free of the record's pointer and of any pixel size.
/// The default changes nothing.
struct Edits
{
    /// The kinds of edit that are in force, but for the watermark, which has a file to load.
    static Edits of(const CIInput &input);
    /// Only stretches the picture over the whole frame.
    static Edits stretching();
    /// Empty when the input has none in force.
    static QString watermarkPath(const CIInput &input);

    void setCrop(const CICrop &record, QSize sourceSize);
    double gain() const { return double(std::max(effect.volume, 0)) / fullVolume; }

    CIEffect effect{0, 0, 0, 0, fullVolume, 0};
    QRectF crop; ///< As fractions of the displayed source; empty for all of it.
    ZoomMode zoom = ZoomMode::Letterbox;
    Watermark watermark;
    AVVideo3D stereo{};
};

} // namespace Engine
