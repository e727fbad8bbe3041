#pragma once

#include "convert/pendingfile.h"
#include "mediabridge/ciinput.h"
#include "mediabridge/cooutput.h"

#include <QSize>

#include <vector>

namespace Engine {

/// One input of a task, with the path that its record only points at.
struct Part
{
    CIInput input;
    QString watermarkPath;
};

/// Everything that a conversion is given. It does not change once the conversion has started.
struct Task
{
    COOutput output{};
    PendingFile::Existing existingTarget = PendingFile::Existing::Replace;
    std::vector<Part> parts;
    int threads = 1;
    QSize livePictureSize;
};

} // namespace Engine
