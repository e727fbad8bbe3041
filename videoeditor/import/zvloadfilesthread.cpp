/*
 * Turns paths into items for the model on a worker thread. run() has a FolderWalker call
 * loadSingleFile(), which rejects a file by its extension or treats it as a CUE sheet or a media
 * file. A media file is probed once and gives an item for each profile, while a sheet is read anew
 * for each profile and gives a tree with a row for each usable track. Failures come back as Result
 * values, and loadSingleFile() alone reports them, unless the user has cancelled. Finished items
 * are moved to the model's thread and then released to the receiver.
 */
#include "import/zvloadfilesthread.h"

#include "framework/wkproductinfo.h"
#include "import/folderwalker.h"
#include "mediabridge/qffcueinfowrapper.h"
#include "mediabridge/sourcepath.h"
#include "model/naming.h"
#include "model/zvvideomodel.h"
#include "profile/zvfileinputfilter.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// The message in checkMediaFile() spells this number out, so the two must change together.
constexpr int smallestVideoSide = 16;

bool isAppleSource(const QString &path)
{
    // Such a source is not a path that QFileInfo can look up, so its extension is cut from the
    // text and checkMediaFile() does not ask whether it exists.
    return SourcePath::parse(path).scheme == SourcePath::Scheme::Apple;
}

QString extensionOf(const QString &path)
{
    return isAppleSource(path) ? path.section(u'.', -1) : QFileInfo(path).suffix();
}

bool isCUEFile(const QString &path)
{
    return path.endsWith(".cue"_L1, Qt::CaseInsensitive);
}

bool isMXFFile(const QString &path)
{
    return path.endsWith(".mxf"_L1, Qt::CaseInsensitive);
}

bool isCUESupported()
{
    // The switch is a negative one: sheets are accepted unless it is on.
    return !WkProductInfo::isSwitchOn(u"isCUEFileUnsupported"_s);
}

/// The path itself when it exists, else the one whose names differ from it only in letter case; empty when
/// there is none.
QString existingIgnoringCase(const QString &path)
{
    // The exact name wins, so where letter case tells files apart, "A.wav" is not taken for an
    // existing "a.wav".
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo entry(path);
    const QString name = entry.fileName();
    // Climbs until a folder exists, then corrects one name on each level of the way back. For
    // "/m/CD/T.WAV" with "/m/cd/t.wav" on disk, the inner call turns "/m/CD" into "/m/cd", where
    // "t.wav" is then found. The root has no name or is its own parent, which ends the climb.
    const QString folder = name.isEmpty() || entry.path() == path ? QString() : existingIgnoringCase(entry.path());
    if (folder.isEmpty())
        return {};
    const QStringList siblings = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const auto same = std::ranges::find_if(
        siblings, [&name](const QString &sibling) { return sibling.compare(name, Qt::CaseInsensitive) == 0; });
    return same == siblings.end() ? QString() : QDir(folder).filePath(*same);
}

/// Most sheets are written on Windows, where a backslash separates folders and letter case does not tell
/// files apart, so they are read that way when the name as written leads nowhere.
QString namedFile(const QDir &folder, const QString &named)
{
    // Tried first because a backslash may be part of a real name outside Windows. The test is
    // isFile() since an empty name leads to the folder itself.
    if (QString exact = folder.filePath(named); QFileInfo(exact).isFile())
        return exact;
    const QString found = existingIgnoringCase(QDir::cleanPath(folder.filePath(QString(named).replace(u'\\', u'/'))));
    return QFileInfo(found).isFile() ? found : QString();
}

/// Images get renamed and compressed while their sheet stays as it was, so a file that is called
/// like the sheet stands in for one that is missing.
QString findTrackFile(const QFileInfo &sheet, const QString &named)
{
    const QDir folder = sheet.absoluteDir();
    QStringList candidates{named};
    // For "album.cue" naming "old.bin", the order is old.bin, album.bin, album.wav, album.ape,
    // album.flac.
    for (const QString &extension : {QFileInfo(named).suffix(), u"wav"_s, u"ape"_s, u"flac"_s})
        candidates.append(sheet.completeBaseName() + u'.' + extension);
    for (const QString &candidate : std::as_const(candidates)) {
        if (QString path = namedFile(folder, candidate); !path.isEmpty())
            return path;
    }
    return {};
}

