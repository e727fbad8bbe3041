#pragma once

#include "source/bytereader.h"

namespace Engine {

/// Whether an Ogg file is a chain of links laid end to end: its last page belongs to a stream that its
/// first link does not begin. The container's length of such a file is that of its last link alone.
/// Reads through the reader, from whatever thread owns it, and leaves it anywhere: its owner seeks
/// again before the next read. A file that is no Ogg, or is cut short, is no chain.
bool isChainedOgg(ByteReader &reader);

} // namespace Engine
