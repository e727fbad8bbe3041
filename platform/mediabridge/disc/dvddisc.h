#pragma once

#include "framework/result.h"
#include "mediabridge/qffdvdinfowrapper.h"
#include "source/filereader.h"

#include <QList>
#include <QSize>

#include <dvdread/ifo_types.h>

#include <array>
#include <atomic>
#include <span>

namespace Engine {

/// A stretch of sectors in the VOB files of a title set.
struct DvdCell
{
    uint32_t firstSector = 0;
    uint32_t lastSector = 0;
    double seconds = 0;
    int chapter = 0;          ///< Counts from 1.
    bool interleaved = false; ///< Its sectors alternate with those of another angle or version.
    bool continues = false;   ///< Its timestamps follow on from those of the cell before it in the title.
};

/// What a title set's tables say about a title. Stream ids are those of the program stream.
struct DvdTitle
{
    static constexpr int fullWidth = 720;

    int id = 0;
    int titleSet = 0;
    int chapterCount = 0;
    QList<DvdCell> cells; ///< In play order, of the first angle.
    dvd_video_info_s video{};
    QList<dvd_audio_info_s> audio;
    QList<dvd_subtitle_info_s> subtitles;
    QSize subtitleFrame;                        ///< Also for a smaller picture, subtitles are placed in the full frame.
    std::array<uint32_t, 16> subtitlePalette{}; ///< Y, Cr, Cb.

    /// Of one chapter, or of the whole title for 0.
    double seconds(int chapter = 0) const;
};

/// An open DVD. Used by one thread at a time, but for the cancel flag that it may be given.
///
/// A title's id is its number in the disc's title table. One that the table does not list, perhaps
/// because it is damaged, has 100 times its title set plus its number there.
///
/// The tables of its title sets are read by the disc reader's own process (DiscTableReader), since a
/// damaged one can bring the library down; the sectors of its VOB files are read here, from the files.
class DvdDisc
{
public:
    static constexpr int sectorSize = DVD_VIDEO_LB_LEN;

    /// The reading of its tables ends at once when the flag, if any, is set. Its tables are not read where its
    /// folder holds anything but regular files (DiscTableReader), nor its VOB files opened unless they are such.
    static Result<DvdDisc> open(const QString &root, const std::atomic<bool> *cancel = nullptr);

    static bool isListedId(int id);

    /// None when the set's tables cannot be read.
    QList<DvdTitle> readTitleSet(int titleSet) const;
    const QString &root() const { return m_root; }
    Result<DvdTitle> readTitle(int id) const;
    /// Fills the buffer, a whole number of sectors, from the VOB files of the set.
    Result<void> readSectors(int titleSet, uint32_t first, std::span<char> buffer);
    /// Whether the first and the last sector of every cell can be read.
    bool isReadable(const DvdTitle &title);

private:
    struct Vob
    {
        std::unique_ptr<FileReader> file;
        qint64 sectors;
    };

    DvdDisc() = default;
    Result<void> openVobs(int titleSet);

    std::vector<Vob> m_vobs; ///< Those of one set.
    int m_vobsTitleSet = 0;
    QString m_root;
    const std::atomic<bool> *m_cancel = nullptr;
};

} // namespace Engine