/// Never past the end of the file; not above 0 for a track that starts there.
double trackLength(const QFFCUEInfoWrapper &sheet, int track, double fileDuration)
{
    // A negative length marks a track without one of its own, so it is worked out from the file's
    // duration. Otherwise a track of 240 seconds that starts at 500 in a file of 700 is cut to
    // 200.
    const double length = sheet.getTrackLength(track);
    return length < 0 ? fileDuration - sheet.getTrackLastLength(track)
                      : std::min(length, fileDuration - sheet.getTrackStart(track));
}

} // namespace

void ZvLoadFilesThread::setLoadParameters(const QStringList &files, bool audioRequired, const QSize &thumbnailSize,
                                          ZvFileInputFilter *filter, ZvVideoModel *model,
                                          const QList<QModelIndex> &profiles)
{
    m_files = files;
    m_audioRequired = audioRequired;
    m_thumbnailSize = thumbnailSize;
    m_inputFilter = filter;
    m_model = model;
    m_profiles = profiles;
}

void ZvLoadFilesThread::run()
{
    // The second function lets the walker ask whether to stop; the flag is atomic because cancel()
    // is called from other threads.
    FolderWalker walker([this](const QString &path) { loadSingleFile(path); }, [this] { return m_cancelled.load(); });
    walker.walk(m_files);
}

void ZvLoadFilesThread::loadSingleFile(const QString &path)
{
    emit startLoadSingleFile(path);
    // A file whose reading the user stopped has not failed.
    const auto fail = [&](const QString &reason) {
        if (!m_cancelled)
            emit loadFileResult(path, false, reason, nullptr);
    };

    // Judged by the extension alone, before the file is opened.
    const bool filteredOut = m_inputFilter && !m_inputFilter->isInputFileExtSupported(extensionOf(path));
    if (filteredOut || (isCUEFile(path) && !isCUESupported())) {
        fail(tr("Unsupported file formats."));
    } else if (isCUEFile(path)) {
        for (const QModelIndex &profile : std::as_const(m_profiles)) {
            if (auto sheet = loadCUEFile(path, profile))
                emit loadedCUEFile(sheet->release(), path);
            else
                fail(sheet.failure().message);
        }
    } else if (const Result<void> loaded = loadMediaFile(path); !loaded) {
        fail(loaded.failure().message);
    }
}

Result<void> ZvLoadFilesThread::loadMediaFile(const QString &path)
{
    // One probe serves all profiles, since its result does not depend on them.
    const Result<ProbedSource> source = checkMediaFile(path, m_thumbnailSize);
    if (!source)
        return source.failure();
    const auto extraAudio = isMXFFile(path) && source->info.hasVideo ? findExtraAudio(path) : QList<CIExtraAudio>();

    for (const QModelIndex &profile : std::as_const(m_profiles)) {
        auto item = std::make_unique<ZvVideoItem>(m_model);
        item->setOutputNameWithProfileName(m_model->outputNameWithProfileName());
        if (!item->initFromFileInfoWithAudio(path, profile, &source->info, extraAudio, source->thumbnail,
                                             source->thumbnailValid))
            return Failure{tr("The path of the file is too long.")};
        // The move must come before the signal: once the item is released, this thread may no
        // longer touch it.
        item->moveToThread(m_model->thread());
        emit loadFileResult(path, true, {}, item.release());
    }
    return {};
}

