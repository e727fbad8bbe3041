#include "disc/bluraydisc.h"

#include "mediabridge/disclayout.h"

#include <QDir>
#include <QMutex>

#include <libbluray/clpi_data.h>
#include <libbluray/log_control.h>

#include <mutex>
#include <span>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

using TitleInfoPtr = std::unique_ptr<BLURAY_TITLE_INFO, decltype(&bd_free_title_info)>;

constexpr int sourcePacketSize = 192;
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
    BluRayClip clip{int64_t(info.in_time), int64_t(info.out_time), qint64(info.pkt_count) * sourcePacketSize, {}};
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

} // namespace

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
    const BLURAY_DISC_INFO *info = disc.m_handle ? bd_get_disc_info(disc.handle()) : nullptr;
    if (!info)
        return Failure{u"There is no readable Blu-ray in \"%1\""_s.arg(root)};
    // Without a library that handles the protection, the first encrypted unit fails the reading.
    if (info->aacs_handled || info->bdplus_handled)
        return Failure{u"The Blu-ray is copy-protected"_s};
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
    silenceLibrary();
    const QString path = root + QString::asprintf("/BDMV/CLIPINF/%05d.clpi", number);
    const std::unique_ptr<CLPI_CL, decltype(&bd_free_clpi)> clip(bd_read_clpi(QFile::encodeName(path)), bd_free_clpi);
    QMap<int, QString> languages;
    if (!clip)
        return languages;
    for (const CLPI_PROG &program : std::span(clip->program.progs, clip->program.num_prog)) {
        for (const CLPI_PROG_STREAM &stream : std::span(program.streams, program.num_streams))
            languages.insert(stream.pid, languageOf(stream.lang));
    }
    return languages;
}

bool BluRayDisc::isBdav(const QString &root)
{
    return DiscLayout::bdStreamFolder(root).endsWith("/BDAV/STREAM"_L1);
}

QList<int> BluRayDisc::playlistNumbers() const
{
    QList<int> numbers;
    const uint32_t count = bd_get_titles(handle(), TITLES_ALL, 0);
    for (uint32_t index = 0; index < count; ++index) {
        if (const TitleInfoPtr info{bd_get_title_info(handle(), index, 0), bd_free_title_info})
            numbers.append(int(info->playlist));
    }
    std::ranges::sort(numbers);
    return numbers;
}

Result<BluRayPlaylist> BluRayDisc::readPlaylist(int number) const
{
    if (const QMutexLocker lock(&cache().mutex); cache().playlists.contains({m_root, number}))
        return cache().playlists.value({m_root, number});

    BluRayPlaylist playlist;
    if (const TitleInfoPtr info{bd_get_playlist_info(handle(), uint32_t(number), 0), bd_free_title_info}) {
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
