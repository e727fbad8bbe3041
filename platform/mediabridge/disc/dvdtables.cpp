/*
 * Reads a DVD's tables through libdvdread and turns them into DvdTitle values. readTitleTable()
 * gives the disc's own list of titles, and readTitleSet() uses a title's position there as its id.
 * For each title, titleOf() follows the chapters to their program chains, where chainOf() checks
 * the numbers from the disc before they serve as indices and appendCells() collects the cells. A
 * damaged title is left out, while a set that cannot be opened gives no list at all.
 */
#include "disc/dvdtables.h"

#include "mediabridge/recordtext.h"

#include <QtEndian>

#include <dvdread/ifo_read.h>

namespace Engine::DvdTables {
namespace {

using IfoPtr = std::unique_ptr<ifo_handle_t, decltype(&ifoClose)>;

// These are the sizes of the library's arrays. The counts on the disc are capped to them, as a
// damaged count would index past the end.
constexpr int mostAudioStreams = 8;
constexpr int mostSubtitleStreams = 32;
constexpr int firstSubtitleId = 0x20;
constexpr int titleEntrySize = 12;

int fromBcd(uint8_t digits)
{
    // Each half of the byte is a decimal digit: 0x59 gives 59.
    return (digits >> 4) * 10 + (digits & 0x0F);
}

/// An NTSC time code counts 30 frames to a second that is slightly longer than a real one.
double toSeconds(const dvd_time_t &time)
{
    const double whole = fromBcd(time.hour) * 3600 + fromBcd(time.minute) * 60 + fromBcd(time.second);
    // The low six bits hold the frames and the top two the rate. One minute and 0xD5 is 15 frames
    // of NTSC, (60 + 0.5) * 1.001 = 60.5605 s; with 0x55 it is 60 + 15 / 25 = 60.6 s.
    const int frames = fromBcd(time.frame_u & 0x3F);
    const bool isNtsc = time.frame_u >> 6 == 3;
    return isNtsc ? (whole + frames / 30.0) * 1.001 : whole + frames / 25.0;
}

QString languageOf(uint16_t code)
{
    // The code packs two ASCII letters: 0x656E gives "en". Anything else, such as 0, gives an
    // empty text.
    const QString text = QString(QChar(code >> 8)) + QChar(code & 0xFF);
    return std::ranges::all_of(text, [](QChar letter) { return letter.isLetter() && letter < u'\x80'; }) ? text
                                                                                                         : QString();
}

int fullHeight(const video_attr_t &attributes)
{
    // Format 0 is NTSC; every other value is taken as PAL.
    return attributes.video_format == 0 ? 480 : 576;
}

dvd_video_info_s videoOf(const video_attr_t &attributes)
{
    constexpr std::array widths{DvdTitle::fullWidth, 704, 352, 352};
    // The library's fields lie one bit beside those on the disc.
    const int resolution = attributes.bit_rate << 1 | attributes.picture_size >> 1;
    const bool isWide = attributes.display_aspect_ratio == 3;
    // The resolution has two bits, so it stays within the four widths. Only the last, 3, also
    // halves the height: 352x240 or 352x288.
    return {widths[resolution], fullHeight(attributes) / (resolution == 3 ? 2 : 1), isWide ? 16 : 4, isWide ? 9 : 3};
}

template<typename Stream>
void appendOnce(QList<Stream> &streams, const Stream &stream)
{
    // Two entries of the tables may lead to the same stream; the first one keeps its place and
    // language.
    if (std::ranges::find(streams, stream.streamId, &Stream::streamId) == streams.end())
        streams.append(stream);
}

QList<dvd_audio_info_s> audioOf(const vtsi_mat_t &set, const pgc_t &chain)
{
    struct Coding
    {
        DvdAudioCodec codec;
        int firstId;
    };
    using enum DvdAudioCodec;
    // Indexed by the three-bit audio format, so the eight entries cover every value. A format with
    // None is skipped below.
    constexpr std::array<Coding, 8> codings{
        {{Ac3, 0x80}, {None, 0}, {Mpeg1, 0x1C0}, {Mpeg2, 0x1C0}, {Lpcm, 0xA0}, {None, 0}, {Dts, 0x88}, {None, 0}}};

    QList<dvd_audio_info_s> streams;
    for (int i = 0; i < std::min<int>(set.nr_of_vts_audio_streams, mostAudioStreams); ++i) {
        const audio_attr_t attributes = set.vts_audio_attr[i];
        const Coding coding = codings[attributes.audio_format];
        // The set describes the stream, while the chain says whether it is there (top bit) and
        // which number it has (bits 8 to 10). A control of 0x8200 for AC-3 gives the id 0x80 + 2 =
        // 0x82.
        const uint16_t control = chain.audio_control[i];
        if (!(control & 0x8000) || coding.codec == None)
            continue;
        dvd_audio_info_s stream{coding.codec,
                                attributes.sample_frequency == 0 ? 48000 : 96000,
                                attributes.channels + 1,
                                coding.firstId + (control >> 8 & 0x07),
                                {}};
        setFieldText(stream.language, languageOf(attributes.lang_code));
        appendOnce(streams, stream);
    }
    return streams;
}

QList<dvd_subtitle_info_s> subtitlesOf(const vtsi_mat_t &set, const pgc_t &chain)
{
    // A subtitle has a stream for each way of showing the picture.
    const int streamShift = set.vts_video_attr.display_aspect_ratio == 3 ? 16 : 24;
    QList<dvd_subtitle_info_s> streams;
    for (int i = 0; i < std::min<int>(set.nr_of_vts_subp_streams, mostSubtitleStreams); ++i) {
        // The top bit says that the stream is there. With 0x82010000, a wide picture takes the
        // number from bit 16 on, 1, and so the id 0x21; a 4:3 picture takes it from bit 24 on, 2,
        // and so 0x22.
        const uint32_t control = chain.subp_control[i];
        if (!(control & 0x80000000))
            continue;
        dvd_subtitle_info_s stream{firstSubtitleId + int(control >> streamShift & 0x1F), {}};
        setFieldText(stream.language, languageOf(set.vts_subp_attr[i].lang_code));
        appendOnce(streams, stream);
    }
    return streams;
}

/// Null when the chapter points outside the tables.
const pgc_t *chainOf(const pgcit_t &chains, ptt_info_t chapter)
{
    // Chains and programs both count from 1, so 0 is as wrong as a number past the end.
    if (!chains.pgci_srp || chapter.pgcn < 1 || chapter.pgcn > chains.nr_of_pgci_srp)
        return nullptr;
    const pgc_t *chain = chains.pgci_srp[chapter.pgcn - 1].pgc;
    const bool isWhole = chain && chain->program_map && chain->cell_playback && chain->cell_position;
    // With the program number checked here, titleOf() can index program_map with it.
    return isWhole && chapter.pgn >= 1 && chapter.pgn <= chain->nr_of_programs ? chain : nullptr;
}

/// Cells count from 1, and `end` is the first that is not taken.
void appendCells(DvdTitle &title, const pgc_t &chain, int first, int end)
{
    // The bounds come from the disc's program map, so they are held to the chain's cells: with 5
    // cells, an end of 9 still stops after cell 5.
    for (int number = std::max(first, 1); number < std::min(end, chain.nr_of_cells + 1); ++number) {
        const cell_playback_t cell = chain.cell_playback[number - 1];
        // Of the cells that show the same scene from several angles, only the first is taken.
        if (cell.block_type == BLOCK_TYPE_ANGLE_BLOCK && cell.block_mode != BLOCK_MODE_FIRST_CELL)
            continue;
        bool continues = false;
        if (number > 1 && !title.cells.isEmpty() && !cell.stc_discontinuity) {
            const cell_position_t before = chain.cell_position[number - 2];
            const cell_position_t own = chain.cell_position[number - 1];
            // The last cell taken must be the one just before this in the chain. After an angle
            // block it is not, since the other angles were passed over, nor after a jump to
            // another place. Then the cell must also be the next one of the same VOB.
            continues = title.cells.last().firstSector == chain.cell_playback[number - 2].first_sector
                        && own.vob_id_nr == before.vob_id_nr && own.cell_nr == before.cell_nr + 1;
        }
        title.cells.append({cell.first_sector, cell.last_sector, toSeconds(cell.playback_time), title.chapterCount,
                            cell.interleaved != 0, continues});
    }
}

/// Nothing when a chapter is damaged, since the title would silently lack it.
std::optional<DvdTitle> titleOf(const ifo_handle_t &set, const ttu_t &entry)
{
    // The first chapter's chain supplies the streams and the palette for the whole title.
    const pgc_t *firstChain = entry.ptt && entry.nr_of_ptts > 0 ? chainOf(*set.vts_pgcit, entry.ptt[0]) : nullptr;
    if (!firstChain)
        return std::nullopt;
    DvdTitle title;
    title.video = videoOf(set.vtsi_mat->vts_video_attr);
    title.subtitleFrame = {DvdTitle::fullWidth, fullHeight(set.vtsi_mat->vts_video_attr)};
    title.audio = audioOf(*set.vtsi_mat, *firstChain);
    title.subtitles = subtitlesOf(*set.vtsi_mat, *firstChain);
    for (std::size_t i = 0; i < title.subtitlePalette.size(); ++i)
        title.subtitlePalette[i] = firstChain->palette[i];

    for (int i = 0; i < entry.nr_of_ptts; ++i) {
        const ptt_info_t chapter = entry.ptt[i];
        const pgc_t *chain = chainOf(*set.vts_pgcit, chapter);
        if (!chain)
            return std::nullopt;
        // After the last chapter comes an entry of zeros. Its chain number 0 matches no valid
        // chapter, so that chapter runs to the end of its chain.
        const ptt_info_t next = i + 1 < entry.nr_of_ptts ? entry.ptt[i + 1] : ptt_info_t{};
        // With a program map of 1, 2, 4, a chapter at program 1 followed by one at program 3 takes
        // cells 1 to 3. If the next chapter lies in another chain or not further on, the cells are
        // taken to the chain's end.
        const bool endsAtNext =
            next.pgcn == chapter.pgcn && next.pgn > chapter.pgn && next.pgn <= chain->nr_of_programs;
        // Raised before the call, because appendCells() stamps the count on the cells as their
        // chapter number.
        ++title.chapterCount;
        appendCells(title, *chain, chain->program_map[chapter.pgn - 1],
                    endsAtNext ? chain->program_map[next.pgn - 1] : chain->nr_of_cells + 1);
    }
    return title;
}

/// The entries of the title table in VIDEO_TS.IFO or its backup; empty unless they are all there.
QByteArray titleEntries(dvd_reader_t *disc, dvd_read_domain_t domain)
{
    constexpr int tablePointerOffset = 0xC4;
    constexpr int tableHeaderSize = 8;
    const std::unique_ptr<dvd_file_t, decltype(&DVDCloseFile)> file(DVDOpenFile(disc, 0, domain), DVDCloseFile);
    // Gives all the bytes asked for or none. The start is checked against 32 bits because the
    // library's seek takes no more.
    const auto read = [&file](qint64 start, int size) {
        QByteArray bytes(size, '\0');
        const bool isWhole = file && size > 0 && start <= INT32_MAX && DVDFileSeek(file.get(), int32_t(start)) == start
                             && DVDReadBytes(file.get(), bytes.data(), std::size_t(size)) == size;
        return isWhole ? bytes : QByteArray();
    };

    const QByteArray header = read(0, DvdDisc::sectorSize);
    if (!header.startsWith("DVDVIDEO-VMG"))
        return {};
    // The pointer counts sectors, so 1 means byte 2048. The product is made in 64 bits, as a
    // damaged pointer could overflow 32.
    const qint64 table = qint64(qFromBigEndian<quint32>(header.constData() + tablePointerOffset)) * DvdDisc::sectorSize;
    // A pointer of 0 would lead back to the header itself.
    const QByteArray tableHeader = table > 0 ? read(table, tableHeaderSize) : QByteArray();
    if (tableHeader.isEmpty())
        return {};
    // The table header starts with the number of entries: 3 of them make 36 bytes. A count of 0
    // gives an empty result, just like a failed read.
    return read(table + tableHeaderSize, qFromBigEndian<quint16>(tableHeader.constData()) * titleEntrySize);
}

} // namespace

} // namespace Engine::DvdTables

