/*
 * Reads a Blu-ray on a worker thread and builds a ZvBDItem with one child per usable playlist or
 * stream file, depending on the load mode. Both ways gather the streams that the disc declares,
 * then meet in addItem(), which probes the source and decides whether it gets a row. Failures are
 * noted by fail() and read through resultMessage(), while the finished item leaves through
 * LoadBDFinish. setLoadParameters() has to come before the start, as run() works from its members.
 */
#include "import/zvloadbdthread.h"

#include "import/probedsource.h"
#include "mediabridge/disclayout.h"
#include "model/zvvideomodel.h"

#include <QDir>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Seconds.
constexpr double shortestItem = 1;
constexpr double shortestMainPlaylist = 10;
/// With this many longer playlists, the short ones are left out.
constexpr int enoughPlaylists = 5;

template<typename Describe>
QList<StreamInfo_s> readStreams(int count, const Describe &describe)
{
    // A stream whose description fails is left out, so the list can be shorter than count.
    QList<StreamInfo_s> streams;
    for (int i = 0; i < count; ++i) {
        if (StreamInfo_s stream{}; describe(i, &stream))
            streams.append(stream);
    }
    return streams;
}

bool isReadable(const QString &root)
{
    // One stream file that opens is enough, and the search stops there. A disc without stream
    // files counts as unreadable.
    const QDir folder(DiscLayout::bdStreamFolder(root));
    return std::ranges::any_of(DiscLayout::bdStreamFiles(root), [&folder](const QString &name) {
        const int file = DiscLayout::openRegularFile(folder.filePath(name));
        return file >= 0 && ::close(file) == 0;
    });
}

} // namespace

void ZvLoadBDThread::setLoadParameters(const QString &volumeName, const QString &bdPath, int loadMode,
                                       ZvVideoModel *model, const QModelIndex &profileIndex)
{
    // Without the cut, section() would find an empty last part: "/Volumes/DISC/" has to give
    // "DISC" as the name.
    m_bdPath = bdPath.endsWith(u'/') ? bdPath.chopped(1) : bdPath;
    m_displayName = volumeName.isEmpty() ? m_bdPath.section(u'/', -1) : volumeName;
    m_loadMode = loadMode;
    m_model = model;
    m_profileIndex = profileIndex;
    // A load counts as successful until fail() is called, so the result of an earlier load is
    // cleared here.
    m_succeeded = true;
    m_newBDVersion = false;
}

QString ZvLoadBDThread::resultMessage() const
{
    if (m_succeeded)
        return tr("Succeed.");
    return m_resultText.isEmpty() ? tr("Fail to load Blu-ray.") : m_resultText;
}

void ZvLoadBDThread::fail(const QString &reason, bool newBDVersion)
{
    m_succeeded = false;
    m_resultText = reason;
    m_newBDVersion = newBDVersion;
}

void ZvLoadBDThread::failIfEmpty(const ZvBDItem &disc, const QString &reason)
{
    // Rows found before a cancel are kept, and the load still counts as a success. An empty disc
    // is a failure, and it hints at a new Blu-ray version only when the user did not cancel.
    if (disc.itemCount() == 0)
        fail(m_cancelled ? tr("User canceled.") : reason, !m_cancelled);
}

void ZvLoadBDThread::run()
{
    // A cancel before this point ends the thread without LoadBDFinish.
    if (m_cancelled)
        return;
    auto disc = std::make_unique<ZvBDItem>(m_model);
    disc->setName(m_displayName);
    disc->discPath = m_bdPath;
    if (m_loadMode == ZvVideoModel::BDLoadMode_Playlists)
        loadPlaylists(*disc);
    else
        loadStreamFiles(*disc);

    // Checked after the loading, so that this reason replaces whatever the loaders reported. The
    // item was made on this thread, and an object can be pushed to another thread only from its
    // own.
    if (isReadable(m_bdPath)) {
        disc->moveToThread(m_model->thread());
    } else {
        fail(tr("Can not read Blu-ray Drive correctly, load Blu-ray Failed.\nPlease check your Blu-ray Drive and make "
                "sure your computer can identify it, then load again."));
        disc.reset();
    }
    // Ownership leaves with the raw pointer, which is null when the disc could not be read. After
    // the loaders' own failures it is an item without rows.
    emit LoadBDFinish(m_loadMode, disc.release(), m_bdPath);
}

bool ZvLoadBDThread::isPlaylistLonger(const PlaylistEntry &first, const PlaylistEntry &second)
{
    return first.duration > second.duration;
}

void ZvLoadBDThread::loadPlaylists(ZvBDItem &disc)
{
    // A cancel ends the reading of the disc's tables, which is then no failure.
    const bool opened = m_bdReader.openBDDisc(m_bdPath);
    if (m_cancelled)
        return;
    if (!opened)
        return fail(tr("Failed to load Blu-ray."));
    if (m_bdReader.getPlaylistCount() < 1)
        return fail(tr("No valid playlist found."));

    const QList<PlaylistEntry> playlists = collectPlaylists();
    for (int i = 0; i < playlists.size() && !m_cancelled; ++i) {
        const PlaylistEntry &playlist = playlists[i];
        emit BDParserInfo(tr("Loading playlist %1    ( Finished: %2 / Total: %3 )")
                              .arg(playlist.id, QString::number(i), QString::number(playlists.size())));
        addPlaylistItem(disc, playlist);
    }
    failIfEmpty(disc, tr("Failed to load Blu-ray playlist. It may be a new Blu-ray version."));
}

