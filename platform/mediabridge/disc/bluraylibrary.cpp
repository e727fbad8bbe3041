/*
 * Reads a disc's playlist and clip tables through libbluray and turns them into the engine's own
 * types. Since the library follows some references in those tables unchecked, readPlaylist first
 * looks through the raw playlist file and the clip information it names, and asks the library for
 * the playlist only if they pass. It needs a disc from open; isListed and readClipInfo work from
 * the root folder alone. What cannot be read comes back as null, false or nullopt, and library
 * objects are held by pointers that free them.
 */
#include "disc/bluraylibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <libbluray/clpi_data.h>
#include <libbluray/log_control.h>

#include <mutex>
#include <span>

using namespace Qt::StringLiterals;

namespace Engine::BluRayLibrary {
namespace {

using ClipInfoPtr = std::unique_ptr<CLPI_CL, decltype(&bd_free_clpi)>;
using TitleInfoPtr = std::unique_ptr<BLURAY_TITLE_INFO, decltype(&bd_free_title_info)>;

void silenceLibrary()
{
    static std::once_flag once;
    std::call_once(once, bd_set_debug_mask, 0);
}

// A template because the library declares some codes as char and others as unsigned bytes. At most
// three characters are taken, so a code without a closing null is not overrun, and one that starts
// with a null gives an empty string.
template<typename Char>
QString languageOf(const Char (&code)[4])
{
    const auto *text = reinterpret_cast<const char *>(code);
    return QString::fromLatin1(text, qsizetype(qstrnlen(text, 3)));
}

/// None for what the engine need not know in advance (video) or cannot decode.
AVCodecID codecOf(int codingType)
{
    switch (codingType) {
    case BLURAY_STREAM_TYPE_AUDIO_MPEG1:
    case BLURAY_STREAM_TYPE_AUDIO_MPEG2:
        return AV_CODEC_ID_MP2;
    case BLURAY_STREAM_TYPE_AUDIO_LPCM:
        return AV_CODEC_ID_PCM_BLURAY;
    case BLURAY_STREAM_TYPE_AUDIO_AC3:
        return AV_CODEC_ID_AC3;
    case BLURAY_STREAM_TYPE_AUDIO_AC3PLUS:
        return AV_CODEC_ID_EAC3;
    case BLURAY_STREAM_TYPE_AUDIO_TRUHD:
        return AV_CODEC_ID_TRUEHD;
    case BLURAY_STREAM_TYPE_AUDIO_DTS:
    case BLURAY_STREAM_TYPE_AUDIO_DTSHD:
    case BLURAY_STREAM_TYPE_AUDIO_DTSHD_MASTER:
        return AV_CODEC_ID_DTS;
    case BLURAY_STREAM_TYPE_SUB_PG:
        return AV_CODEC_ID_HDMV_PGS_SUBTITLE;
    default:
        return AV_CODEC_ID_NONE;
    }
}

// Video gets no language, and only audio gets a rate and channels; the other fields keep their
// defaults.
DeclaredStream declare(AVMediaType type, const BLURAY_STREAM_INFO &info)
{
    DeclaredStream stream{.type = type, .id = info.pid, .codec = codecOf(info.coding_type)};
    if (type != AVMEDIA_TYPE_VIDEO)
        stream.language = languageOf(info.lang);
    if (type == AVMEDIA_TYPE_AUDIO) {
        // Whatever is not plainly 96 or 192 kHz counts as 48 kHz, the combined rates included.
        // Likewise, every format but mono and stereo counts as six channels.
        stream.sampleRate = info.rate == BLURAY_AUDIO_RATE_96    ? 96000
                            : info.rate == BLURAY_AUDIO_RATE_192 ? 192000
                                                                 : 48000;
        stream.channels = info.format == BLURAY_AUDIO_FORMAT_MONO     ? 1
                          : info.format == BLURAY_AUDIO_FORMAT_STEREO ? 2
                                                                      : 6;
    }
    return stream;
}

// The clip's id is text, so "00012" becomes file number 12. The packet count is widened before it
// is multiplied, as a clip can exceed 4 GB.
BluRayClip clipOf(const BLURAY_CLIP_INFO &info)
{
    BluRayClip clip{QByteArray(info.clip_id).toInt(),
                    int64_t(info.in_time),
                    int64_t(info.out_time),
                    qint64(info.pkt_count) * BluRayDisc::packetSize,
                    {}};
    // Only the first video stream is declared. Audio is kept even when codecOf knows no codec for
    // it, while subtitles other than PG are left out.
    if (info.video_stream_count > 0)
        clip.streams.append(declare(AVMEDIA_TYPE_VIDEO, info.video_streams[0]));
    for (const BLURAY_STREAM_INFO &audio : std::span(info.audio_streams, info.audio_stream_count))
        clip.streams.append(declare(AVMEDIA_TYPE_AUDIO, audio));
    for (const BLURAY_STREAM_INFO &subtitle : std::span(info.pg_streams, info.pg_stream_count)) {
        if (subtitle.coding_type == BLURAY_STREAM_TYPE_SUB_PG)
            clip.streams.append(declare(AVMEDIA_TYPE_SUBTITLE, subtitle));
    }
    return clip;
}

// Null when the library cannot read the file, so callers test the pointer before use. Number 12
// leads to 00012.clpi.
ClipInfoPtr clipInfoOf(const QString &root, int number)
{
    silenceLibrary();
    const QString path = root + QString::asprintf("/BDMV/CLIPINF/%05d.clpi", number);
    return {bd_read_clpi(QFile::encodeName(path)), bd_free_clpi};
}

/// libbluray follows the references of a clip's entry points without looking where they lead.
bool isSafeToRead(const CLPI_CL &info)
{
    if (info.cpi.num_stream_pid == 0)
        return true;
    // This is the same map that entryPointsOf walks. Its coarse list must not be empty, and each
    // reference must point at an existing fine entry: with 100 of those, 99 passes and 100 does
    // not.
    const CLPI_EP_MAP_ENTRY &map = info.cpi.entry[0];
    const std::span coarse(map.coarse, map.num_ep_coarse);
    return !coarse.empty() && std::ranges::all_of(coarse, [&map](const CLPI_EP_COARSE &entry) {
        return entry.ref_ep_fine_id < map.num_ep_fine;
    });
}

// Nullopt when the bytes asked for reach past the end, so that offsets taken from the file itself
// can be tried without a check beforehand.
std::optional<quint32> bigEndianAt(const QByteArray &bytes, qsizetype at, qsizetype size)
{
    if (at < 0 || at + size > bytes.size())
        return std::nullopt;
    quint32 value = 0;
    // The cast to quint8 keeps a byte such as 0xFF from being sign-extended over the bytes already
    // gathered. The bytes 01 2C give 1 * 256 + 44 = 300.
    for (const char byte : bytes.sliced(at, size))
        value = value << 8 | quint8(byte);
    return value;
}

/// libbluray takes the play item of each mark as an index into the list of items, unchecked.
bool hasOnlySafeMarks(const QByteArray &playlist)
{
    constexpr qsizetype listOffset = 8, marksOffset = 12, itemCountAt = 6, markSize = 14, itemOfMarkAt = 2;
    // The header holds the offsets of both lists, and each list holds its own count. If any of
    // these lies outside the content, as with an empty or truncated file, the playlist is refused.
    const auto list = bigEndianAt(playlist, listOffset, 4);
    const auto marks = bigEndianAt(playlist, marksOffset, 4);
    const auto items = list ? bigEndianAt(playlist, qsizetype(*list) + itemCountAt, 2) : std::nullopt;
    const auto markCount = marks ? bigEndianAt(playlist, qsizetype(*marks) + 4, 2) : std::nullopt;
    if (!items || !markCount)
        return false;
    for (quint32 mark = 0; mark < *markCount; ++mark) {
        // For mark 3 this is 6 + 3 * 14 + 2 = 50 bytes after the start of the marks.
        const auto item = bigEndianAt(playlist, qsizetype(*marks) + 6 + mark * markSize + itemOfMarkAt, 2);
        if (!item || *item >= *items)
            return false;
    }
    return true;
}

/// A playlist names each clip by five digits in front of "M2TS".
bool isSafeToReadPlaylist(const QString &root, int playlist)
{
    constexpr int digits = 5;
    constexpr qint64 largestPlaylist = 1024 * 1024;
    QFile file(root + QString::asprintf("/BDMV/PLAYLIST/%05d.mpls", playlist));
    // Only a regular file is opened, and no more than a mebibyte of it is read. Anything else
    // leaves the content empty, which hasOnlySafeMarks refuses.
    const QByteArray content =
        QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly) ? file.read(largestPlaylist) : QByteArray();
    if (!hasOnlySafeMarks(content))
        return false;
    QSet<int> numbers;
    // The search starts at 5 so that five bytes always precede a match. The set makes a clip that
    // the playlist names many times be read once.
    for (qsizetype at = content.indexOf("M2TS", digits); at >= 0; at = content.indexOf("M2TS", at + 1))
        numbers.insert(content.sliced(at - digits, digits).toInt());
    return std::ranges::all_of(numbers, [&root](int number) {
        const ClipInfoPtr info = clipInfoOf(root, number);
        // A clip without readable information has no references to follow, so it does not fail
        // here.
        return !info || isSafeToRead(*info);
    });
}

/// A coarse entry holds the high bits for the fine entries that follow it. The file's start comes first.
QList<BluRayClipMap::EntryPoint> entryPointsOf(const CLPI_CL &info)
{
    QList<BluRayClipMap::EntryPoint> points{{-1, 0}};
    if (info.cpi.num_stream_pid == 0)
        return points;
    const CLPI_EP_MAP_ENTRY &map = info.cpi.entry[0];
    for (int c = 0; c < map.num_ep_coarse; ++c) {
        const CLPI_EP_COARSE &coarse = map.coarse[c];
        // A coarse entry's fine entries run up to the first one of the next, and the last coarse
        // entry takes the rest. With references 0 and 40 and 100 fine entries, the runs are 0 to
        // 39 and 40 to 99. The loop also stops at the number of fine entries, should the next
        // reference exceed it.
        const int end = c + 1 < map.num_ep_coarse ? map.coarse[c + 1].ref_ep_fine_id : map.num_ep_fine;
        for (int f = coarse.ref_ep_fine_id; f < std::min(end, map.num_ep_fine); ++f) {
            // The low 17 bits come from the fine entry and those above from the coarse one:
            // 0x2ABCD and 0x100 give packet 0x20100, which is byte 25,214,976.
            const qint64 packet = (coarse.spn_ep & ~0x1FFFFU) + qint64(map.fine[f].spn_ep);
            // The lowest coarse bit is dropped because the fine time, shifted by 9, covers that
            // place as well. Coarse 3 and fine 100 give 1,048,576 + 51,200 = 1,099,776, or about
            // 12.2 seconds.
            points.append({(int64_t(coarse.pts_ep & ~1) << 19) + (int64_t(map.fine[f].pts_ep) << 9),
                           packet * BluRayDisc::packetSize});
        }
    }
    return points;
}

} // namespace

