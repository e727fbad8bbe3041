#pragma once

#include <QString>
#include <QUrl>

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
    virtual bool powerOff() = 0;

    /// Creates the folder when it is missing, and opens it.
    bool openFolder(const QString &folder);
};
