#pragma once

#include "disc/dvddisc.h"
#include "source/bytereader.h"

#include <dvdread/nav_types.h>

namespace Engine {

/// The program stream of some cells whose timestamps follow on from each other. It goes from one
/// navigation packet to the next, which leaves out the other angles. The disc must outlive it.
class DvdCellReader final : public ByteReader
{
public:
    DvdCellReader(DvdDisc &disc, int titleSet, QList<DvdCell> cells);

    /// The timestamp at which the first cell starts, at 90 kHz.
    Result<uint32_t> startTime();
    /// Before the first read: goes to a unit that starts at most that long after the first cell.
    Result<void> skip(double seconds);

    Result<qint64> read(std::span<char> buffer) override;

private:
    /// What the first sector of a video object unit says.
    struct Navigation
    {
        pci_t presentation;
        dsi_t search;
    };

    Result<Navigation> readNavigation(uint32_t sector);
    Result<void> readUnit();
    void enterCell(qsizetype index);

    DvdDisc &m_disc;
    int m_titleSet;
    QList<DvdCell> m_cells;
    qsizetype m_cell = 0;
    uint32_t m_sector = 0; ///< Of the next unit.
    std::optional<uint32_t> m_lastUnitTime;
    QByteArray m_unit;
    qsizetype m_unitRead = 0;
};

} // namespace Engine