/// The playlists worth a row, longest first.
QList<ZvLoadBDThread::PlaylistEntry> ZvLoadBDThread::collectPlaylists()
{
    QFFBDInfoWrapper &reader = m_bdReader;
    QList<PlaylistEntry> playlists;
    for (int index = 0; index < reader.getPlaylistCount() && !m_cancelled; ++index) {
        const QString id = reader.getPlaylistID(index);
        void *handle = nullptr;
        if (!reader.openPlaylist(id, handle))
            continue;
        // Both lists are read in full before closePlaylist(), since the calls work on the open
        // handle.
        const DiscStreams streams{
            readStreams(reader.getPlaylistAudioStreamCount(handle),
                        std::bind_front(&QFFBDInfoWrapper::getPlaylistAudioStreamInfo, &reader, handle)),
            readStreams(reader.getPlaylistSubtitleStreamCount(handle),
                        std::bind_front(&QFFBDInfoWrapper::getPlaylistSubtitleStreamInfo, &reader, handle))};
        playlists.append(
            {id, reader.getPlaylistDuration(handle), reader.getPlaylistVideoStreamCount(handle) > 0, streams});
        reader.closePlaylist(handle);
    }

    const auto isShort = [](const PlaylistEntry &playlist) { return playlist.duration < shortestMainPlaylist; };
    // With five playlists of 10 seconds or more, a 4-second one is dropped; with four, it stays.
    if (std::ranges::count_if(playlists, std::not_fn(isShort)) >= enoughPlaylists)
        playlists.removeIf(isShort);
    // Playlists of equal duration keep the disc's order.
    std::ranges::stable_sort(playlists, isPlaylistLonger);
    return playlists;
}

void ZvLoadBDThread::addPlaylistItem(ZvBDItem &disc, const PlaylistEntry &playlist)
{
    addItem(disc, SourcePath::Scheme::BdPlaylist, playlist.id, playlist.hasVideo, playlist.streams);
}

void ZvLoadBDThread::loadStreamFiles(ZvBDItem &disc)
{
    const QStringList names = DiscLayout::bdStreamFiles(m_bdPath);
    for (int i = 0; i < names.size() && !m_cancelled; ++i) {
        emit BDParserInfo(tr("Loading file %1    ( Finished: %2 / Total: %3 )")
                              .arg(names[i], QString::number(i), QString::number(names.size())));
        addStreamFileItem(disc, names[i]);
    }
    failIfEmpty(disc, tr("Failed to load the Blu-ray file. It may be a new Blu-ray version."));
}

void ZvLoadBDThread::addStreamFileItem(ZvBDItem &disc, const QString &fileName)
{
    QFFBDInfoWrapper &reader = m_bdReader;
    if (!reader.openBDFile(m_bdPath, fileName))
        return;
    const DiscStreams streams{readStreams(reader.getBDFileAudioStreamCount(),
                                          std::bind_front(&QFFBDInfoWrapper::getBDFileAudioStreamInfo, &reader)),
                              readStreams(reader.getBDFileSubtitleStreamCount(),
                                          std::bind_front(&QFFBDInfoWrapper::getBDFileSubtitleStreamInfo, &reader))};
    // The reader still has this file open during the probe, and closes it also when addItem() adds
    // nothing.
    addItem(disc, SourcePath::Scheme::BdFile, fileName, reader.getBDFileVideoStreamCount() > 0, streams);
    reader.closeBDFile();
}

void ZvLoadBDThread::addItem(ZvBDItem &disc, SourcePath::Scheme scheme, const QString &fileName, bool declaresVideo,
                             const DiscStreams &declared)
{
    const QString path = SourcePath{scheme, m_bdPath, DiscLayout::fileNumber(fileName)}.toString();
    std::optional<ProbedSource> source = ProbedSource::read(path, thumbnailSizeIf(u"isShowBDThumbnail"_s));
    // The duration that counts here is the probed one, not the one the disc declares for a
    // playlist.
    if (!source || source->info.duration < shortestItem)
        return;
    // A kind of stream counts when both the disc and the probe report it. Video or audio is
    // enough; subtitles alone give no row.
    const bool hasVideo = declaresVideo && source->info.hasVideo;
    const bool hasAudio = !declared.audio.isEmpty() && source->info.audioCount > 0;
    if (!hasVideo && !hasAudio)
        return;

    // Has to run before initFromMediaInfo(), because it reduces the tables in source->info from
    // which the item is set up.
    const DiscStreams kept = matchDiscStreams(source->info, declared);
    // The unique_ptr deletes the item when its set-up fails. The disc receives it only after the
    // stream maps are filled.
    auto item = std::make_unique<ZvBDMediaItem>(m_model, &disc);
    if (!item->initFromMediaInfo(m_displayName, path, m_profileIndex, &source->info, source->thumbnail,
                                 source->thumbnailValid))
        return;
    fillStreamMaps(*item, kept);
    disc.appendItem(item.release());
}
