/*
 * Answers questions about paths: which optical drive they lie on, what kind of disc is there and
 * whether a folder can be written to. The questions about drives go through driveOf(), which
 * compares the path with the current list of DriveService.
 */
#include "framework/wkfileutils.h"

#include "system/driveservice.h"

#include <QDir>
#include <QTemporaryFile>

#include <optional>

namespace {

std::optional<OpticalDrive> driveOf(const QString &path)
{
    // Symbolic links are resolved first. The canonical path is empty for a file that does not
    // exist, and then the cleaned path is compared.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString place = canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
    for (const OpticalDrive &drive : DriveService::instance().drives()) {
        // The added slash keeps a drive named /media/a from claiming /media/ab/film.
        if (place == drive.device || place == drive.name() || place.startsWith(drive.name() + u'/'))
            return drive;
    }
    return std::nullopt;
}

bool discHasFolder(const QString &path, const QStringList &names)
{
    const auto drive = driveOf(path);
    // An empty mount point is ruled out first, since QDir would take it for the current folder.
    return drive && !drive->mountPoint.isEmpty() && !QDir(drive->mountPoint).entryList(names, QDir::Dirs).isEmpty();
}

} // namespace

void WkFileUtils::getCDDrivers(QStringList &drives)
{
    drives.clear();
    for (const OpticalDrive &drive : DriveService::instance().drives())
        drives.append(drive.name());
}

bool WkFileUtils::isCDDriver(const QString &path)
{
    return driveOf(path).has_value();
}

QString WkFileUtils::getCDVolumeName(const QString &path)
{
    return driveOf(path).value_or(OpticalDrive()).volumeName;
}

bool WkFileUtils::isDVDDiscInDriver(const QString &path)
{
    return discHasFolder(path, {"VIDEO_TS"});
}

bool WkFileUtils::isBDDiscInDriver(const QString &path)
{
    return discHasFolder(path, {"BDMV", "BDAV"});
}

uint WkFileUtils::getDeviceIDFromChar(const QString &path)
{
    return driveOf(path).value_or(OpticalDrive()).unit;
}

bool WkFileUtils::isFolderPathWritable(const QString &path)
{
    if (path.isEmpty())
        return false;
    QFileInfo nearest(QDir(path).absolutePath());
    // The folder may not exist yet, so its nearest existing ancestor is tested: for /a/b/c with
    // only /a present, that is /a. The temporary file disappears with its object.
    while (!nearest.exists() && !nearest.isRoot())
        nearest.setFile(nearest.absolutePath());
    // Permission bits tell nothing of a read-only mount or a network share.
    return nearest.isDir() && QTemporaryFile(nearest.filePath() + "/.recaster-XXXXXX").open();
}

QString WkFileUtils::makeOSLikePath(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}
