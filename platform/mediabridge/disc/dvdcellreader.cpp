/*
 * Turns a list of cells into one program stream by walking from unit to unit. The first sector of
 * a unit says how long it is and where the next one starts. The constructor points m_sector at the
 * first cell, read() hands out the bytes in m_unit, and readUnit() refills it once they are used
 * up. startTime() and skip() overwrite m_unit too, so they belong before the first read().
 */
#include "disc/dvdcellreader.h"

#include <dvdread/nav_read.h>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr int sectorSize = DvdDisc::sectorSize;
constexpr int pciStartByte = 45;
constexpr double clockRate = 90'000;
/// A unit lasts about a second at ten megabits; anything far larger is damage.
constexpr uint32_t mostSectorsInUnit = 8192;

/// The low bits of a forward pointer: sectors from this unit, or all ones at the end of the cell.
constexpr uint32_t distanceMask = SRI_END_OF_CELL;
/// How many seconds ahead each of a unit's forward pointers leads.
constexpr std::array forwardSteps{120.0, 60.0, 30.0, 10.0, 7.5, 7.0, 6.5, 6.0, 5.5, 5.0,
                                  4.5,   4.0,  3.5,  3.0,  2.5, 2.0, 1.5, 1.0, 0.5};
/// A pointer leads to the unit that is playing at its time, give or take one.
constexpr double stepAllowance = 0.5;

std::optional<uint32_t> follow(uint32_t pointer, uint32_t from, const DvdCell &cell)
{
    const uint32_t distance = pointer & distanceMask;
    // A distance of 0 would have skip() read the same unit for ever. The sum is taken in 64 bits
    // so that a large distance cannot wrap round: from sector 1000, a distance of 50 leads to
    // 1050, or nowhere if the cell ends at 1040.
    if (distance == 0 || distance == distanceMask || uint64_t(from) + distance > cell.lastSector)
        return std::nullopt;
    return from + distance;
}

bool isNavigationPack(QByteArrayView sector)
{
    constexpr QByteArrayView privateStream2("\0\0\1\xBF", 4);
    constexpr int headerSize = 7;
    return sector.sliced(pciStartByte - headerSize).startsWith(privateStream2)
           && sector.sliced(DSI_START_BYTE - headerSize).startsWith(privateStream2);
}

bool isScrambled(QByteArrayView sector)
{
    constexpr int streamIdByte = 17;
    constexpr int flagsByte = 20;
    const auto streamId = uint8_t(sector[streamIdByte]);
    const bool carriesMedia = streamId == 0xBD || (streamId >= 0xC0 && streamId <= 0xEF);
    // The top two bits must be 10, the mark of an MPEG-2 packet header, before the two below them
    // can be read as scrambling bits. So 0x90 counts as scrambled and 0x81 does not.
    return carriesMedia && (sector[flagsByte] & 0xC0) == 0x80 && (sector[flagsByte] & 0x30) != 0;
}

Failure damageAt(uint32_t sector)
{
    return {u"The DVD is damaged at sector %1"_s.arg(sector)};
}

} // namespace

DvdCellReader::DvdCellReader(DvdDisc &disc, int titleSet, QList<DvdCell> cells)
    : m_disc(disc), m_titleSet(titleSet), m_cells(std::move(cells))
{
    enterCell(0);
}

void DvdCellReader::enterCell(qsizetype index)
{
    // The index may be one past the last cell: value() then gives an empty cell, and read() takes
    // m_cell as the sign that the stream has ended.
    m_cell = index;
    m_sector = m_cells.value(index).firstSector;
}

Result<DvdCellReader::Navigation> DvdCellReader::readNavigation(uint32_t sector)
{
    m_unit.resize(sectorSize);
    // Marks the sector as used up, so that read() never hands out a navigation sector whose unit
    // failed to load.
    m_unitRead = sectorSize;
    if (auto read = m_disc.readSectors(m_titleSet, sector, m_unit); !read)
        return read.failure();
    if (!isNavigationPack(m_unit))
        return damageAt(sector);
    Navigation navigation{};
    auto *bytes = reinterpret_cast<unsigned char *>(m_unit.data());
    navRead_PCI(&navigation.presentation, bytes + pciStartByte);
    navRead_DSI(&navigation.search, bytes + DSI_START_BYTE);
    return navigation;
}

