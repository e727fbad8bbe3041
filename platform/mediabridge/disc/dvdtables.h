#pragma once

#include "disc/dvddisc.h"

#include <optional>

/// The tables of a DVD as they lie in its IFO files.
namespace Engine::DvdTables {

/// Where the disc's title table puts a title.
struct TitleEntry
{
    int titleSet;
    int numberInSet;

    friend bool operator==(const TitleEntry &, const TitleEntry &) = default;
};

/// A title that the table does not list has 100 times its title set plus its number there as its id.
inline constexpr int unlistedIdBase = 100;

/// From VIDEO_TS.IFO or else its backup, without the library's reading of it; empty when neither holds it whole.
QList<TitleEntry> readTitleTable(dvd_reader_t *disc);

/// Through the library, which a damaged table can bring down: for the disc reader's own process only.
/// None when the library cannot read the set.
std::optional<QList<DvdTitle>> readTitleSet(dvd_reader_t *disc, const QList<TitleEntry> &table, int titleSet);

} // namespace Engine::DvdTables
