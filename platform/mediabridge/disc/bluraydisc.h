#pragma once

#include "disc/declaredstream.h"

#include <QMap>

#include <atomic>
#include <optional>

namespace Engine {

/// The part of a stream file that a playlist plays. Times are those of the file, at 90 kHz.
struct BluRayClip
{
    int fileNumber = 0;
    int64_t inTime = 0;
    int64_t outTime = 0;
    qint64 size = 0; ///< In bytes.
    DeclaredStreams streams;
};

/// Where in its stream file a clip can be entered, and where its timestamps end.
struct BluRayClipMap
{
    struct EntryPoint
    {
        int64_t time;
        qint64 byte;
    };

    QList<EntryPoint> entryPoints; ///< In order, from the one that the clip starts with. Never empty.
    qint64 endByte = 0;

    qint64 byteBefore(int64_t time) const;
};

struct BluRayPlaylist
{
    QList<BluRayClip> clips; ///< Never empty.

    double seconds() const;
    /// The longest clip, whose streams are the playlist's; a logo before the film often has fewer.
    qsizetype mainClip() const;
};

/// What the clip information of a stream file tells.
struct BluRayClipInfo
{
    QMap<int, QString> languagesByPid;
    QList<BluRayClipMap::EntryPoint> entryPoints; ///< In the file's order, from {-1, 0} for its start.
    qint64 fileSize = 0;                          ///< In bytes.
};

/// All that is read of a disc's tables, by the disc reader's own process (DiscTableReader).
struct BluRayTables
{
    bool opened = false; ///< The library opened the disc.
    /// Those that the library lists, with none for one that cannot be read.
    QMap<int, std::optional<BluRayPlaylist>> playlists;
    QMap<int, BluRayClipInfo> clips; ///< Those that can be read, by the number of their stream file.
};

/// The tables of a BDMV folder. Used by one thread at a time; the static functions by any.
class BluRayDisc
{
public:
    static constexpr int packetSize = 192;

    /// The reading of its tables ends at once when the flag, if any, is set.
    static Result<BluRayDisc> open(const QString &root, const std::atomic<bool> *cancel = nullptr);

    /// While it is on, playlists are read from a disc only once.
    static void setCacheEnabled(bool enabled);
    static void clearCache();
    /// The path of a file in the stream folder of a BDMV or BDAV disc; empty when it has none of that number.
    static QString streamFilePath(const QString &root, int number);
    /// From the clip information of a stream file; empty when that cannot be read.
    static QMap<int, QString> languagesByPid(const QString &root, int number);
    static Result<BluRayClipMap> readClipMap(const QString &root, const BluRayClip &clip);
    /// A recorder's disc, which libbluray does not read. Each of its stream files counts as a playlist.
    static bool isBdav(const QString &root);

    QList<int> playlistNumbers() const;
    Result<BluRayPlaylist> readPlaylist(int number) const;

private:
    BluRayDisc() = default;

    QString m_root;
    std::shared_ptr<const BluRayTables> m_tables;
};

} // namespace Engine
