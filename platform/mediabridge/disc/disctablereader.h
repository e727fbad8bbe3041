#pragma once

#include "disc/bluraydisc.h"
#include "disc/dvddisc.h"

#include <atomic>

/// The program's end of the disc reader, the process that reads a disc's tables through the disc libraries,
/// which a damaged table can bring down. What it hands back is checked, and kept for as long as the files
/// that it was read from stay as they were, so that the program never reads those tables itself.
///
/// Where the reader crashes, stops answering, answers more than the tables can hold or answers nonsense
/// over a part of the disc, that part is refused, the log says which file it was, and a new reader goes on
/// with the rest. A disc whose folders hold anything but regular files and folders is not read at all.
/// Any thread may ask; one disc is read by one of them at a time.
namespace Engine::DiscTableReader {

/// Set from any thread to end a reading at once; what it left unread is read at the next request.
using Cancel = const std::atomic<bool> *;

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

/// By their numbers.
QMap<int, DvdTitleSetTables> dvdTitleSets(const QString &root, Cancel cancel = nullptr);
DvdTitleSetTables dvdTitleSet(const QString &root, int titleSet, Cancel cancel = nullptr);
/// Never null.
std::shared_ptr<const BluRayTables> bluRay(const QString &root, Cancel cancel = nullptr);

/// What was refused for want of time, or left on a cancel, is read again at the next request: for a disc
/// that is being loaded anew, since a slow drive is no damaged disc.
void readAgainWhatWasCutShort(const QString &root);

} // namespace Engine::DiscTableReader
