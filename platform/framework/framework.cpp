/*
 * Sets up and tears down what the whole process shares: the application object, resource paths,
 * product data, drive watching and the network manager. The state lives in file-level variables.
 * init comes first, startService then opens the way for networkAccessManager, uninit closes it
 * again, and destroyApplication frees the application object at the end.
 */
#include "framework/framework.h"

#include "framework/wkproductinfo.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"
#include "system/driveservice.h"
#include "userfiles.h"

#include <QApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

int argumentCount = 0; // QApplication keeps a reference to it.
std::unique_ptr<QApplication> application;
// Turns null by itself if the application, its parent, deletes the manager first, so uninit cannot
// delete it twice.
QPointer<QNetworkAccessManager> network;
bool servicesRunning = false;
bool aboutIconShown = true;

} // namespace

void Framework::init(int /*flags*/, int argc, char **argv)
{
    QCoreApplication::setApplicationName("recaster");
    QGuiApplication::setDesktopFileName("recaster");
    // An application object that exists already is used but not owned, so destroyApplication
    // leaves it alone.
    if (!QCoreApplication::instance()) {
        argumentCount = argc;
        application = std::make_unique<QApplication>(argumentCount, argv);
    }
    QDir::setSearchPaths("resources", {WkResourceMgr::productResourceRoot()});
    WkProductInfo::load(WkResourceMgr::productResourceRoot() + "/product.ini");
    QCoreApplication::setApplicationVersion(WkProductInfo::productVersion());
    UserFiles::setDamagedSettingsAside();
}

void Framework::uninit()
{
    // Makes a repeated call, or one without startService, do nothing.
    if (!std::exchange(servicesRunning, false))
        return;
    DriveService::instance().setWatching(false);
    delete network;
}

void Framework::destroyApplication()
{
    application.reset();
}

bool Framework::isAppUsedToPopUrl()
{
    return false;
}

bool Framework::forceUpdatedCheck(void (* /*callback*/)())
{
    return true;
}

void Framework::startService(bool watchDrives, bool /*checkForUpdates*/)
{
    servicesRunning = true;
    DriveService::instance().setWatching(watchDrives);
    // Only the one running instance gets here, so whatever lies there was left by a crash.
    QDir(WkSettings::outputTempDir()).removeRecursively();
}

QNetworkAccessManager *Framework::networkAccessManager()
{
    // Created on first request. Before startService and after uninit the result is null.
    if (servicesRunning && !network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return network;
}

void Framework::setAboutIcnShow(bool show)
{
    aboutIconShown = show;
}

bool Framework::isAboutIcnShown()
{
    return aboutIconShown;
}

void Framework::customStyleNoEtchWin8(QWidget *clientFrame)
{
    clientFrame->setAttribute(Qt::WA_StyledBackground);
}
