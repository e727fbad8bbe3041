/*
 * Gives access to a Blu-ray's playlists and to the entry points of its stream files, from tables
 * that DiscTableReader supplies. An opened disc keeps its tables for playlist queries, while the
 * static functions ask for them by root on each call. Playlists also go through a cache shared by
 * the whole process, which stores nothing until it is enabled. readClipMap() cuts out one run of
 * rising times, and byteBefore() relies on that order.
 */
#include "disc/bluraydisc.h"

#include "disc/disctablereader.h"
#include "mediabridge/disclayout.h"

#include <QDir>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

using EntryPoints = QList<BluRayClipMap::EntryPoint>;
// Clip times count these ticks, so 5,400,000 of them make a minute.
constexpr double clockRate = 90'000;

struct PlaylistCache
{
    // Guards both fields below; hold it for every access.
    QMutex mutex;
    bool enabled = false;
    QMap<std::pair<QString, int>, BluRayPlaylist> playlists;
};

PlaylistCache &cache()
{
    static PlaylistCache instance;
    return instance;
}

int64_t lengthOf(const BluRayClip &clip)
{
    return clip.outTime - clip.inTime;
}

/// The timestamps of a file may start over, so a time can be in it more than once. The right place is
/// the one from which the clip's size leads to an entry point or to the end.
qsizetype firstEntryPoint(const EntryPoints &points, const BluRayClip &clip, qint64 fileSize)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const bool isLastOfRun = i + 1 == points.size() || points[i + 1].time < points[i].time;
        // Passes only the last point at or before the clip's start in each run. With times 0, 100,
        // 200, 0, 100 and a start of 150, those are the second and the fifth.
        if (points[i].time > clip.inTime || (!isLastOfRun && points[i + 1].time <= clip.inTime))
            continue;
        const qint64 end = points[i].byte + clip.size;
        if (end == fileSize || std::ranges::binary_search(points, end, {}, &BluRayClipMap::EntryPoint::byte))
            return i;
        // If no candidate's end fits, the first one is used, and without candidates the first
        // point of the file.
        first = first < 0 ? i : first;
    }
    return std::max<qsizetype>(first, 0);
}

} // namespace

qint64 BluRayClipMap::byteBefore(int64_t time) const
{
    // Needs at least one entry point. The search starts at the second, so a time before the first
    // still yields the first one's byte; a time equal to a point's yields that point.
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
    // Of equally long clips the first wins. Without clips the result is 0, which is then no valid
    // index.
    return std::ranges::max_element(clips, {}, lengthOf) - clips.begin();
}

Result<BluRayDisc> BluRayDisc::open(const QString &root, const std::atomic<bool> *cancel)
{
    BluRayDisc disc;
    disc.m_root = root;
    if (QFileInfo(root + "/BDMV"_L1).isDir())
        disc.m_tables = DiscTableReader::bluRay(root, cancel);
    // The tables stay null when there is no BDMV folder.
    if (!disc.m_tables || !disc.m_tables->opened)
        return Failure{u"There is no readable Blu-ray in \"%1\""_s.arg(root)};
    return disc;
}

void BluRayDisc::setCacheEnabled(bool enabled)
{
    // Clearing matters when switching off too, since readPlaylist() looks entries up without
    // checking the flag.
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
    const auto tables = DiscTableReader::bluRay(root);
    // An unknown number gives an empty map, not an error.
    return tables->clips.value(number).languagesByPid;
}

Result<BluRayClipMap> BluRayDisc::readClipMap(const QString &root, const BluRayClip &clip)
{
    const auto tables = DiscTableReader::bluRay(root);
    const auto info = tables->clips.find(clip.fileNumber);
    if (info == tables->clips.end())
        return Failure{u"The information on stream file %1 of the Blu-ray cannot be read"_s.arg(clip.fileNumber)};
    const EntryPoints &points = info->entryPoints;
    const auto first = points.begin() + firstEntryPoint(points, clip, info->fileSize);
    // The run ends where the time drops, and the next run's first byte is then its end; the last
    // run ends with the file.
    const auto end = std::ranges::is_sorted_until(first, points.end(), {}, &BluRayClipMap::EntryPoint::time);
    return BluRayClipMap{EntryPoints(first, end), end == points.end() ? info->fileSize : end->byte};
}

bool BluRayDisc::isBdav(const QString &root)
{
    return DiscLayout::bdStreamFolder(root).endsWith("/BDAV/STREAM"_L1);
}

QList<int> BluRayDisc::playlistNumbers() const
{
    return m_tables->playlists.keys();
}

Result<BluRayPlaylist> BluRayDisc::readPlaylist(int number) const
{
    if (const QMutexLocker lock(&cache().mutex); cache().playlists.contains({m_root, number}))
        return cache().playlists.value({m_root, number});

    const std::optional<BluRayPlaylist> playlist = m_tables->playlists.value(number);
    if (!playlist)
        return Failure{u"Playlist %1 of the Blu-ray cannot be read"_s.arg(number)};

    // The lock is not held since the lookup, so two threads may both store the same playlist; the
    // later one replaces the earlier.
    if (const QMutexLocker lock(&cache().mutex); cache().enabled)
        cache().playlists.insert({m_root, number}, *playlist);
    return *playlist;
}

} // namespace Engine
