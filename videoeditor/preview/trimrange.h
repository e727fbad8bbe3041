#pragma once

#include "mediabridge/ciinput.h"

/// The part of a source that is converted, in the whole seconds that the controls work with.
struct TrimRange
{
    /// No control makes a range shorter than this.
    static constexpr int minimumLength = 1;

    int start = 0;
    int end = 0;

    /// A record without a length to speak of runs to the end of its source.
    static TrimRange of(const CIInput &input)
    {
        const double duration = input.mediaInfo.duration;
        const double end = input.trimLength < minimumLength ? duration : input.trimStart + input.trimLength;
        return {int(input.trimStart), int(std::min(end, duration))};
    }

    /// A range that reaches the source's last whole second takes the fraction behind it along,
    /// which no control could select.
    double exactEnd(double duration) const { return end >= int(duration) ? duration : end; }

    friend bool operator==(const TrimRange &, const TrimRange &) = default;
};
