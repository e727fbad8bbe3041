#pragma once

#include <QString>

#include <optional>

/// Processors, disks and file identities. Any thread may call.
namespace Machine {

/// The processors that the process was started with. Bit i of a mask is the i-th of them.
int processorCount();
quint32 systemAffinityMask();
quint32 processAffinityMask();
/// Binds every thread of the process. The system's mask also frees the processors beyond bit 31.
bool setProcessAffinityMask(quint32 mask);

/// Known before there is an application object.
QString executableFolder();

struct DiskSpace
{
    QString drive;
    qint64 freeBytes = 0;
};

std::optional<DiskSpace> diskSpace(const QString &folder);

/// The bytes that the name of a file in the folder may have, asked of the nearest folder that exists.
int longestFileName(const QString &folder);

/// Equal for two paths exactly when they lead to one file, through whatever links.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;

    friend auto operator<=>(const FileIdentity &, const FileIdentity &) = default;
};

/// Nothing for a path that leads nowhere.
std::optional<FileIdentity> fileIdentity(const QString &path);

/// Waits until the file's content is on the disk.
bool syncFile(const QString &path);
/// Renames in one step, replacing a file that has the new name.
bool replaceFile(const QString &from, const QString &to);
/// Renames in one step, but fails when the new name is taken.
bool renameFile(const QString &from, const QString &to);

} // namespace Machine
