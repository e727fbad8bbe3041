#pragma once

#include "disc/bluraydisc.h"

#include <libbluray/bluray.h>

/// libbluray's reading of a disc's tables, which a damaged one can bring down: for the disc reader's own
/// process only.
namespace Engine::BluRayLibrary {

using DiscPtr = std::unique_ptr<BLURAY, decltype(&bd_close)>;

DiscPtr open(const QString &root);
/// Whether the library lists the playlist at all.
bool isListed(const QString &root, int number);
std::optional<BluRayPlaylist> readPlaylist(BLURAY *disc, const QString &root, int number);
std::optional<BluRayClipInfo> readClipInfo(const QString &root, int number);

} // namespace Engine::BluRayLibrary
