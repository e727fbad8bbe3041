/*
 * Writes the records of a disc's tables to a QDataStream, reads them back, and judges whether what
 * was read could be true of the disc. Nothing in the bytes names a field, so the two operators of
 * a record must keep the same order and the same types. Reading marks the stream as corrupt on a
 * wrong count or field size, and the isPlausible functions then weigh the values against fixed
 * limits and the sizes of the disc's files. DiscTableReader decodes an answer first, checks it
 * second, and uses its tables only when both succeed.
 */
#include "disc/disctables.h"

#include "disc/dvdtables.h"

#include <cmath>

// Beside the records that they write, where the lists of them look for them.

QDataStream &operator<<(QDataStream &stream, const dvd_audio_info_s &audio)
{
    stream << int(audio.codec) << audio.sampleRate << audio.channels << audio.streamId;
    // The whole array goes out, zeros included, with its length in front, which readField compares
    // with the size of its own field.
    return stream << QByteArray(audio.language, sizeof audio.language);
}

// N is taken from the field itself. Bytes of any other length mark the stream as corrupt instead
// of being padded or cut without a word.
template<std::size_t N>
void readField(QDataStream &stream, char (&field)[N])
{
    QByteArray bytes;
    stream >> bytes;
    if (bytes.size() != qsizetype(N))
        stream.setStatus(QDataStream::ReadCorruptData);
    // The smaller of the two sizes keeps the copy inside both buffers even after a mismatch; what
    // a short one does not cover stays as it was.
    std::memcpy(field, bytes.constData(), std::min(std::size_t(bytes.size()), N));
}

QDataStream &operator>>(QDataStream &stream, dvd_audio_info_s &audio)
{
    int codec = 0;
    stream >> codec >> audio.sampleRate >> audio.channels >> audio.streamId;
    // Any int passes this cast, so the codec means nothing until isPlausible has held it against
    // the first and last enumerators.
    audio.codec = DvdAudioCodec(codec);
    readField(stream, audio.language);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const dvd_subtitle_info_s &subtitle)
{
    return stream << subtitle.streamId << QByteArray(subtitle.language, sizeof subtitle.language);
}

QDataStream &operator>>(QDataStream &stream, dvd_subtitle_info_s &subtitle)
{
    stream >> subtitle.streamId;
    readField(stream, subtitle.language);
    return stream;
}

namespace {

/// Longer than any disc plays, in seconds.
constexpr double longestPlay = 24 * 3600.0;
constexpr int mostTitlesInSet = 99;
constexpr int mostChapters = 999;
// 25245 cells. Like the other "most" limits of lists, it bounds what readList accepts, and
// isPlausible holds the finished record to it again.
constexpr qsizetype mostCells = 255 * 99;
constexpr qsizetype mostAudioStreams = 8;
constexpr qsizetype mostSubtitleStreams = 32;
constexpr qsizetype mostDeclaredStreams = 64;
constexpr qsizetype mostClips = 999;
constexpr qsizetype mostEntryPoints = qsizetype(1) << 22;
// The largest value of 13 bits, 8191, which is the width of a PID in a transport stream.
constexpr int largestPid = 0x1FFF;
constexpr int largestFileNumber = 99999;
/// A unit of a title's packs plays for at most a second and starts with a navigation pack, a sector of its
/// own: a sector holds no more than that, twice over.
constexpr double mostSecondsPerSector = 2.0;
/// A stream file repeats its tables at least ten times a second, in two packets of 192 bytes: half of that.
constexpr qint64 leastBytesPerSecond = 1920;
/// A clip's times are its timestamps, of 33 bits at 90 kHz.
constexpr int64_t timestampEnd = int64_t(1) << 33;
// Ticks in a second of clip time: timestampEnd comes to about 95443 s, or some 26.5 hours.
constexpr int64_t clockRate = 90'000;

template<typename T>
void writeList(QDataStream &stream, const QList<T> &list)
{
    stream << quint32(list.size());
    for (const T &item : list)
        stream << item;
}

/// Not through QDataStream's own reading of a list, which makes room for as many items as the count says
/// before it reads any: a damaged count is not to cost the memory that it names.
template<typename T>
void readList(QDataStream &stream, QList<T> &list, qsizetype most)
{
    quint32 count = 0;
    stream >> count;
    list.clear();
    // Every item takes at least one byte, so a count above the bytes that are left cannot be true:
    // with 20 bytes to come, a count of 1000 is refused before any item is made. The list has been
    // cleared by then and stays empty.
    if (qsizetype(count) > most || qint64(count) > stream.device()->bytesAvailable()) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    // The list grows by one item at a time and stops at the first failure. Its last item may then
    // be half read, so the list counts only if the stream's status is still Ok.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i)
        stream >> list.emplace_back();
}

} // namespace

