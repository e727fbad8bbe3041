#include "disc/bluraydisc.h"

#include "mediabridge/disclayout.h"

#include <QDir>
#include <QMutex>
#include <QSet>

#include <libbluray/clpi_data.h>
#include <libbluray/log_control.h>

#include <mutex>
#include <optional>
#include <span>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

using ClipInfoPtr = std::unique_ptr<CLPI_CL, decltype(&bd_free_clpi)>;
using EntryPoints = QList<BluRayClipMap::EntryPoint>;
using TitleInfoPtr = std::unique_ptr<BLURAY_TITLE_INFO, decltype(&bd_free_title_info)>;

constexpr double clockRate = 90'000;

struct PlaylistCache
{
    QMutex mutex;
    bool enabled = false;
    QMap<std::pair<QString, int>, BluRayPlaylist> playlists;
};

PlaylistCache &cache()
{
    static PlaylistCache instance;
    return instance;
}

void silenceLibrary()
{
    static std::once_flag once;
    std::call_once(once, bd_set_debug_mask, 0);
}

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

DeclaredStream declare(AVMediaType type, const BLURAY_STREAM_INFO &info)
{
    DeclaredStream stream{.type = type, .id = info.pid, .codec = codecOf(info.coding_type)};
    if (type != AVMEDIA_TYPE_VIDEO)
        stream.language = languageOf(info.lang);
    if (type == AVMEDIA_TYPE_AUDIO) {
        stream.sampleRate = info.rate == BLURAY_AUDIO_RATE_96    ? 96000
                            : info.rate == BLURAY_AUDIO_RATE_192 ? 192000
                                                                 : 48000;
        stream.channels = info.format == BLURAY_AUDIO_FORMAT_MONO     ? 1
                          : info.format == BLURAY_AUDIO_FORMAT_STEREO ? 2
                                                                      : 6;
    }
    return stream;
}

BluRayClip clipOf(const BLURAY_CLIP_INFO &info)
{
    BluRayClip clip{QByteArray(info.clip_id).toInt(),
                    int64_t(info.in_time),
                    int64_t(info.out_time),
                    qint64(info.pkt_count) * BluRayDisc::packetSize,
                    {}};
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

int64_t lengthOf(const BluRayClip &clip)
{
    return clip.outTime - clip.inTime;
}

ClipInfoPtr readClipInfo(const QString &root, int number)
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
    const CLPI_EP_MAP_ENTRY &map = info.cpi.entry[0];
    const std::span coarse(map.coarse, map.num_ep_coarse);
    return !coarse.empty() && std::ranges::all_of(coarse, [&map](const CLPI_EP_COARSE &entry) {
        return entry.ref_ep_fine_id < map.num_ep_fine;
    });
}

std::optional<quint32> bigEndianAt(const QByteArray &bytes, qsizetype at, qsizetype size)
{
    if (at < 0 || at + size > bytes.size())
        return std::nullopt;
    quint32 value = 0;
    for (const char byte : bytes.sliced(at, size))
        value = value << 8 | quint8(byte);
    return value;
}

/// libbluray takes the play item of each mark as an index into the list of items, unchecked.
bool hasOnlySafeMarks(const QByteArray &playlist)
{
    constexpr qsizetype listOffset = 8, marksOffset = 12, itemCountAt = 6, markSize = 14, itemOfMarkAt = 2;
    const auto list = bigEndianAt(playlist, listOffset, 4);
    const auto marks = bigEndianAt(playlist, marksOffset, 4);
    const auto items = list ? bigEndianAt(playlist, qsizetype(*list) + itemCountAt, 2) : std::nullopt;
    const auto markCount = marks ? bigEndianAt(playlist, qsizetype(*marks) + 4, 2) : std::nullopt;
    if (!items || !markCount)
        return false;
    for (quint32 mark = 0; mark < *markCount; ++mark) {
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
    const QByteArray content =
        QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly) ? file.read(largestPlaylist) : QByteArray();
    if (!hasOnlySafeMarks(content))
        return false;
    QSet<int> numbers;
    for (qsizetype at = content.indexOf("M2TS", digits); at >= 0; at = content.indexOf("M2TS", at + 1))
        numbers.insert(content.sliced(at - digits, digits).toInt());
    return std::ranges::all_of(numbers, [&root](int number) {
        const ClipInfoPtr info = readClipInfo(root, number);
        return !info || isSafeToRead(*info);
    });
}

/// A coarse entry holds the high bits for the fine entries that follow it. The file's start comes first.
EntryPoints entryPointsOf(const CLPI_CL &info)
{
    EntryPoints points{{-1, 0}};
    if (info.cpi.num_stream_pid == 0)
        return points;
    const CLPI_EP_MAP_ENTRY &map = info.cpi.entry[0];
    for (int c = 0; c < map.num_ep_coarse; ++c) {
        const CLPI_EP_COARSE &coarse = map.coarse[c];
        const int end = c + 1 < map.num_ep_coarse ? map.coarse[c + 1].ref_ep_fine_id : map.num_ep_fine;
        for (int f = coarse.ref_ep_fine_id; f < std::min(end, map.num_ep_fine); ++f) {
            const qint64 packet = (coarse.spn_ep & ~0x1FFFFU) + qint64(map.fine[f].spn_ep);
            points.append({(int64_t(coarse.pts_ep & ~1) << 19) + (int64_t(map.fine[f].pts_ep) << 9),
                           packet * BluRayDisc::packetSize});
        }
    }
    return points;
}

