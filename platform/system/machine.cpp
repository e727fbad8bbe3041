/*
 * Answers questions about the processors, folders and file systems of a Linux machine, and syncs,
 * replaces and renames files. Bits of an affinity mask do not stand for kernel processor numbers
 * but for places in startProcessors, the list taken at load; maskOf() and setOf() translate
 * between the two. The file functions report failure through their return value.
 */
#include "system/machine.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr std::size_t maskBits = 32;

std::vector<int> allowedProcessors()
{
    cpu_set_t set;
    std::vector<int> processors;
    if (sched_getaffinity(getpid(), sizeof set, &set) != 0)
        return processors;
    // Counting upwards leaves the list sorted, which the binary search in maskOf() needs.
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &set))
            processors.push_back(processor);
    }
    return processors;
}

// Read when the library is loaded, before anything can have narrowed it.
const std::vector<int> startProcessors = allowedProcessors();

quint32 maskOf(const std::vector<int> &processors)
{
    quint32 mask = 0;
    // With start processors 2, 3 and 6, the list 3 and 6 sets bits 1 and 2 and gives the mask 6.
    // Processors after the first 32 have no bit.
    for (std::size_t bit = 0; bit < std::min(startProcessors.size(), maskBits); ++bit) {
        if (std::ranges::binary_search(processors, startProcessors[bit]))
            mask |= 1U << bit;
    }
    return mask;
}

cpu_set_t setOf(quint32 mask)
{
    // The full mask stands for every start processor, including those without a bit. Of 40
    // processors, 0xFFFFFFFF selects all 40, while 0x7FFFFFFF selects the first 31.
    const bool everything = mask == Machine::systemAffinityMask();
    cpu_set_t set;
    CPU_ZERO(&set);
    for (std::size_t bit = 0; bit < startProcessors.size(); ++bit) {
        if (everything || (bit < maskBits && (mask >> bit & 1U)))
            CPU_SET(startProcessors[bit], &set);
    }
    return set;
}

} // namespace

int Machine::processorCount()
{
    // The list is empty if the affinity could not be read, and callers still get at least 1.
    return std::max(1, static_cast<int>(startProcessors.size()));
}

quint32 Machine::systemAffinityMask()
{
    return maskOf(startProcessors);
}

quint32 Machine::processAffinityMask()
{
    return maskOf(allowedProcessors());
}

bool Machine::setProcessAffinityMask(quint32 mask)
{
    const cpu_set_t set = setOf(mask);
    bool bound = true;
    // Linux keeps the affinity per thread, so each one has to be set. One refusal makes the result
    // false, but the remaining threads are still tried.
    for (const QString &thread : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A thread may have ended since it was listed.
        if (sched_setaffinity(thread.toInt(), sizeof set, &set) != 0 && errno != ESRCH)
            bound = false;
    }
    return bound;
}

QString Machine::executableFolder()
{
    return QFileInfo("/proc/self/exe").canonicalPath();
}

std::optional<Machine::DiskSpace> Machine::diskSpace(const QString &folder)
{
    // QStorageInfo knows nothing of a folder without an entry in the mount table, as in a chroot.
    struct statvfs space = {};
    // Pseudo file systems such as /proc report no blocks at all, which would otherwise look like a
    // full disk.
    if (statvfs(QFile::encodeName(folder).constData(), &space) != 0 || space.f_blocks == 0)
        return std::nullopt;
    const QString root = QStorageInfo(folder).rootPath();
    // f_bavail leaves out the blocks reserved for root and is counted in units of f_frsize.
    return DiskSpace{root.isEmpty() ? folder : root, static_cast<qint64>(space.f_bavail * space.f_frsize)};
}

int Machine::longestFileName(const QString &folder)
{
    constexpr int usualLimit = 255;
    QString existing = QDir::cleanPath(QDir(folder).absolutePath());
    // Climbs to the nearest folder that exists, so the limit can be asked for a folder yet to be
    // created. The root ends the loop.
    while (!QFileInfo(existing).isDir() && existing != QDir::rootPath())
        existing = QFileInfo(existing).path();
    const long limit = pathconf(QFile::encodeName(existing).constData(), _PC_NAME_MAX);
    // pathconf() returns -1 both on an error and where there is no fixed limit.
    return limit > 0 ? static_cast<int>(std::min<long>(limit, INT_MAX)) : usualLimit;
}

std::optional<Machine::FileIdentity> Machine::fileIdentity(const QString &path)
{
    struct stat status = {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // An inode number is unique only within its device, so both are needed. stat() follows links,
    // so a link has the identity of its target.
    return FileIdentity{status.st_dev, status.st_ino};
}

bool Machine::syncFile(const QString &path)
{
    // fdatasync() flushes the file's data whoever wrote it, so a descriptor opened for reading is
    // enough.
    QFile file(path);
    // EINVAL: the file system has nothing to wait for.
    return file.open(QIODevice::ReadOnly) && (fdatasync(file.handle()) == 0 || errno == EINVAL);
}

bool Machine::replaceFile(const QString &from, const QString &to)
{
    // An existing target is replaced in one step. The call fails if the two paths lie on different
    // file systems.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool Machine::renameFile(const QString &from, const QString &to)
{
    const QByteArray target = QFile::encodeName(to);
    if (renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Some file systems, NFS among them, cannot look and rename in one step.
    struct stat taken = {};
    // errno is tested before lstat() can overwrite it. lstat() does not follow links, so a
    // dangling link also counts as a taken name.
    return (errno == EINVAL || errno == ENOSYS) && lstat(target.constData(), &taken) != 0 && replaceFile(from, to);
}