Result<ProbedSource> ZvLoadFilesThread::checkMediaFile(const QString &path, const QSize &thumbnailSize) const
{
    if (!QFileInfo::exists(path) && !isAppleSource(path))
        return Failure{tr("File doesn't exist.")};
    // If a cancel makes the read come back empty, the failure below is still returned, but
    // loadSingleFile() does not report it.
    const std::optional<ProbedSource> source =
        ProbedSource::read(path, thumbnailSize, [this] { return m_cancelled.load(); });
    if (!source)
        return Failure{tr("Failed to load file.")};

    const AVFileMediaInfo &info = source->info;
    if (!info.hasVideo && info.audioCount == 0)
        return Failure{tr("No video and audio found.")};
    if (m_audioRequired && info.audioCount == 0)
        return Failure{tr("No audio found.")};
    // Audio alone is not measured. A picture of 16 x 16 passes, one of 1920 x 8 does not.
    if (info.hasVideo && (info.width < smallestVideoSide || info.height < smallestVideoSide))
        return Failure{tr("Video width or height is less than 16.")};
    return *source;
}

/// Camera cards keep the picture of a clip in VIDEO and each sound track in AUDIO beside it.
QList<CIExtraAudio> ZvLoadFilesThread::findExtraAudio(const QString &videoPath) const
{
    const QString videoFolder = QFileInfo(videoPath).absolutePath();
    // For "/card/VIDEO/0001.MXF" the tracks are the files in "/card/AUDIO" whose names contain
    // "0001". The folder test respects letter case.
    if (!videoFolder.section(u'/', -1).contains("VIDEO"_L1))
        return {};

    QList<CIExtraAudio> tracks;
    for (const QFileInfo &file : QDir(videoFolder + "/../AUDIO"_L1).entryInfoList(QDir::Files, QDir::Type)) {
        if (tracks.size() == CIInput::maxExtraAudio || !file.fileName().contains(sourceBaseName(videoPath)))
            continue;
        const Result<ProbedSource> source = checkMediaFile(file.absoluteFilePath(), {});
        CIExtraAudio track{};
        // A track that fails the checks, or whose path does not fit the field, is left out without
        // failing the clip.
        if (source && setFieldPath(track.path, SourcePath::file(file.absoluteFilePath()).toString())) {
            track.mediaInfo = source->info;
            tracks.append(track);
        }
    }
    return tracks;
}

Result<std::unique_ptr<ZvCUEItem>> ZvLoadFilesThread::loadCUEFile(const QString &path, const QModelIndex &profile) const
{
    const QFFCUEInfoWrapper sheet(path);
    const QFileInfo sheetFile(path);
    auto root = std::make_unique<ZvCUEItem>(m_model);
    root->setName(sheetFile.fileName());

    QString audioPath;
    // Starts as a failure, so a first track whose file is not found is skipped: its empty path
    // equals the initial audioPath and nothing is probed.
    Result<ProbedSource> audio = Failure{};
    for (int i = 0; i < sheet.getTrackNumber(); ++i) {
        const QString trackPath = findTrackFile(sheetFile, sheet.getTrackFileName(i));
        // exchange() stores the new path and returns the old one, so neighbouring tracks in the
        // same file share a probe. Tracks in files a, a, b need two.
        if (std::exchange(audioPath, trackPath) != trackPath)
            audio = checkMediaFile(trackPath, m_thumbnailSize);
        if (!audio)
            continue;

        // A copy, because later tracks need the duration of the whole file. Were it overwritten
        // with the 240 seconds of one track, the next would be measured against 240.
        AVFileMediaInfo info = audio->info;
        info.duration = trackLength(sheet, i, info.duration);
        auto track = std::make_unique<ZvCUEMediaItem>(m_model, root.get());
        // A track that starts at or behind the end of its file has no length left and gets no row.
        if (info.duration > 0
            && track->initFromMediaInfo(sheet.getTitlePerformer(i, QFFCUEInfoWrapper::Title), trackPath, profile, &info,
                                        audio->thumbnail, audio->thumbnailValid)) {
            // Tracks cut from one file share its path, and this start tells them apart.
            track->input()->trimOffset = sheet.getTrackStart(i);
            root->appendItem(track.release());
        }
    }
    if (root->itemCount() == 0)
        return Failure{tr("No cue item added.")};
    // Moved only once all rows are in place, while this thread still owns the tree.
    root->moveToThread(m_model->thread());
    return root;
}
