#pragma once

#include "mediabridge/cooutput.h"

#include <optional>

class ZvVideoModelItem;

/// What an edit of a list item works on. An item that joins its children has no source of its own,
/// and is shown through one of them.
struct EditTarget
{
    static constexpr int noChild = -1;

    const ZvVideoModelItem *source; ///< Holds the input record and the crop and watermark settings.
    const COOutput *output;
    int childIndex = noChild;
};

/// Nothing when the item cannot be edited. For a child index that names no child, one is picked.
std::optional<EditTarget> getEditTarget(const ZvVideoModelItem &item, int childIndex);