/// The timestamps of a file may start over, so a time can be in it more than once. The right place is
/// the one from which the clip's size leads to an entry point or to the end.
qsizetype firstEntryPoint(const EntryPoints &points, const BluRayClip &clip, qint64 fileSize)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const bool isLastOfRun = i + 1 == points.size() || points[i + 1].time < points[i].time;
        if (points[i].time > clip.inTime || (!isLastOfRun && points[i + 1].time <= clip.inTime))
            continue;
        const qint64 end = points[i].byte + clip.size;
        if (end == fileSize || std::ranges::binary_search(points, end, {}, &BluRayClipMap::EntryPoint::byte))
            return i;
        first = first < 0 ? i : first;
    }
    return std::max<qsizetype>(first, 0);
}

} // namespace

qint64 BluRayClipMap::byteBefore(int64_t time) const
{
    const auto after =
        std::ranges::upper_bound(entryPoints.begin() + 1, entryPoints.end(), time, {}, &EntryPoint::time);
    return (after - 1)->byte;
}

double BluRayPlaylist::seconds() const
{
    int64_t sum = 0;
    for (const BluRayClip &clip : clips)
        sum += lengthOf(clip);
    return double(sum) / clockRate;
}

qsizetype BluRayPlaylist::mainClip() const
{
    return std::ranges::max_element(clips, {}, lengthOf) - clips.begin();
}

Result<BluRayDisc> BluRayDisc::open(const QString &root)
{
    silenceLibrary();
    BluRayDisc disc;
    disc.m_root = root;
    if (QFileInfo(root + "/BDMV"_L1).isDir())
        disc.m_handle.reset(bd_open(QFile::encodeName(root), nullptr));
    if (!disc.m_handle)
        return Failure{u"There is no readable Blu-ray in \"%1\""_s.arg(root)};
    return disc;
}

void BluRayDisc::setCacheEnabled(bool enabled)
{
    const QMutexLocker lock(&cache().mutex);
    cache().enabled = enabled;
    cache().playlists.clear();
}

void BluRayDisc::clearCache()
{
    const QMutexLocker lock(&cache().mutex);
    cache().playlists.clear();
}

QString BluRayDisc::streamFilePath(const QString &root, int number)
{
    for (const QString &name : DiscLayout::bdStreamFiles(root)) {
        if (DiscLayout::fileNumber(name) == number)
            return DiscLayout::bdStreamFolder(root) + u'/' + name;
    }
    return {};
}

QMap<int, QString> BluRayDisc::languagesByPid(const QString &root, int number)
{
    const ClipInfoPtr clip = readClipInfo(root, number);
    QMap<int, QString> languages;
    if (!clip)
        return languages;
    for (const CLPI_PROG &program : std::span(clip->program.progs, clip->program.num_prog)) {
        for (const CLPI_PROG_STREAM &stream : std::span(program.streams, program.num_streams))
            languages.insert(stream.pid, languageOf(stream.lang));
    }
    return languages;
}

Result<BluRayClipMap> BluRayDisc::readClipMap(const QString &root, const BluRayClip &clip)
{
    const ClipInfoPtr info = readClipInfo(root, clip.fileNumber);
    if (!info)
        return Failure{u"The information on stream file %1 of the Blu-ray cannot be read"_s.arg(clip.fileNumber)};
    const qint64 fileSize = qint64(info->clip.num_source_packets) * packetSize;
    const EntryPoints points = entryPointsOf(*info);
    const auto first = points.begin() + firstEntryPoint(points, clip, fileSize);
    const auto end = std::ranges::is_sorted_until(first, points.end(), {}, &BluRayClipMap::EntryPoint::time);
    return BluRayClipMap{EntryPoints(first, end), end == points.end() ? fileSize : end->byte};
}

bool BluRayDisc::isBdav(const QString &root)
{
    return DiscLayout::bdStreamFolder(root).endsWith("/BDAV/STREAM"_L1);
}

QList<int> BluRayDisc::playlistNumbers() const
{
    QList<int> numbers;
    // Not bd_get_titles(), which reads the entry points of every clip unchecked.
    for (const QFileInfo &file : QDir(m_root + "/BDMV/PLAYLIST"_L1).entryInfoList({u"?????.mpls"_s}, QDir::Files)) {
        if (mpls_pl *readable = bd_read_mpls(QFile::encodeName(file.filePath()))) {
            bd_free_mpls(readable);
            numbers.append(DiscLayout::fileNumber(file.fileName()));
        }
    }
    std::ranges::sort(numbers);
    return numbers;
}

Result<BluRayPlaylist> BluRayDisc::readPlaylist(int number) const
{
    if (const QMutexLocker lock(&cache().mutex); cache().playlists.contains({m_root, number}))
        return cache().playlists.value({m_root, number});

    BluRayPlaylist playlist;
    const TitleInfoPtr info{
        isSafeToReadPlaylist(m_root, number) ? bd_get_playlist_info(m_handle.get(), uint32_t(number), 0) : nullptr,
        bd_free_title_info};
    if (info) {
        for (const BLURAY_CLIP_INFO &clip : std::span(info->clips, info->clip_count))
            playlist.clips.append(clipOf(clip));
    }
    // A clip whose information file is missing has no packets, and would silently be left out.
    const auto isDamaged = [](const BluRayClip &clip) { return clip.size == 0 || lengthOf(clip) < 0; };
    if (playlist.clips.isEmpty() || std::ranges::any_of(playlist.clips, isDamaged))
        return Failure{u"Playlist %1 of the Blu-ray cannot be read"_s.arg(number)};

    if (const QMutexLocker lock(&cache().mutex); cache().enabled)
        cache().playlists.insert({m_root, number}, playlist);
    return playlist;
}

} // namespace Engine
