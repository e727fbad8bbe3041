#pragma once

#include "filter/filtergraph.h"
#include "mediabridge/ciinput.h"

namespace Engine {

/// What the numbers of a YUV picture mean. Inside the engine their range is always the limited one.
struct ColorSpace
{
    /// What is not tagged is taken as players take it.
    static ColorSpace of(const FrameShape &shape);
    /// Standard dynamic range with the matrix that goes with the size.
    static ColorSpace conventional(QSize size);

    AVColorSpace matrix = AVCOL_SPC_BT709;
    AVColorPrimaries primaries = AVCOL_PRI_BT709;
    AVColorTransferCharacteristic transfer = AVCOL_TRC_BT709;

    bool isHdr() const { return transfer == AVCOL_TRC_SMPTE2084 || transfer == AVCOL_TRC_ARIB_STD_B67; }
};

bool isRgb(AVPixelFormat format);
bool isFullRange(AVPixelFormat format);
int bitDepth(AVPixelFormat format);
QString formatFilter(AVPixelFormat format);
/// The matrix as the scale filter calls it.
QString scalerMatrixName(AVColorSpace matrix);

/// From one matrix to another, and from HDR to standard range when only `from` is HDR.
QStringList conversionFilters(const ColorSpace &from, const ColorSpace &to);
/// Brightness, contrast, hue and saturation, on planar YUV of that depth.
QStringList effectFilters(const CIEffect &effect, int depth);

} // namespace Engine
