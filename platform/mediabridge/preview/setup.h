#pragma once

#include "filter/edits.h"

#include <QSize>

namespace Engine {

/// What a preview plays, and in which sizes it is wanted.
struct PreviewSetup
{
    CIInput input{}; ///< Its edits count no longer; they are in `edits`.
    Edits edits;
    QSize sourceSize; ///< Empty when no unedited frames are wanted.
    QSize renderSize;
    QSize snapshotSize;
};

/// The pictures of one moment of a preview.
struct PreviewFrame
{
    QImage original; ///< Null unless asked for.
    QImage render;
};

} // namespace Engine