// Null when there is no BDMV folder, in which case the library is not called, or when the library
// cannot open the disc.
DiscPtr open(const QString &root)
{
    silenceLibrary();
    return {QFileInfo(root + "/BDMV"_L1).isDir() ? bd_open(QFile::encodeName(root), nullptr) : nullptr, bd_close};
}

// Parses the playlist's file without an open disc, and keeps only whether that worked.
bool isListed(const QString &root, int number)
{
    mpls_pl *readable = bd_read_mpls(QFile::encodeName(root + QString::asprintf("/BDMV/PLAYLIST/%05d.mpls", number)));
    bd_free_mpls(readable);
    return readable;
}

std::optional<BluRayPlaylist> readPlaylist(BLURAY *disc, const QString &root, int number)
{
    BluRayPlaylist playlist;
    // The check has to come before the call, which is what makes the library follow the
    // references.
    const TitleInfoPtr info{isSafeToReadPlaylist(root, number) ? bd_get_playlist_info(disc, uint32_t(number), 0)
                                                               : nullptr,
                            bd_free_title_info};
    if (info) {
        for (const BLURAY_CLIP_INFO &clip : std::span(info->clips, info->clip_count))
            playlist.clips.append(clipOf(clip));
    }
    // A clip whose information file is missing has no packets, and would silently be left out.
    const auto isDamaged = [](const BluRayClip &clip) { return clip.size == 0 || clip.outTime < clip.inTime; };
    // One damaged clip rejects the whole playlist, and so does having none, which keeps the
    // promise that a playlist's clips are never empty. A clip that ends at its start time is
    // accepted.
    if (playlist.clips.isEmpty() || std::ranges::any_of(playlist.clips, isDamaged))
        return std::nullopt;
    return playlist;
}

std::optional<BluRayClipInfo> readClipInfo(const QString &root, int number)
{
    const ClipInfoPtr clip = clipInfoOf(root, number);
    if (!clip)
        return std::nullopt;
    BluRayClipInfo info;
    // If several programs list the same PID, the language of the last one stays.
    for (const CLPI_PROG &program : std::span(clip->program.progs, clip->program.num_prog)) {
        for (const CLPI_PROG_STREAM &stream : std::span(program.streams, program.num_streams))
            info.languagesByPid.insert(stream.pid, languageOf(stream.lang));
    }
    info.entryPoints = entryPointsOf(*clip);
    info.fileSize = qint64(clip->clip.num_source_packets) * BluRayDisc::packetSize;
    return info;
}

} // namespace Engine::BluRayLibrary
