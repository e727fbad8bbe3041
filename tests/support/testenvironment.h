#pragma once

#include "system/desktopservice.h"
#include "system/driveservice.h"

#include <QMap>
#include <QTemporaryDir>

/// Records what would have reached the user's session.
class FakeDesktop final : public DesktopService
{
public:
    bool openUrl(const QUrl &url) override;
    void showInFileManager(const QString &filePath) override { shownFiles.append(filePath); }
    void powerOff(QObject *context, std::function<void(bool poweringOff)> answered) override;

    QList<QUrl> openedUrls;
    QStringList shownFiles;
    int powerOffs = 0;
    /// The system's answer to a power-off, given at the next turn of the event loop.
    bool powersOff = true;
    /// Keeps the answer back, as an authorisation prompt does, until the test gives it.
    bool holdsPowerOff = false;
    std::function<void(bool poweringOff)> heldPowerOff;
};

/// Has the drives that a test gives it. The test emits the signals itself.
class FakeDrives final : public DriveService
{
public:
    QList<OpticalDrive> drives() const override { return list; }
    void setWatching(bool /*watching*/) override {}

    QList<OpticalDrive> list;
};

/// The running framework with its skin, in a home of its own and cut off from the desktop.
/// It is off screen unless RECASTER_TEST_PLATFORM names a platform. One exists at a time.
class TestEnvironment
{
public:
    TestEnvironment(int argc, char **argv);
    ~TestEnvironment();

    static FakeDesktop &desktop();
    static FakeDrives &drives();

    /// A path in a folder that goes with the environment.
    static QString path(const QString &name);
    /// A new, empty folder there.
    static QString newFolder();

    /// Loads the shipped product configuration with these parameters changed.
    static void setProductParameters(const QMap<QString, QString> &parameters);
    /// Back to the first start: no settings, no user profiles, the shipped product, no drives.
    static void reset();

private:
    QTemporaryDir m_root;
    FakeDesktop m_desktop;
    FakeDrives m_drives;
};

/// False when the file could not be written whole.
bool writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);
/// The names in a folder, hidden ones too, sorted.
QStringList filesIn(const QString &folder);
