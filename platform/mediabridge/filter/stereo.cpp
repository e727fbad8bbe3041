#include "filter/stereo.h"

#include "filter/geometry.h"

#include <array>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr int deepest = 50;
/// How far apart the eyes are at the greatest depth, as a part of the width.
constexpr double widestSeparation = 0.025;

/// The stereo3d filter's names, in the order of Mode3D.
constexpr std::array anaglyphNames{"arcg"_L1, "arch"_L1, "arcc"_L1, "arcd"_L1, "agmg"_L1,
                                   "agmh"_L1, "agmc"_L1, "aybg"_L1, "aybh"_L1, "aybc"_L1};

bool isAnaglyph(Mode3D mode)
{
    return mode >= Mode3D::RedCyanMono && mode <= Mode3D::AmberBlueColor;
}

QString shiftFilters(QSize picture, int rightwards)
{
    const QRect kept(std::max(-rightwards, 0), 0, picture.width() - std::abs(rightwards), picture.height());
    return cropFilter(kept) + u',' + padFilter(picture, {std::max(rightwards, 0), 0});
}

} // namespace

bool isStereo(Mode3D mode)
{
    return isAnaglyph(mode) || (mode >= Mode3D::SideBySide && mode <= Mode3D::TopBottomHalf);
}

QSize packedSize(QSize picture, Mode3D mode)
{
    return {picture.width() * (mode == Mode3D::SideBySide ? 2 : 1),
            picture.height() * (mode == Mode3D::TopBottom ? 2 : 1)};
}

QStringList stereoFilters(const AVVideo3D &settings, QSize picture, const QString &toRgb)
{
    if (!isStereo(settings.mode))
        return {};
    const int separation =
        qRound(picture.width() * widestSeparation * std::clamp(settings.depth, 0, deepest) / deepest);
    // Each eye sees the picture moved to its own side, which puts the scene behind the screen.
    QString left = shiftFilters(picture, -(separation / 2));
    QString right = shiftFilters(picture, separation - separation / 2);
    // Amber/blue glasses have the amber on the left, where the stereo3d filter puts the blue.
    if ((settings.switchLeftRight != 0) != (settings.mode >= Mode3D::AmberBlueMono))
        left.swap(right);
    const bool stacked = settings.mode == Mode3D::TopBottom || settings.mode == Mode3D::TopBottomHalf;

    QStringList filters{u"split[a][b];[a]%1[left];[b]%2[right];[left][right]%3"_s.arg(
        left, right, stacked ? "vstack"_L1 : "hstack"_L1)};
    if (isAnaglyph(settings.mode))
        filters << toRgb << u"stereo3d=sbsl:"_s + anaglyphNames[int(settings.mode) - int(Mode3D::RedCyanMono)];
    return filters;
}

} // namespace Engine
