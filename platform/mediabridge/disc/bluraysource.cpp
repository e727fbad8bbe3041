/*
 * Opens a Blu-ray as a source, either as a playlist or as a single stream file. For a playlist,
 * PlaylistSource makes one segment of each clip, then opens a clip's bytes on demand by looking up
 * the wanted time in its clip map. ClipReader delivers those bytes and fails on any that are
 * missing or are not transport packets. startPlaylist has to succeed before the source is handed
 * out, since it fills the list of clips that openSegment indexes.
 */
#include "disc/discsources.h"

#include "disc/bluraydisc.h"
#include "disc/segmentedsource.h"
#include "source/filesource.h"

#include <array>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr double clockRate = 90'000;
constexpr int packetSize = BluRayDisc::packetSize;

/// Some bytes of a stream file, which must all be there and be transport packets.
/// The library's own reading will not do: it skips what it cannot read, and blanks out the pictures
/// before a cut that those after it are decoded from.
class ClipReader final : public ByteReader
{
public:
    // The constructor is private, so that a reader exists only with its file open.
    static Result<std::unique_ptr<ByteReader>> open(const QString &root, int fileNumber, qint64 firstByte,
                                                    qint64 endByte)
    {
        const QString path = BluRayDisc::streamFilePath(root, fileNumber);
        if (path.isEmpty())
            return Failure{u"The Blu-ray in \"%1\" has no stream file %2"_s.arg(root, QString::number(fileNumber))};
        auto file = FileReader::open(path);
        if (!file)
            return file.failure();
        return std::unique_ptr<ByteReader>(new ClipReader(std::move(*file), firstByte, endByte));
    }

    // Gives at most the bytes up to the end, and 0 once that is reached. The position moves only
    // after the bytes have passed the check, so a failed read leaves it where it was.
    Result<qint64> read(std::span<char> buffer) override
    {
        constexpr int syncOffset = 4;
        constexpr char syncByte = 0x47;
        const qint64 wanted = std::min(m_end - m_position, qint64(buffer.size()));
        if (wanted <= 0)
            return 0;
        // A failed seek counts as no bytes read. As more were wanted, that ends in the failure
        // below and not as an ordinary end, and so does a file that stops before m_end.
        auto count = m_file->seek(m_position) ? m_file->read(buffer.first(std::size_t(wanted))) : Result<qint64>(0);
        if (!count)
            return count;

        // Encryption spares only the first packet of every 32.
        bool intact = *count > 0;
        // Finds the first sync byte in the buffer, wherever in a packet the read begins; it is the
        // fifth byte of each packet. At position 1000, which is 40 bytes into a packet, i starts
        // at 156, and 1156 is 6 * 192 + 4.
        for (qint64 i = (packetSize + syncOffset - m_position % packetSize) % packetSize; i < *count; i += packetSize)
            intact = intact && buffer[std::size_t(i)] == syncByte;
        if (!intact)
            return Failure{u"The Blu-ray is damaged or copy-protected near byte %1 of a stream file"_s.arg(m_position)};
        m_position += *count;
        return count;
    }

private:
    ClipReader(std::unique_ptr<FileReader> file, qint64 firstByte, qint64 endByte)
        : m_file(std::move(file)), m_position(firstByte), m_end(endByte)
    {}

    std::unique_ptr<FileReader> m_file;
    qint64 m_position;
    qint64 m_end;
};

/// A segment is a clip.
class PlaylistSource final : public SegmentedSource
{
public:
    PlaylistSource(QString root, const Observer &observer)
        : SegmentedSource("mpegts", observer), m_root(std::move(root))
    {}

    Result<void> startPlaylist(int number)
    {
        const auto disc = BluRayDisc::open(m_root);
        if (!disc)
            return disc.failure();
        const auto playlist = disc->readPlaylist(number);
        if (!playlist)
            return playlist.failure();
        // Stored before start is called, and in the same order as the segments, because
        // openSegment finds its clip by the segment's index.
        m_clips = playlist->clips;

        QList<Segment> segments;
        // A clip of 5,400,000 ticks lasts 60 seconds; dividing as double keeps the fraction.
        for (const BluRayClip &clip : std::as_const(m_clips))
            segments.append({double(clip.outTime - clip.inTime) / clockRate, false, clip.streams});
        return start(segments);
    }

private:
    Result<SegmentBytes> openSegment(qsizetype index, double seconds) override
    {
        const BluRayClip &clip = m_clips.at(index);
        const auto map = BluRayDisc::readClipMap(m_root, clip);
        if (!map)
            return map.failure();
        // The seconds count from the start of the clip, while the map uses the file's own times.
        // For a clip that starts at 900,000, 10 seconds in is 1,800,000.
        const qint64 firstByte = map->byteBefore(clip.inTime + int64_t(seconds * clockRate));
        auto reader = ClipReader::open(m_root, clip.fileNumber, firstByte, map->endByte);
        if (!reader)
            return reader.failure();
        return SegmentBytes{std::move(*reader), clip.inTime};
    }

    QString m_root;
    QList<BluRayClip> m_clips;
};

Result<std::unique_ptr<Source>> openStreamFile(const SourcePath &path, const Observer &observer)
{
    // A file source would take encrypted packets for damage, and carry on.
    std::array<char, 2 * packetSize> head{};
    // Two packets, because the first may be readable even on an encrypted disc; the sync byte at
    // 196 is the one that tells. This reader serves for the check only, and the file is opened
    // again for playing.
    const auto reader = ClipReader::open(path.location, path.number, 0, head.size());
    if (!reader)
        return reader.failure();
    if (const auto checked = (*reader)->read(head); !checked)
        return checked.failure();
    return FileSource::open(BluRayDisc::streamFilePath(path.location, path.number), observer);
}

} // namespace

Result<std::unique_ptr<Source>> openBluRaySource(const SourcePath &path, const Observer &observer)
{
    // In these cases the path's number is that of a stream file; otherwise it is a playlist's.
    if (path.scheme == SourcePath::Scheme::BdFile || BluRayDisc::isBdav(path.location))
        return openStreamFile(path, observer);
    auto source = std::make_unique<PlaylistSource>(path.location, observer);
    if (const auto started = source->startPlaylist(path.number); !started)
        return started.failure();
    return std::unique_ptr<Source>(std::move(source));
}

} // namespace Engine
