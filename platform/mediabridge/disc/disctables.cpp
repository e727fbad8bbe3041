#include "disc/disctables.h"

#include "disc/dvdtables.h"

#include <cmath>

// Beside the records that they write, where the lists of them look for them.

QDataStream &operator<<(QDataStream &stream, const dvd_audio_info_s &audio)
{
    stream << int(audio.codec) << audio.sampleRate << audio.channels << audio.streamId;
    return stream << QByteArray(audio.language, sizeof audio.language);
}

template<std::size_t N>
void readField(QDataStream &stream, char (&field)[N])
{
    QByteArray bytes;
    stream >> bytes;
    if (bytes.size() != qsizetype(N))
        stream.setStatus(QDataStream::ReadCorruptData);
    std::memcpy(field, bytes.constData(), std::min(std::size_t(bytes.size()), N));
}

QDataStream &operator>>(QDataStream &stream, dvd_audio_info_s &audio)
{
    int codec = 0;
    stream >> codec >> audio.sampleRate >> audio.channels >> audio.streamId;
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
    declared.type = AVMediaType(type);
    declared.codec = AVCodecID(codec);
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const BluRayClip &clip)
{
    return stream << clip.fileNumber << qint64(clip.inTime) << qint64(clip.outTime) << clip.size << clip.streams;
}

QDataStream &operator>>(QDataStream &stream, BluRayClip &clip)
{
    qint64 inTime = 0;
    qint64 outTime = 0;
    stream >> clip.fileNumber >> inTime >> outTime >> clip.size >> clip.streams;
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
    stream << title.id << title.titleSet << title.chapterCount << title.cells;
    stream << title.video.width << title.video.height << title.video.aspectNum << title.video.aspectDen;
    stream << title.audio << title.subtitles << title.subtitleFrame;
    for (const uint32_t color : title.subtitlePalette)
        stream << color;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, DvdTitle &title)
{
    stream >> title.id >> title.titleSet >> title.chapterCount >> title.cells;
    stream >> title.video.width >> title.video.height >> title.video.aspectNum >> title.video.aspectDen;
    stream >> title.audio >> title.subtitles >> title.subtitleFrame;
    for (uint32_t &color : title.subtitlePalette)
        stream >> color;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const BluRayPlaylist &playlist)
{
    return stream << playlist.clips;
}

QDataStream &operator>>(QDataStream &stream, BluRayPlaylist &playlist)
{
    return stream >> playlist.clips;
}

QDataStream &operator<<(QDataStream &stream, const BluRayClipInfo &info)
{
    return stream << info.languagesByPid << info.entryPoints << info.fileSize;
}

QDataStream &operator>>(QDataStream &stream, BluRayClipInfo &info)
{
    return stream >> info.languagesByPid >> info.entryPoints >> info.fileSize;
}

} // namespace Engine

namespace Engine::DiscTables {
namespace {

/// Longer than any disc plays, in seconds.
constexpr double longestPlay = 24 * 3600.0;
constexpr int mostTitlesInSet = 99;
constexpr int mostChapters = 999;
constexpr qsizetype mostCells = 255 * 99;
constexpr qsizetype mostClips = 999;
constexpr int largestPid = 0x1FFF;
constexpr int largestFileNumber = 99999;

bool isLength(double seconds)
{
    return std::isfinite(seconds) && seconds >= 0 && seconds <= longestPlay;
}

template<std::size_t N>
bool endsInZero(const char (&field)[N])
{
    return std::find(field, field + N, '\0') != field + N;
}

bool isLanguage(const QString &code)
{
    return code.size() <= 3;
}

bool isPlausible(const DvdTitle &title, int titleSet)
{
    const bool listed = title.id >= 1 && title.id < DvdTables::unlistedIdBase;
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
    return (listed || unlisted) && title.titleSet == titleSet && title.chapterCount >= 1
           && title.chapterCount <= mostChapters && title.cells.size() <= mostCells
           && std::ranges::all_of(title.cells, cellIsPlausible) && title.audio.size() <= 8
           && std::ranges::all_of(title.audio, audioIsPlausible) && title.subtitles.size() <= 32
           && std::ranges::all_of(title.subtitles, subtitleIsPlausible) && title.video.width > 0
           && title.video.width <= DvdTitle::fullWidth && title.video.height > 0 && title.video.height <= 576
           && title.video.aspectNum > 0 && title.video.aspectDen > 0 && frame.width() == DvdTitle::fullWidth
           && (frame.height() == 480 || frame.height() == 576) && isLength(title.seconds());
}

bool isPlausible(const DeclaredStream &stream)
{
    const bool isKnownType =
        stream.type == AVMEDIA_TYPE_VIDEO || stream.type == AVMEDIA_TYPE_AUDIO || stream.type == AVMEDIA_TYPE_SUBTITLE;
    constexpr std::array codecs{
        AV_CODEC_ID_NONE, AV_CODEC_ID_MP2,    AV_CODEC_ID_PCM_BLURAY, AV_CODEC_ID_AC3,
        AV_CODEC_ID_EAC3, AV_CODEC_ID_TRUEHD, AV_CODEC_ID_DTS,        AV_CODEC_ID_HDMV_PGS_SUBTITLE};
    return isKnownType && stream.id >= 0 && stream.id <= largestPid
           && std::ranges::find(codecs, stream.codec) != codecs.end() && stream.sampleRate >= 0
           && stream.sampleRate <= 192000 && stream.channels >= 0 && stream.channels <= 8 && isLanguage(stream.language)
           && stream.extradata.isEmpty();
}

bool isPlausible(const BluRayClip &clip)
{
    return clip.fileNumber >= 0 && clip.fileNumber <= largestFileNumber && clip.inTime >= 0
           && clip.outTime >= clip.inTime && clip.size > 0 && clip.streams.size() <= 64
           && std::ranges::all_of(clip.streams, [](const DeclaredStream &stream) { return isPlausible(stream); });
}

} // namespace

void setUp(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_6_4);
}

bool isPlausible(const DvdTitleSet &set, int titleSet)
{
    return !set || (set->size() <= mostTitlesInSet && std::ranges::all_of(*set, [titleSet](const DvdTitle &title) {
                        return isPlausible(title, titleSet);
                    }));
}

bool isPlausible(const BluRayPlaylistAnswer &answer)
{
    if (!answer.playlist)
        return true;
    const QList<BluRayClip> &clips = answer.playlist->clips;
    return answer.listed && !clips.isEmpty() && clips.size() <= mostClips
           && std::ranges::all_of(clips, [](const BluRayClip &clip) { return isPlausible(clip); });
}

bool isPlausible(const std::optional<BluRayClipInfo> &info)
{
    if (!info)
        return true;
    const auto languageIsPlausible = [&info](int pid) {
        return pid >= 0 && pid <= largestPid && isLanguage(info->languagesByPid.value(pid));
    };
    const auto &points = info->entryPoints;
    return std::ranges::all_of(info->languagesByPid.keys(), languageIsPlausible) && !points.isEmpty()
           && points.first().time == -1 && points.first().byte == 0 && info->fileSize >= 0
           && std::ranges::all_of(points, [](const BluRayClipMap::EntryPoint &point) { return point.byte >= 0; });
}

} // namespace Engine::DiscTables