Result<uint32_t> DvdCellReader::startTime()
{
    const auto first = readNavigation(m_cells.first().firstSector);
    if (!first)
        return first.failure();
    return uint32_t(first->presentation.pci_gi.vobu_s_ptm);
}

Result<void> DvdCellReader::skip(double seconds)
{
    // Whole cells are passed by the lengths in the tables. The last cell is never passed, even if
    // more seconds are asked for.
    while (m_cell + 1 < m_cells.size() && seconds >= m_cells[m_cell].seconds) {
        seconds -= m_cells[m_cell].seconds;
        enterCell(m_cell + 1);
    }

    std::optional<uint32_t> cellStart;
    for (std::optional<uint32_t> next = m_sector; next;) {
        // Emptying `next` ends the loop unless a pointer fits below. follow() only leads forward
        // within the cell, so the walk must end.
        m_sector = *std::exchange(next, std::nullopt);
        const auto unit = readNavigation(m_sector);
        if (!unit)
            return unit.failure();
        const uint32_t time = unit->presentation.pci_gi.vobu_s_ptm;
        cellStart = cellStart.value_or(time);
        const double remaining = seconds - (time - *cellStart) / clockRate;
        // Takes the longest step that cannot overshoot. With 45 s remaining, 30 + 0.5 fits; at 30
        // s, 10 fits; at 40 s, 4.5 fits; then 0.5 s is left and no step does.
        for (std::size_t i = 0; i < forwardSteps.size() && !next; ++i) {
            if (forwardSteps[i] + stepAllowance <= remaining)
                next = follow(unit->search.vobu_sri.fwda[i], m_sector, m_cells[m_cell]);
        }
    }
    return {};
}

Result<void> DvdCellReader::readUnit()
{
    const uint32_t sector = m_sector;
    const auto unit = readNavigation(sector);
    if (!unit)
        return unit.failure();
    const DvdCell &cell = m_cells[m_cell];
    const uint32_t following = unit->search.dsi_gi.vobu_ea;
    const uint32_t time = unit->presentation.pci_gi.vobu_s_ptm;
    // The signed difference keeps the order right when the 32-bit clock wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 forward. The first unit is compared with itself.
    const bool stepsBack = int32_t(time - std::exchange(m_lastUnitTime, time).value_or(time)) < 0;
    if (following > mostSectorsInUnit || stepsBack)
        return damageAt(sector);

    // The length was checked above, before it sizes the buffer. Resizing keeps the navigation
    // sector at the front, so only the sectors after it are read.
    m_unit.resize(qsizetype(following + 1) * sectorSize);
    m_unitRead = m_unit.size(); // Nothing of it may be handed out unless all of it is good.
    if (auto read = m_disc.readSectors(m_titleSet, sector + 1, std::span(m_unit).subspan(sectorSize)); !read)
        return read;
    for (qsizetype offset = sectorSize; offset < m_unit.size(); offset += sectorSize) {
        if (isScrambled(QByteArrayView(m_unit).sliced(offset, sectorSize)))
            return Failure{u"The DVD is copy-protected"_s};
    }
    m_unitRead = 0;

    // In an interleaved cell the sectors right after a unit may belong to another angle, so only
    // the pointer is followed there. Elsewhere a unit at 500 with 9 sectors after it leads to 510,
    // if the cell reaches that far.
    if (const auto next = follow(unit->search.vobu_sri.next_vobu, sector, cell))
        m_sector = *next;
    else if (!cell.interleaved && sector + following < cell.lastSector)
        m_sector = sector + following + 1;
    else
        enterCell(m_cell + 1);
    return {};
}

Result<qint64> DvdCellReader::read(std::span<char> buffer)
{
    if (m_unitRead == m_unit.size() && m_cell < m_cells.size()) {
        if (auto read = readUnit(); !read)
            return read.failure();
    }
    // One call gives at most the rest of one unit, so it may fill less than the buffer. With all
    // cells done, the count is 0.
    const qsizetype count = std::min(m_unit.size() - m_unitRead, qsizetype(buffer.size()));
    std::copy_n(m_unit.constData() + m_unitRead, count, buffer.begin());
    m_unitRead += count;
    return count;
}

} // namespace Engine
