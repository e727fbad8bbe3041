#pragma once

/// How a crop rectangle is tied to an aspect ratio: edit state that the engine does not read.
struct ZvCropHelper
{
    enum class AspectMode : int { Original = 0, CropArea = 1, Wide16x9 = 2, Standard4x3 = 3 };

    bool keepAspectRatio = true;
    AspectMode aspectMode = AspectMode::Original;

    friend bool operator==(const ZvCropHelper &, const ZvCropHelper &) = default;
};
