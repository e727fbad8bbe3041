/*
 * Finds the titles of a DVD and reads the sectors of its VOB files. Titles come from
 * DiscTableReader, while readSectors() goes to the files itself and treats those of a title set as
 * one long run of sectors. openVobs() keeps the files of a single set open, so going back and
 * forth between sets opens them anew each time.
 */
#include "disc/dvddisc.h"

#include "disc/disctablereader.h"
#include "disc/dvdtables.h"
#include "mediabridge/disclayout.h"

using namespace Qt::StringLiterals;

namespace Engine {

Result<DvdDisc> DvdDisc::open(const QString &root, const std::atomic<bool> *cancel)
{
    if (DiscLayout::dvdFolder(root).isEmpty())
        return Failure{u"There is no readable DVD in \"%1\""_s.arg(root)};
    DvdDisc disc;
    disc.m_root = root;
    disc.m_cancel = cancel;
    return disc;
}

bool DvdDisc::isListedId(int id)
{
    return id < DvdTables::unlistedIdBase;
}

QList<DvdTitle> DvdDisc::readTitleSet(int titleSet) const
{
    return DiscTableReader::dvdTitleSet(m_root, titleSet, m_cancel).titles;
}

Result<DvdTitle> DvdDisc::readTitle(int id) const
{
    // A listed id does not tell its title set, so all sets are searched. An unlisted one does: 304
    // leads to set 3 alone.
    const auto sets = DiscTableReader::dvdTitleSets(m_root, m_cancel);
    const auto titleOf = [id](const DiscTableReader::DvdTitleSetTables &set) -> std::optional<DvdTitle> {
        const auto found = std::ranges::find(set.titles, id, &DvdTitle::id);
        return found == set.titles.end() ? std::nullopt : std::optional(*found);
    };
    // A listed title may be in any set.
    for (const auto &set : isListedId(id) ? sets.values() : QList{sets.value(id / DvdTables::unlistedIdBase)}) {
        if (const auto title = titleOf(set))
            return *title;
    }
    return Failure{u"Title %1 of the DVD cannot be read"_s.arg(id)};
}

Result<void> DvdDisc::openVobs(int titleSet)
{
    if (m_vobsTitleSet == titleSet && !m_vobs.empty())
        return {};
    m_vobs.clear();
    m_vobsTitleSet = titleSet;
    // A set without files leaves m_vobs empty and still succeeds; readSectors() then fails because
    // its buffer stays unfilled.
    for (const QString &path : DiscLayout::dvdTitleVobs(m_root, titleSet)) {
        auto file = FileReader::open(path);
        if (!file)
            return file.failure();
        // A file whose size is unknown counts as having no sectors, and a partial sector at the
        // end is left out.
        const qint64 sectors = (*file)->size().value_or(0) / sectorSize;
        m_vobs.push_back({std::move(*file), sectors});
    }
    return {};
}

Result<void> DvdDisc::readSectors(int titleSet, uint32_t first, std::span<char> buffer)
{
    const Failure failure{u"Cannot read sector %1 of the DVD's title set %2"_s.arg(first).arg(titleSet)};
    if (!openVobs(titleSet))
        return failure;
    // The files of a set follow on from each other, each a whole number of sectors.
    qint64 sector = first;
    // Only whole sectors are filled; a remainder at the end of the buffer is left as it was.
    std::span<char> rest = buffer.first(buffer.size() / sectorSize * sectorSize);
    for (Vob &vob : m_vobs) {
        if (rest.empty())
            break;
        // With files of 1000 and 500 sectors, a read of 4 from sector 998 takes the last 2 of the
        // first file, then starts at 0 in the second. A read from 1200 passes the first file and
        // starts at 200.
        if (sector >= vob.sectors) {
            sector -= vob.sectors;
            continue;
        }
        const std::size_t count = std::min<std::size_t>(rest.size(), std::size_t(vob.sectors - sector) * sectorSize);
        if (!vob.file->seek(sector * sectorSize))
            return failure;
        // A read may return less than was asked for, so it is repeated until the part is full. No
        // bytes at all counts as failure.
        for (std::span<char> part = rest.first(count); !part.empty();) {
            const auto read = vob.file->read(part);
            if (!read || *read <= 0)
                return failure;
            part = part.subspan(std::size_t(*read));
        }
        rest = rest.subspan(count);
        sector = 0;
    }
    // The files ended before the buffer was full.
    if (!rest.empty())
        return failure;
    return {};
}

bool DvdDisc::isReadable(const DvdTitle &title)
{
    // One buffer serves for every sector, as only the success of the reads counts. The search
    // stops at the first that fails, and a title without cells passes.
    std::array<char, sectorSize> sector{};
    return std::ranges::all_of(title.cells, [&](const DvdCell &cell) {
        return readSectors(title.titleSet, cell.firstSector, sector)
               && readSectors(title.titleSet, cell.lastSector, sector);
    });
}

} // namespace Engine
