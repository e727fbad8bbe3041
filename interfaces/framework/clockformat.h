#pragma once

#include <QString>

#include <algorithm>

/// "hh:mm:ss" of the whole seconds. The hours grow past 24 and past two digits.
inline QString clockText(double seconds)
{
    constexpr double longest = 1e12;
    const qint64 whole = seconds > 0 ? static_cast<qint64>(std::min(seconds, longest)) : 0;
    return QString::asprintf("%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
}

/// Cut to whole seconds, and to what sums of them can take: a damaged file may claim any length.
inline int wholeSeconds(double seconds)
{
    constexpr double longest = 1e8;
    return seconds > 0 ? static_cast<int>(std::min(seconds, longest)) : 0;
}
