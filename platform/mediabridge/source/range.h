#pragma once

#include "mediabridge/ciinput.h"

#include <cmath>
#include <limits>

namespace Engine {

/// The part of a source's timeline that an input asks for, in seconds.
struct Range
{
    /// `sourceDuration` is that of the whole file, which is longer than a CUE track's.
    static Range of(const CIInput &input, double sourceDuration);
    /// The length that the record promises, whatever the streams will turn out to hold.
    static double nominalLength(const CIInput &input);

    double start = 0;
    double end = std::numeric_limits<double>::infinity(); ///< Infinite: to the true end of the streams.

    bool isWholeSource() const { return start == 0 && std::isinf(end); }
};

} // namespace Engine
