#include "disc/dvddisc.h"

#include "disc/disctablereader.h"
#include "disc/dvdtables.h"
#include "mediabridge/disclayout.h"

#include <QFile>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace Engine {

Result<DvdDisc> DvdDisc::open(const QString &root)
{
    static const dvd_logger_cb silence{[](void *, dvd_logger_level_t, const char *, va_list) {}};
    static QMutex opening; // Each opening sets up the library's globals anew.

    DvdDisc disc;
    if (!DiscLayout::dvdFolder(root).isEmpty()) {
        const QMutexLocker lock(&opening);
        disc.m_reader.reset(DVDOpen2(nullptr, &silence, QFile::encodeName(root)));
    }
    if (!disc.m_reader)
        return Failure{u"There is no readable DVD in \"%1\""_s.arg(root)};
    disc.m_root = root;
    for (const DvdTables::TitleEntry &entry : DvdTables::readTitleTable(disc.m_reader.get()))
        disc.m_titleTable.append({entry.titleSet, entry.numberInSet});
    return disc;
}

bool DvdDisc::isListedId(int id)
{
    return id < DvdTables::unlistedIdBase;
}

QList<DvdTitle> DvdDisc::readTitleSet(int titleSet) const
{
    return DiscTableReader::dvdTitleSet(m_root, titleSet).titles;
}

Result<DvdTitle> DvdDisc::readTitle(int id) const
{
    const int titleSet = isListedId(id) ? m_titleTable.value(id - 1, {0, 0}).first : id / DvdTables::unlistedIdBase;
    for (const DvdTitle &title : readTitleSet(titleSet)) {
        if (title.id == id)
            return title;
    }
    return Failure{u"Title %1 of the DVD cannot be read"_s.arg(id)};
}

Result<void> DvdDisc::readSectors(int titleSet, uint32_t first, std::span<char> buffer)
{
    if (std::exchange(m_vobsTitleSet, titleSet) != titleSet)
        m_vobs.reset(DVDOpenFile(m_reader.get(), titleSet, DVD_READ_TITLE_VOBS));
    const auto count = ssize_t(buffer.size() / sectorSize);
    auto *bytes = reinterpret_cast<unsigned char *>(buffer.data());
    if (!m_vobs || first + count > DVDFileSize(m_vobs.get())
        || DVDReadBlocks(m_vobs.get(), int(first), std::size_t(count), bytes) != count)
        return Failure{u"Cannot read sector %1 of the DVD's title set %2"_s.arg(first).arg(titleSet)};
    return {};
}

bool DvdDisc::isReadable(const DvdTitle &title)
{
    std::array<char, sectorSize> sector{};
    return std::ranges::all_of(title.cells, [&](const DvdCell &cell) {
        return readSectors(title.titleSet, cell.firstSector, sector)
               && readSectors(title.titleSet, cell.lastSector, sector);
    });
}

} // namespace Engine
