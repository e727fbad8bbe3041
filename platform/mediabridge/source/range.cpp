#include "source/range.h"

#include "mediabridge/sourcepath.h"

namespace Engine {
namespace {
constexpr double roundingAllowance = 0.001;
}

Range Range::of(const CIInput &input, double sourceDuration)
{
    Range range;
    range.start = std::max(0.0, input.trimOffset + input.trimStart);

    // Only a sound file can be a CUE image. For the rest, the end is the one that the user was shown.
    const bool mayBeTrack =
        input.trimOffset > 0 || (!input.mediaInfo.hasVideo && SourcePath::parse(fieldText(input.path)).isFile());
    const double duration = mayBeTrack ? sourceDuration : double(input.mediaInfo.duration);
    const double length = nominalLength(input);
    if (length > 0 && (duration <= 0 || range.start + length < duration - roundingAllowance))
        range.end = range.start + length;
    return range;
}

double Range::nominalLength(const CIInput &input)
{
    if (input.trimLength >= CIInput::shortestTrim)
        return input.trimLength;
    return std::max(0.0, input.mediaInfo.duration - input.trimStart);
}

} // namespace Engine
