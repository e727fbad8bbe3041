#pragma once

#include "ffmpeg.h"

#include <QImage>

#include <array>
#include <vector>

namespace Engine {

/// A translucent image, made ready once to be blended into many planar YUV frames. Unlike the
/// overlay filter it never holds a frame back to wait for the next image.
class Overlay
{
public:
    /// What the overlay will be drawn on.
    struct Surface
    {
        QSize size;
        AVPixelFormat format;
        AVColorSpace matrix;
    };

    /// The image is stretched to the area, and cut where that leaves the surface.
    Overlay(const QImage &image, const QRect &area, double opacity, const Surface &surface);

    /// The frame must be writable.
    void drawOn(AVFrame &frame) const;

private:
    struct Sample
    {
        float kept = 1;  ///< The share of the picture underneath.
        float added = 0; ///< The overlay's own value, multiplied by its share.
    };
    struct Plane
    {
        QRect area;
        std::vector<Sample> samples;
    };

    template<typename Value>
    static void blend(const Plane &plane, uint8_t *data, int stride);

    std::array<Plane, 3> m_planes;
    bool m_isDeep;
};

} // namespace Engine
