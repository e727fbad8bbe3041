#include "disc/discsources.h"

#include "disc/bluraydisc.h"
#include "disc/segmentedsource.h"
#include "source/filesource.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr double clockRate = 90'000;

/// Encryption spares only the first 16 bytes of a unit, so its second packet loses its sync byte.
bool isEncrypted(const QString &streamFile)
{
    constexpr int packetSize = 192;
    constexpr int syncOffset = 4;
    constexpr char syncByte = 0x47;
    QFile file(streamFile);
    const QByteArray head =
        QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly) ? file.read(2 * packetSize) : QByteArray();
    return head.size() == 2 * packetSize && (head[0] & 0xC0) != 0 && head[syncOffset] == syncByte
           && head[packetSize + syncOffset] != syncByte;
}

/// The rest of the clip at which the selected playlist stands.
class ClipReader final : public ByteReader
{
public:
    ClipReader(BLURAY *disc, qint64 size) : m_disc(disc), m_left(size) {}

    Result<qint64> read(std::span<char> buffer) override
    {
        // The library skips what it cannot read, and a short count is the only sign of that.
        const int count = int(std::min(m_left, qint64(buffer.size())));
        if (count > 0 && bd_read(m_disc, reinterpret_cast<unsigned char *>(buffer.data()), count) != count)
            return Failure{
                u"The Blu-ray is damaged or copy-protected at byte %1 of the playlist"_s.arg(bd_tell(m_disc))};
        m_left -= count;
        return qint64(count);
    }

private:
    BLURAY *m_disc;
    qint64 m_left;
};

/// A segment is a clip.
class PlaylistSource final : public SegmentedSource
{
public:
    PlaylistSource(BluRayDisc disc, const Observer &observer)
        : SegmentedSource("mpegts", observer), m_disc(std::move(disc))
    {}

    Result<void> startPlaylist(int number)
    {
        const auto playlist = m_disc.readPlaylist(number);
        if (!playlist)
            return playlist.failure();
        if (!bd_select_playlist(m_disc.handle(), uint32_t(number)))
            return Failure{u"Playlist %1 of the Blu-ray cannot be played"_s.arg(number)};
        m_clips = playlist->clips;

        QList<Segment> segments;
        for (const BluRayClip &clip : std::as_const(m_clips))
            segments.append({double(clip.outTime - clip.inTime) / clockRate, false, clip.streams});
        return start(segments);
    }

private:
    Result<SegmentBytes> openSegment(qsizetype index, double seconds) override
    {
        int64_t playlistTime = 0;
        qint64 firstByte = 0;
        for (const BluRayClip &before : m_clips.first(index)) {
            playlistTime += before.outTime - before.inTime;
            firstByte += before.size;
        }

        const BluRayClip &clip = m_clips.at(index);
        const int64_t within = std::min(int64_t(seconds * clockRate), clip.outTime - clip.inTime - 2);
        const qint64 position = within > 0 ? bd_seek_time(m_disc.handle(), uint64_t(playlistTime + within))
                                           : bd_seek_playitem(m_disc.handle(), unsigned(index));
        if (position < firstByte || position > firstByte + clip.size)
            return Failure{u"Clip %1 of the Blu-ray playlist cannot be read"_s.arg(index + 1)};
        return SegmentBytes{std::make_unique<ClipReader>(m_disc.handle(), firstByte + clip.size - position),
                            clip.inTime};
    }

    BluRayDisc m_disc;
    QList<BluRayClip> m_clips;
};

Result<std::unique_ptr<Source>> openStreamFile(const SourcePath &path, const Observer &observer)
{
    const QString file = BluRayDisc::streamFilePath(path.location, path.number);
    if (file.isEmpty())
        return Failure{
            u"The Blu-ray in \"%1\" has no stream file %2"_s.arg(path.location, QString::number(path.number))};
    if (isEncrypted(file))
        return Failure{u"The Blu-ray is copy-protected"_s};
    return FileSource::open(file, observer);
}

} // namespace

Result<std::unique_ptr<Source>> openBluRaySource(const SourcePath &path, const Observer &observer)
{
    if (path.scheme == SourcePath::Scheme::BdFile || BluRayDisc::isBdav(path.location))
        return openStreamFile(path, observer);
    auto disc = BluRayDisc::open(path.location);
    if (!disc)
        return disc.failure();
    auto source = std::make_unique<PlaylistSource>(std::move(*disc), observer);
    if (const auto started = source->startPlaylist(path.number); !started)
        return started.failure();
    return std::unique_ptr<Source>(std::move(source));
}

} // namespace Engine
