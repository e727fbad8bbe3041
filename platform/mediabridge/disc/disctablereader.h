#pragma once

#include "disc/bluraydisc.h"
#include "disc/dvddisc.h"

/// The program's end of the disc reader, the process that reads a disc's tables through the disc libraries,
/// which a damaged table can bring down. What it hands back is checked, and kept for as long as the files
/// that it was read from stay as they were, so that the program never reads those tables itself.
///
/// Where the reader crashes, hangs or answers nonsense over a part of the disc, that part is refused, the
/// log says which file it was, and the rest is read by a new reader. Any thread may ask.
namespace Engine::DiscTableReader {

struct DvdTitleSetTables
{
    enum class Outcome {
        Read,
        ReadFromBackup, ///< Its IFO file could not be read, and its BUP file could.
        Unreadable,     ///< The library could read neither file, or there is none.
        Damaged,        ///< Reading a file brought the reader down, and the backup was no help.
    };

    Outcome outcome = Outcome::Unreadable;
    QList<DvdTitle> titles;
};

DvdTitleSetTables dvdTitleSet(const QString &root, int titleSet);
/// Never null.
std::shared_ptr<const BluRayTables> bluRay(const QString &root);

} // namespace Engine::DiscTableReader
