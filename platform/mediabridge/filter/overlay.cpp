/*
 * Blends a still image, such as a watermark, into planar YUV frames. The constructor does the
 * costly part once: it scales the image, converts it to the surface's matrix and depth, and stores
 * for each sample what share of the frame is kept and what is added. drawOn() then needs one
 * multiplication and one addition per sample. The frames must have the format and size of the
 * surface that the overlay was built for.
 */
#include "filter/overlay.h"

#include "filter/color.h"

extern "C" {
#include <libavutil/csp.h>
}

namespace Engine {
namespace {

/// Limited-range 8-bit Y, U and V of a premultiplied pixel, themselves premultiplied.
std::array<float, 3> toYuv(QRgb pixel, float redShare, float blueShare)
{
    // The offsets 16 and 128 are scaled by alpha as well, since the result is premultiplied:
    // opaque white gives 235, 128, 128, and a fully transparent pixel gives three zeros.
    const float alpha = float(qAlpha(pixel)) / 255;
    const float red = float(qRed(pixel)) / 255;
    const float blue = float(qBlue(pixel)) / 255;
    const float luma = redShare * red + (1 - redShare - blueShare) * float(qGreen(pixel)) / 255 + blueShare * blue;
    return {16 * alpha + 219 * luma, 128 * alpha + 112 * (blue - luma) / (1 - blueShare),
            128 * alpha + 112 * (red - luma) / (1 - redShare)};
}

} // namespace

Overlay::Overlay(const QImage &image, const QRect &area, double opacity, const Surface &surface)
    : m_isDeep(bitDepth(surface.format) > 8)
{
    // An area wholly outside the frame leaves the planes without samples.
    const QRect visible = area & QRect({}, surface.size);
    if (visible.isEmpty())
        return;
    // Scaled to the whole area, not just the visible part, so that an image cut by the frame's
    // edge keeps its proportions. Premultiplied pixels keep the colour of transparent ones from
    // bleeding in.
    const QImage pixels = image.convertedTo(QImage::Format_ARGB32_Premultiplied)
                              .scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (pixels.isNull())
        return;
    const AVPixFmtDescriptor &format = *av_pix_fmt_desc_get(surface.format);
    // The matrix must be one for which FFmpeg has luma coefficients, as the result is used
    // unchecked.
    const AVLumaCoefficients &shares = *av_csp_luma_coeffs_from_avcsp(surface.matrix);
    const auto redShare = float(av_q2d(shares.cr));
    const auto blueShare = float(av_q2d(shares.cb));
    // Brings 8-bit levels to the surface's depth: at 10 bits the factor is 4, so white goes from
    // 235 to 940.
    const auto levels = float(1 << (bitDepth(surface.format) - 8));

    for (std::size_t index = 0; index < m_planes.size(); ++index) {
        const int shiftX = index == 0 ? 0 : format.log2_chroma_w;
        const int shiftY = index == 0 ? 0 : format.log2_chroma_h;
        // A chroma sample gathers several pixels, each with its share. In 4:2:0 one opaque pixel
        // of four takes a quarter from `kept`, and the frame's own colour fills the rest.
        const float weight = float(opacity) / float(1 << (shiftX + shiftY));
        Plane &plane = m_planes[index];
        // Both corners are inclusive, so pixels 3 to 6 touch chroma samples 1 to 3 when the width
        // is halved.
        plane.area = QRect(QPoint(visible.left() >> shiftX, visible.top() >> shiftY),
                           QPoint(visible.right() >> shiftX, visible.bottom() >> shiftY));
        plane.samples.resize(std::size_t(plane.area.width()) * plane.area.height());
        for (int y = visible.top(); y <= visible.bottom(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y - area.top()));
            Sample *row = &plane.samples[std::size_t((y >> shiftY) - plane.area.top()) * plane.area.width()];
            for (int x = visible.left(); x <= visible.right(); ++x) {
                const QRgb pixel = line[x - area.left()];
                Sample &sample = row[(x >> shiftX) - plane.area.left()];
                // These are running sums over the pixels of a sample, so `kept` has to begin at 1
                // and `added` at 0.
                sample.kept -= weight * float(qAlpha(pixel)) / 255;
                sample.added += weight * levels * toYuv(pixel, redShare, blueShare)[index];
            }
        }
    }
}

void Overlay::drawOn(AVFrame &frame) const
{
    // Depths above 8 bits are stored as 16-bit values. The frame is changed in place, so its
    // buffers must be writable.
    for (std::size_t index = 0; index < m_planes.size(); ++index)
        (m_isDeep ? blend<uint16_t> : blend<uint8_t>)(m_planes[index], frame.data[index], frame.linesize[index]);
}

template<typename Value>
void Overlay::blend(const Plane &plane, uint8_t *data, int stride)
{
    const Sample *sample = plane.samples.data();
    const int width = plane.area.width();
    for (int y = plane.area.top(); y <= plane.area.bottom(); ++y) {
        // The stride counts bytes and is applied before the cast; the left edge counts samples and
        // is added after it.
        Value *line = reinterpret_cast<Value *>(data + std::ptrdiff_t(y) * stride) + plane.area.left();
        for (int x = 0; x < width; ++x, ++sample)
            // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and lround() is a call for each pixel.
            line[x] = Value(float(line[x]) * sample->kept + sample->added + 0.5F);
    }
}

} // namespace Engine