namespace Engine {

QDataStream &operator<<(QDataStream &stream, const DvdCell &cell)
{
    return stream << cell.firstSector << cell.lastSector << cell.seconds << cell.chapter << cell.interleaved
                  << cell.continues;
}

QDataStream &operator>>(QDataStream &stream, DvdCell &cell)
{
    return stream >> cell.firstSector >> cell.lastSector >> cell.seconds >> cell.chapter >> cell.interleaved
           >> cell.continues;
}

QDataStream &operator<<(QDataStream &stream, const DeclaredStream &declared)
{
    return stream << int(declared.type) << declared.id << int(declared.codec) << declared.sampleRate
                  << declared.channels << declared.language << declared.extradata;
}

QDataStream &operator>>(QDataStream &stream, DeclaredStream &declared)
{
    int type = 0;
    int codec = 0;
    stream >> type >> declared.id >> codec >> declared.sampleRate >> declared.channels >> declared.language
        >> declared.extradata;
    // The casts take any number; isPlausible lets through three media types and a short list of
    // codecs.
    declared.type = AVMediaType(type);
    declared.codec = AVCodecID(codec);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const BluRayClip &clip)
{
    // The times are converted because int64_t need not be the same type as qint64, which the
    // stream writes. Reading needs a reference to the exact type, hence the local variables in the
    // operator below.
    stream << clip.fileNumber << qint64(clip.inTime) << qint64(clip.outTime) << clip.size;
    writeList(stream, clip.streams);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, BluRayClip &clip)
{
    qint64 inTime = 0;
    qint64 outTime = 0;
    stream >> clip.fileNumber >> inTime >> outTime >> clip.size;
    readList(stream, clip.streams, mostDeclaredStreams);
    clip.inTime = inTime;
    clip.outTime = outTime;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const BluRayClipMap::EntryPoint &point)
{
    return stream << qint64(point.time) << point.byte;
}

QDataStream &operator>>(QDataStream &stream, BluRayClipMap::EntryPoint &point)
{
    qint64 time = 0;
    stream >> time >> point.byte;
    point.time = time;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const DvdTitle &title)
{
    stream << title.id << title.titleSet << title.chapterCount;
    writeList(stream, title.cells);
    stream << title.video.width << title.video.height << title.video.aspectNum << title.video.aspectDen;
    writeList(stream, title.audio);
    writeList(stream, title.subtitles);
    stream << title.subtitleFrame;
    // The colors go without a count: the reading side takes as many as its own palette holds, so
    // both programs must agree on its size.
    for (const uint32_t color : title.subtitlePalette)
        stream << color;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, DvdTitle &title)
{
    stream >> title.id >> title.titleSet >> title.chapterCount;
    readList(stream, title.cells, mostCells);
    stream >> title.video.width >> title.video.height >> title.video.aspectNum >> title.video.aspectDen;
    readList(stream, title.audio, mostAudioStreams);
    readList(stream, title.subtitles, mostSubtitleStreams);
    stream >> title.subtitleFrame;
    for (uint32_t &color : title.subtitlePalette)
        stream >> color;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const BluRayPlaylist &playlist)
{
    writeList(stream, playlist.clips);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, BluRayPlaylist &playlist)
{
    readList(stream, playlist.clips, mostClips);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const BluRayClipInfo &info)
{
    stream << info.languagesByPid;
    writeList(stream, info.entryPoints);
    return stream << info.fileSize;
}

QDataStream &operator>>(QDataStream &stream, BluRayClipInfo &info)
{
    // The map is read by Qt's own operator, not by readList; its PIDs and language codes are
    // looked at afterwards, in isPlausible.
    stream >> info.languagesByPid;
    readList(stream, info.entryPoints, mostEntryPoints);
    return stream >> info.fileSize;
}

} // namespace Engine

