#pragma once

#include <QList>
#include <QObject>
#include <QString>

struct OpticalDrive
{
    QString device;
    QString mountPoint; ///< Empty while nothing is mounted.
    QString volumeName;
    uint unit = 0; ///< The drive's one bit in a unit mask.

    QString name() const { return mountPoint.isEmpty() ? device : mountPoint; }
};

/// The optical drives. Any thread may call drives(); the rest belongs to the GUI thread.
class DriveService : public QObject
{
    Q_OBJECT

public:
    static DriveService &instance();
    /// Puts a stand-in in the system's place, or the system's back for null. Not owned.
    static void replace(DriveService *service);

    virtual QList<OpticalDrive> drives() const = 0;
    /// The signals come only while the drives are watched.
    virtual void setWatching(bool watching) = 0;

signals:
    void mediumRemoved(uint unitMask);
    void mediumArrived(uint unitMask);
};
