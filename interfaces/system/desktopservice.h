#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

/// What the program asks of the user's session. Everything that opens a link or a folder, or
/// powers the machine off, goes through here. GUI thread only.
class DesktopService
{
public:
    static DesktopService &instance();
    /// Puts a stand-in in the system's place, or the system's back for null. Not owned.
    static void replace(DesktopService *service);

    virtual ~DesktopService() = default;

    virtual bool openUrl(const QUrl &url) = 0;
    /// Opens the file manager with the file selected, or else just its folder.
    virtual void showInFileManager(const QString &filePath) = 0;
    /// Asks for the machine to be powered off, which the system may first have the user authorise.
    /// The answer, whether it is going down, comes later through the event loop, and only while
    /// the context still exists.
    virtual void powerOff(QObject *context, std::function<void(bool poweringOff)> answered) = 0;

    /// Creates the folder when it is missing, and opens it.
    bool openFolder(const QString &folder);
};
