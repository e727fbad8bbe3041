/*
 * Recognises a disc by the folders in its root. findRoot climbs from a folder until it meets one
 * that holds a marker name, and firstDriveWith runs that search over the CD drives and takes the
 * first match.
 */
#include "listpage/discroots.h"

#include "framework/wkfileutils.h"

#include <QAction>
#include <QDir>

namespace {

QString findRoot(const QString &path, const QStringList &markers)
{
    if (path.isEmpty())
        return {};
    QDir folder(QDir(path).absolutePath());
    do {
        // From /media/disc/VIDEO_TS the climb goes up one step and returns /media/disc/. The path
        // of the root folder already ends in a slash, so none is added.
        if (std::ranges::any_of(markers, [&folder](const QString &name) { return folder.exists(name); }))
            return folder.isRoot() ? folder.path() : folder.path() + u'/';
    } while (!folder.isRoot() && folder.cdUp());
    return {};
}

QString firstDriveWith(QString (*rootOf)(const QString &))
{
    QStringList drives;
    WkFileUtils::getCDDrivers(drives);
    // A root above the mount point is a folder on the hard disk.
    const auto found =
        std::ranges::find_if(drives, [rootOf](const QString &drive) { return rootOf(drive).startsWith(drive); });
    return found != drives.end() ? *found : QString();
}

} // namespace

QString findDVDRoot(const QString &path)
{
    return findRoot(path, {"VIDEO_TS"});
}

QString findBDRoot(const QString &path)
{
    return findRoot(path, {"BDMV", "BDAV"});
}

bool findDVDDisc(QString &root)
{
    // With no matching drive the inner call returns an empty path, which findRoot answers with an
    // empty root.
    root = findDVDRoot(firstDriveWith(findDVDRoot));
    return !root.isEmpty();
}

bool findBDDrive(QString &drive)
{
    drive = firstDriveWith(findBDRoot);
    return !drive.isEmpty();
}

QString driveOfAction(const QObject *action)
{
    const auto *entry = qobject_cast<const QAction *>(action);
    return entry ? entry->data().toString() : QString();
}
