#pragma once

#include "source/source.h"

namespace Engine {

/// A "udvd:" title or chapter. Stream ids are those of the program stream.
Result<std::unique_ptr<Source>> openDvdSource(const SourcePath &path, const Observer &observer);

/// A "ubd:" playlist, whose stream ids are PIDs, or a "ubf:" stream file, which is read like any file.
Result<std::unique_ptr<Source>> openBluRaySource(const SourcePath &path, const Observer &observer);

} // namespace Engine
