#pragma once

#include <QString>
#include <QStringList>

/// Questions about folders and optical drives. A drive is named by its mount point, or by its
/// device node while nothing is mounted; any path on the disc stands for it. Any thread may call.
class WkFileUtils
{
public:
    WkFileUtils() = delete;

    static void getCDDrivers(QStringList &drives);
    static bool isCDDriver(const QString &path);
    /// Empty for a path that is not on an optical disc.
    static QString getCDVolumeName(const QString &path);
    static bool isDVDDiscInDriver(const QString &path);
    static bool isBDDiscInDriver(const QString &path);
    /// The drive's bit in the unit masks of DriveService; 0 for a path on no optical drive.
    static uint getDeviceIDFromChar(const QString &path);

    /// Whether a file can be made in the folder, or the folder itself when it does not exist yet.
    static bool isFolderPathWritable(const QString &path);
    static QString makeOSLikePath(const QString &path);
};