namespace Engine::DiscTables {
namespace {

// Zero and exactly 86400 s pass; infinities and NaN do not.
bool isLength(double seconds)
{
    return std::isfinite(seconds) && seconds >= 0 && seconds <= longestPlay;
}

// One zero anywhere in the field is enough: read as a C string, it then ends within its N bytes.
template<std::size_t N>
bool endsInZero(const char (&field)[N])
{
    return std::find(field, field + N, '\0') != field + N;
}

// An empty code passes, as for a stream without a language. Only the length is checked, not the
// letters.
bool isLanguage(const QString &code)
{
    return code.size() <= 3;
}

/// The sectors of the title's cells that lie in the set's VOB files.
qint64 sectorsHeld(const DvdTitle &title, qint64 vobSectors)
{
    // With 1000 sectors in the VOB files, a cell from 900 to 1099 counts min(1099, 999) - 900 + 1
    // = 100. One from 1200 to 1300 would give -200 and counts 0, so that it takes nothing from the
    // others.
    qint64 sectors = 0;
    for (const DvdCell &cell : title.cells)
        sectors += std::max<qint64>(0, std::min<qint64>(cell.lastSector, vobSectors - 1) - cell.firstSector + 1);
    return sectors;
}

bool isPlausible(const DvdTitle &title, int titleSet, qint64 vobSectors)
{
    const bool listed = title.id >= 1 && title.id < DvdTables::unlistedIdBase;
    // A title has either an id below unlistedIdBase or one made from its set: in set 2, from 2 *
    // unlistedIdBase + 1 to 2 * unlistedIdBase + 99. An id made for another set is refused.
    const int numberInSet = title.id - titleSet * DvdTables::unlistedIdBase;
    const bool unlisted = numberInSet >= 1 && numberInSet <= mostTitlesInSet;
    const auto cellIsPlausible = [&title](const DvdCell &cell) {
        return cell.lastSector >= cell.firstSector && isLength(cell.seconds) && cell.chapter >= 1
               && cell.chapter <= title.chapterCount;
    };
    const auto audioIsPlausible = [](const dvd_audio_info_s &audio) {
        return audio.codec >= DvdAudioCodec::None && audio.codec <= DvdAudioCodec::Dts
               && (audio.sampleRate == 48000 || audio.sampleRate == 96000) && audio.channels >= 1 && audio.channels <= 8
               && audio.streamId >= 0x80 && audio.streamId <= 0x1C7 && endsInZero(audio.language);
    };
    const auto subtitleIsPlausible = [](const dvd_subtitle_info_s &subtitle) {
        return subtitle.streamId >= 0x20 && subtitle.streamId < 0x40 && endsInZero(subtitle.language);
    };
    const QSize frame = title.subtitleFrame;
    // The last condition ties the length to the disc: cells that hold 100 sectors may play for 200
    // s at most, and a title with none of its sectors in the files must last 0 s. Lists of streams
    // may be empty.
    return (listed || unlisted) && title.titleSet == titleSet && title.chapterCount >= 1
           && title.chapterCount <= mostChapters && title.cells.size() <= mostCells
           && std::ranges::all_of(title.cells, cellIsPlausible) && title.audio.size() <= mostAudioStreams
           && std::ranges::all_of(title.audio, audioIsPlausible) && title.subtitles.size() <= mostSubtitleStreams
           && std::ranges::all_of(title.subtitles, subtitleIsPlausible) && title.video.width > 0
           && title.video.width <= DvdTitle::fullWidth && title.video.height > 0 && title.video.height <= 576
           && title.video.aspectNum > 0 && title.video.aspectDen > 0 && frame.width() == DvdTitle::fullWidth
           && (frame.height() == 480 || frame.height() == 576) && isLength(title.seconds())
           && title.seconds() <= double(sectorsHeld(title, vobSectors)) * mostSecondsPerSector;
}

bool isPlausible(const DeclaredStream &stream)
{
    const bool isKnownType =
        stream.type == AVMEDIA_TYPE_VIDEO || stream.type == AVMEDIA_TYPE_AUDIO || stream.type == AVMEDIA_TYPE_SUBTITLE;
    constexpr std::array codecs{
        AV_CODEC_ID_NONE, AV_CODEC_ID_MP2,    AV_CODEC_ID_PCM_BLURAY, AV_CODEC_ID_AC3,
        AV_CODEC_ID_EAC3, AV_CODEC_ID_TRUEHD, AV_CODEC_ID_DTS,        AV_CODEC_ID_HDMV_PGS_SUBTITLE};
    // A rate or channel count of 0 passes, and so does AV_CODEC_ID_NONE. Extradata must be empty.
    return isKnownType && stream.id >= 0 && stream.id <= largestPid
           && std::ranges::find(codecs, stream.codec) != codecs.end() && stream.sampleRate >= 0
           && stream.sampleRate <= 192000 && stream.channels >= 0 && stream.channels <= 8 && isLanguage(stream.language)
           && stream.extradata.isEmpty();
}

// A stream file that is not there has 0 bytes, so no clip of it passes. The length is compared in
// whole seconds: a file of 192000 bytes allows 192000 / 1920 = 100, so 9089999 ticks still pass
// and 9090000, which make 101, do not.
bool isPlausible(const BluRayClip &clip, qint64 fileBytes)
{
    // In this order, so that no time that is out of bounds is counted with.
    return clip.fileNumber >= 0 && clip.fileNumber <= largestFileNumber && clip.inTime >= 0
           && clip.outTime >= clip.inTime && clip.outTime < timestampEnd && clip.size > 0 && clip.size <= fileBytes
           && (clip.outTime - clip.inTime) / clockRate <= fileBytes / leastBytesPerSecond
           && clip.streams.size() <= mostDeclaredStreams
           && std::ranges::all_of(clip.streams, [](const DeclaredStream &stream) { return isPlausible(stream); });
}

} // namespace

QDataStream &operator<<(QDataStream &stream, const DvdTitleSet &set)
{
    // The flag keeps a set that could not be read apart from one that was read and has no titles:
    // readDvd turns to the backup for the first only.
    stream << set.has_value();
    if (set)
        writeList(stream, *set);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, DvdTitleSet &set)
{
    bool has = false;
    stream >> has;
    // A record that is used again must not keep its old titles when the flag says that there are
    // none.
    set.reset();
    if (has)
        readList(stream, set.emplace(), mostTitlesInSet);
    return stream;
}

// The token is both the reader's argument and the entry in the list of pending parts, and partOf
// in the disc table reader takes it apart again, so the two must change together. Number 3 gives
// "3", "3.bup", "p3" or "c3", without leading zeros; the index ignores its number.
QString tokenOf(Part part, int number)
{
    using namespace Qt::StringLiterals;
    switch (part) {
    case Part::DvdTitleSet:
        return QString::number(number);
    case Part::DvdTitleSetBackup:
        return QString::number(number) + u".bup"_s;
    case Part::BluRayIndex:
        return u"index"_s;
    case Part::BluRayPlaylist:
        return u"p"_s + QString::number(number);
    case Part::BluRayClip:
        return u"c"_s + QString::number(number);
    }
    // Reached when a part was cast from a byte that names no enumerator. The null string matches
    // no pending part, so runReader takes such an announcement for nonsense.
    return {};
}

void setUp(QDataStream &stream)
{
    // The byte layout of Qt's types depends on this version, so the writing and the reading side
    // must use the same one, whichever Qt each runs with.
    stream.setVersion(QDataStream::Qt_6_4);
}

bool isPlausible(const DvdTitleSet &set, int titleSet, qint64 vobSectors)
{
    // An unset set passes, since "could not be read" is a valid answer. One implausible title
    // refuses the whole set.
    return !set || (set->size() <= mostTitlesInSet && std::ranges::all_of(*set, [&](const DvdTitle &title) {
                        return isPlausible(title, titleSet, vobSectors);
                    }));
}

bool isPlausible(const BluRayPlaylistAnswer &answer, const std::function<qint64(int fileNumber)> &streamFileBytes)
{
    if (!answer.playlist)
        return true;
    const QList<BluRayClip> &clips = answer.playlist->clips;
    // A playlist may come only with an answer that is marked as listed, and one bad clip refuses
    // all of it. The size is looked up for each clip by its file number.
    return answer.listed && !clips.isEmpty() && clips.size() <= mostClips
           && std::ranges::all_of(
               clips, [&](const BluRayClip &clip) { return isPlausible(clip, streamFileBytes(clip.fileNumber)); });
}

bool isPlausible(const std::optional<BluRayClipInfo> &info, qint64 streamFileBytes)
{
    if (!info)
        return true;
    const auto languageIsPlausible = [&info](int pid) {
        return pid >= 0 && pid <= largestPid && isLanguage(info->languagesByPid.value(pid));
    };
    const auto &points = info->entryPoints;
    // The first entry point must be the start of the file at time -1, which lies before every time
    // from 0 on. The test for an empty list has to come before first(), which needs an item.
    return std::ranges::all_of(info->languagesByPid.keys(), languageIsPlausible) && !points.isEmpty()
           && points.first().time == -1 && points.first().byte == 0 && info->fileSize >= 0
           && info->fileSize <= streamFileBytes
           && std::ranges::all_of(points, [&info](const BluRayClipMap::EntryPoint &point) {
                  // An entry point may lie right at the end of the file, but not beyond it.
                  return point.byte >= 0 && point.byte <= info->fileSize;
              });
}

} // namespace Engine::DiscTables
