#pragma once

#include "mediabridge/mediainfo.h"

#include <type_traits>

/// The bits of CIInput::editKinds.
enum EditKind : int {
    EditKind_Effect = 0x02,
    EditKind_Crop = 0x08,
    EditKind_Watermark = 0x10,
    EditKind_3D = 0x20,
};

/// The mask of a new input: everything but 3D, and four bits that are only carried along.
inline constexpr int defaultEditKinds = 0x7001E;
/// CIEffect::volume for unchanged loudness.
inline constexpr int fullVolume = 256;
/// AVWaterMark::transparency of a new input.
inline constexpr int defaultTransparency = 50;
/// No video stream, audio track or subtitle.
inline constexpr int noTrack = -1;

enum class ZoomMode : int { Full = 0, Letterbox = 1, PanAndScan = 4, Medium = 5 };

enum class Mode3D : int {
    Off = 0,
    SideBySide = 1,
    SideBySideHalf = 2,
    TopBottom = 3,
    TopBottomHalf = 4,
    RedCyanMono = 10,
    RedCyanHalfColor = 11,
    RedCyanColor = 12,
    RedCyanDubois = 13,
    GreenMagentaMono = 14,
    GreenMagentaHalfColor = 15,
    GreenMagentaColor = 16,
    AmberBlueMono = 17,
    AmberBlueHalfColor = 18,
    AmberBlueColor = 19,
};

/// The four colour values run from -100 to 100; 0 changes nothing.
struct CIEffect
{
    double brightness;
    double contrast;
    double hue;
    double saturation;
    int volume;
    int deinterlace;
};

/// In source pixels.
struct CICrop
{
    int x;
    int y;
    int width;
    int height;
};

/// The rectangle is in output pixels.
struct AVWaterMark
{
    const char *file; ///< UTF-8 path of the picture, or null. Not owned; the engine copies it during a call.
    int x;
    int y;
    int width;
    int height;
    int transparency; ///< 0 (opaque) to 100.
};

struct AVVideo3D
{
    Mode3D sourceLayout;
    int reserved1;
    int reserved2;
    Mode3D mode;
    int depth; ///< 1 to 50.
    int switchLeftRight;
};

/// A separate audio file that plays with a video source.
struct CIExtraAudio
{
    char path[512];
    int reserved;
    AVFileMediaInfo mediaInfo;
};

/// One source and what is to be done to it. Times are seconds.
struct CIInput
{
    static constexpr int maxExtraAudio = 8;
    /// A trim length below this stands for the whole source.
    static constexpr double shortestTrim = 0.5;

    char path[512]; ///< See SourcePath.
    int editKinds;
    int reserved1;
    CIEffect effect;
    double trimOffset; ///< Where the source starts inside its file (a CUE track).
    double trimStart;  ///< From the start of the source.
    double trimLength;
    CICrop crop;
    ZoomMode zoomMode;
    AVWaterMark watermark;
    AVVideo3D video3D;
    int videoStream;
    int audioTrack; ///< An entry's trackIndex or, with extra audio, an index into extraAudio.
    int subtitleTrack;
    AVFileMediaInfo mediaInfo;
    int reserved2;
    int hasExtraAudio;
    int extraAudioCount;
    CIExtraAudio extraAudio[maxExtraAudio];
    int reserved3;

    std::span<const CIExtraAudio> extraAudioInputs() const
    {
        const int count = hasExtraAudio ? std::clamp(extraAudioCount, 0, maxExtraAudio) : 0;
        return {extraAudio, static_cast<std::size_t>(count)};
    }
    Mode3D output3DMode() const { return (editKinds & EditKind_3D) ? video3D.mode : Mode3D::Off; }
};

/// Makes the record describe the whole, unedited source. The watermark's rectangle and the extra
/// audio stay as they are. False when the path does not fit, which leaves the path field empty.
bool initInput(CIInput &input, const QString &path, const AVFileMediaInfo &info);

static_assert(sizeof(CIEffect) == 40 && sizeof(CICrop) == 16 && sizeof(AVVideo3D) == 24);
static_assert(sizeof(CIExtraAudio) == 7788 && offsetof(CIExtraAudio, mediaInfo) == 516);
static_assert(offsetof(CIInput, effect) == 520 && offsetof(CIInput, zoomMode) == 600);
static_assert(std::is_trivial_v<CIInput>);
