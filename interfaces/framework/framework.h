#pragma once

class QNetworkAccessManager;
class QWidget;

/// Start-up and shut-down of the application's services. GUI thread only.
namespace Framework {

/// Creates the application object unless one exists. It lives until destroyApplication().
void init(int flags, int argc, char **argv);
/// Stops the services. Widgets may still be destroyed afterwards.
void uninit();
/// Destroys the application object that init() made; every widget must be gone by then.
void destroyApplication();

/// Links are handed to the desktop, never to a second process of ours: always false.
bool isAppUsedToPopUrl();
/// There is no update service that could refuse the start: always true.
bool forceUpdatedCheck(void (*callback)());
/// Starts what runs beside the main window: the drive watch and the network access.
void startService(bool watchDrives, bool checkForUpdates);

/// Null before startService() and after uninit().
QNetworkAccessManager *networkAccessManager();

void setAboutIcnShow(bool show);
bool isAboutIcnShown();

/// Has the skin paint a client frame. The skin's style never etches disabled text.
void customStyleNoEtchWin8(QWidget *clientFrame);

} // namespace Framework