namespace Engine {

double DvdTitle::seconds(int chapter) const
{
    double sum = 0;
    for (const DvdCell &cell : cells)
        sum += chapter == 0 || cell.chapter == chapter ? cell.seconds : 0;
    return sum;
}

} // namespace Engine

namespace Engine::DvdTables {

/// Not through ifoOpen(), which frees the table twice when it cannot read all of it.
QList<TitleEntry> readTitleTable(dvd_reader_t *disc)
{
    constexpr int titleSetOffset = 6;
    constexpr int numberInSetOffset = 7;
    QByteArray entries = titleEntries(disc, DVD_READ_INFO_FILE);
    // The backup is used only when the main file yields no entries; the two are never mixed.
    if (entries.isEmpty())
        entries = titleEntries(disc, DVD_READ_INFO_BACKUP_FILE);
    QList<TitleEntry> table;
    // Ids are positions plus 1, so the table is cut off before a listed id could reach
    // unlistedIdBase.
    for (qsizetype at = 0; at < entries.size() && table.size() < unlistedIdBase - 1; at += titleEntrySize)
        table.append({uchar(entries[at + titleSetOffset]), uchar(entries[at + numberInSetOffset])});
    return table;
}

std::optional<QList<DvdTitle>> readTitleSet(dvd_reader_t *disc, const QList<TitleEntry> &table, int titleSet)
{
    // Set 0 holds the disc's menu and not titles, so it is not opened.
    const IfoPtr set(titleSet > 0 ? ifoOpen(disc, titleSet) : nullptr, ifoClose);
    // titleOf() uses these tables without checking them again.
    if (!set || !set->vtsi_mat || !set->vts_pgcit || !set->vts_ptt_srpt || !set->vts_ptt_srpt->title)
        return std::nullopt;

    QList<DvdTitle> titles;
    // The limit keeps the ids of unlisted titles apart: in set 3 they end at 399, before those of
    // set 4.
    for (int number = 1; number <= std::min<int>(set->vts_ptt_srpt->nr_of_srpts, unlistedIdBase - 1); ++number) {
        std::optional<DvdTitle> title = titleOf(*set, set->vts_ptt_srpt->title[number - 1]);
        if (!title)
            continue;
        const qsizetype listed = table.indexOf(TitleEntry{titleSet, number});
        // If set 3's title 2 stands fifth in the table, its id is 5; if it is not listed, 302. The
        // number counts damaged titles too, so leaving one out does not shift the ids of the
        // others.
        title->id = listed >= 0 ? int(listed) + 1 : titleSet * unlistedIdBase + number;
        title->titleSet = titleSet;
        titles.append(*title);
    }
    return titles;
}

} // namespace Engine::DvdTables
