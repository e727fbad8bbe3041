/*
 * Hands URLs, folders, file selections and a power-off request to the desktop, through Qt and
 * D-Bus. Callers go through instance(), which returns the built-in service until replace() puts
 * another in its place. Showing a file falls back to opening its folder, and openFolder() in turn
 * ends in the virtual openUrl().
 */
#include "system/desktopservice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <limits>

namespace {

// Bounds how long showInFileManager() can hold up its caller, since that call blocks.
constexpr int fileManagerTimeoutMs = 5000;

class FreedesktopService final : public DesktopService
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }

    void showInFileManager(const QString &filePath) override
    {
        auto call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                   "org.freedesktop.FileManager1", "ShowItems");
        call << QStringList{QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded)} << QString();
        // An output that failed or was stopped has no file, and file managers answer that with an error box.
        if (!QFileInfo::exists(filePath)
            || QDBusConnection::sessionBus().call(call, QDBus::Block, fileManagerTimeoutMs).type()
                   != QDBusMessage::ReplyMessage)
            openFolder(QFileInfo(filePath).absolutePath());
    }

    void powerOff(QObject *context, std::function<void(bool poweringOff)> answered) override
    {
        auto call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                   "org.freedesktop.login1.Manager", "PowerOff");
        constexpr bool mayAskForPassword = true;
        call << mayAskForPassword;
        // The bus reads this as no timeout: the authorisation prompt may stay open as long as the user likes.
        constexpr int noTimeout = std::numeric_limits<int>::max();
        const QDBusPendingCall pending = QDBusConnection::systemBus().asyncCall(call, noTimeout);
        // The watcher is a child of the context, which is also the receiver. If the context is
        // destroyed first, the answer is dropped and the callback is not run.
        auto *watcher = new QDBusPendingCallWatcher(pending, context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                         [watcher, answered = std::move(answered)] {
                             // Deferred, because the watcher is still emitting the signal that
                             // runs this.
                             watcher->deleteLater();
                             answered(!watcher->isError());
                         });
    }
};

DesktopService *replacement = nullptr;

} // namespace

DesktopService &DesktopService::instance()
{
    static FreedesktopService system;
    return replacement ? *replacement : system;
}

void DesktopService::replace(DesktopService *service)
{
    // Ownership is not taken, so the service must live as long as it is set. A null pointer brings
    // the built-in one back.
    replacement = service;
}

bool DesktopService::openFolder(const QString &folder)
{
    // mkpath() also succeeds for a folder that exists, so only a failed creation stops the
    // opening.
    return QDir().mkpath(folder) && openUrl(QUrl::fromLocalFile(folder));
}
