#include "system/desktopservice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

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

    bool powerOff() override
    {
        auto call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                   "org.freedesktop.login1.Manager", "PowerOff");
        constexpr bool mayAskForPassword = true;
        call << mayAskForPassword;
        return QDBusConnection::systemBus().call(call).type() == QDBusMessage::ReplyMessage;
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
    replacement = service;
}

bool DesktopService::openFolder(const QString &folder)
{
    return QDir().mkpath(folder) && openUrl(QUrl::fromLocalFile(folder));
}
