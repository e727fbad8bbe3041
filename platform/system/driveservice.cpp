/*
 * Lists the optical drives with their mount points and reports media that come and go. Each drive
 * has a bit in a mask of mounted units. setWatching(true) takes a first mask and places a notifier
 * on the mount table; on each activation a fresh mask is compared with the last one, and the
 * differences are emitted as signals.
 */
#include "system/driveservice.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSocketNotifier>
#include <QStorageInfo>

#include <array>
#include <atomic>
#include <memory>

#include <mntent.h>

namespace {

constexpr char mountTable[] = "/proc/self/mounts";
constexpr int unitBits = 32;

/// By device node. QStorageInfo::mountedVolumes() would wait for every dead network mount.
QHash<QString, QString> mountPoints()
{
    QHash<QString, QString> points;
    // If the table cannot be opened, the pointer is null, the loop does not run and the result is
    // empty.
    const std::unique_ptr<FILE, int (*)(FILE *)> table(setmntent(mountTable, "r"), endmntent);
    mntent entry{};
    // Holds the strings that the entry points to, so they must be converted before the next read
    // overwrites them.
    std::array<char, 8192> buffer{};
    while (table && getmntent_r(table.get(), &entry, buffer.data(), buffer.size())) {
        const QString device = QFile::decodeName(entry.mnt_fsname);
        // Links are resolved to the node itself, such as /dev/sr0, which is the form drives()
        // looks up. A device mounted twice keeps its last entry.
        if (device.startsWith("/dev/"))
            points.insert(QFileInfo(device).canonicalFilePath(), QFile::decodeName(entry.mnt_dir));
    }
    return points;
}

class LinuxDriveService final : public DriveService
{
public:
    QList<OpticalDrive> drives() const override
    {
        const QStringList names = QDir("/sys/block").entryList({"sr*"}, QDir::Dirs, QDir::Name);
        if (names.isEmpty())
            return {};

        const QHash<QString, QString> points = mountPoints();
        QList<OpticalDrive> found;
        for (const QString &name : names) {
            OpticalDrive drive;
            drive.device = "/dev/" + name;
            drive.mountPoint = points.value(drive.device);
            drive.volumeName = drive.mountPoint.isEmpty() ? QString() : QStorageInfo(drive.mountPoint).name();
            // "sr0" gives 1 and "sr3" gives 8. The remainder keeps the shift below 32, so "sr32"
            // shares the bit of "sr0".
            drive.unit = 1U << (QStringView(name).mid(2).toUInt() % unitBits);
            found.append(drive);
        }
        return found;
    }

    void setWatching(bool watching) override
    {
        // The notifier goes before the file is closed, as it watches that file's descriptor.
        m_notifier.reset();
        m_table.close();
        if (!watching || !m_table.open(QIODevice::ReadOnly))
            return;

        // Taken before the notifier exists, so media already mounted are not reported as arrivals.
        m_mountedUnits = mountedUnits();
        // The kernel flags the table as exceptional whenever something is mounted or unmounted.
        m_notifier = std::make_unique<QSocketNotifier>(m_table.handle(), QSocketNotifier::Exception);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &LinuxDriveService::reportChanges);
    }

private:
    uint mountedUnits() const
    {
        uint units = 0;
        for (const OpticalDrive &drive : drives())
            units |= drive.mountPoint.isEmpty() ? 0 : drive.unit;
        return units;
    }

    void reportChanges()
    {
        // If the mask goes from 1 to 2, unit 1 is reported as removed and then unit 2 as arrived.
        // A change of some other mount leaves the mask equal and emits nothing.
        const uint before = std::exchange(m_mountedUnits, mountedUnits());
        if (const uint removed = before & ~m_mountedUnits)
            emit mediumRemoved(removed);
        if (const uint arrived = m_mountedUnits & ~before)
            emit mediumArrived(arrived);
    }

    // Declared before the notifier, so that destruction takes the notifier first.
    QFile m_table{mountTable};
    std::unique_ptr<QSocketNotifier> m_notifier;
    uint m_mountedUnits = 0;
};

// Atomic, so that one thread may call instance() while another replaces the service. This covers
// the pointer, not the lifetime of what it points to.
std::atomic<DriveService *> replacement = nullptr;

} // namespace

DriveService &DriveService::instance()
{
    if (DriveService *service = replacement)
        return *service;
    static LinuxDriveService system;
    return system;
}

void DriveService::replace(DriveService *service)
{
    replacement = service;
}
