#include "framework/framework.h"
#include "framework/wkproductinfo.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"
#include "framework/wksingleinstance.h"
#include "framework/wksplashscreen.h"
#include "mediabridge/mediabridge.h"
#include "shell/atisupportnotifydlg.h"
#include "shell/links.h"
#include "shell/mainwindowbase.h"
#include "shell/settings.h"
#include "system/machine.h"

#include <QApplication>
#include <QFile>

namespace {

class Recaster_Main
{
    Q_DECLARE_TR_FUNCTIONS(Recaster_Main)

public:
    static int run();

private:
    static void prepareBehindSplash(WkSplashScreen &splash, const QString &language);
};

void shutDown()
{
    WkSingleInstance::release();
    Framework::uninit();
}

void applyIcons()
{
    if (!WkProductInfo::extendParam("isAboutIconShow").isEmpty() && WkProductInfo::intParam("isAboutIconShow") == 0)
        Framework::setAboutIcnShow(false);
    QApplication::setWindowIcon(QIcon(WkResourceMgr::applicationIconPath()));
}

void showFrame(MainWindowBase &frame)
{
    frame.setLargeIcon(WkResourceMgr::applicationLargeIconPath());
    frame.loadDefaultWindowPos(0, 0, false);
    frame.adjustSize();
    frame.createMoreDealsLabel();
    frame.show();
    WkSingleInstance::instance()->setTopLevelWidget(&frame);
}

void tellOfMissingAmdDriver(QWidget *frame)
{
    if (!WkProductInfo::isSwitchOn("showATIControls") || !readConversionATISupportShowAtStartUp()
        || !MediaBridge::isATIHardwareSupported() || MediaBridge::isATISystemSupported())
        return;
    ATISupportNotifyDlg notice(frame);
    notice.setWindowTitle(WkProductInfo::productName());
    notice.exec();
}

void Recaster_Main::prepareBehindSplash(WkSplashScreen &splash, const QString &language)
{
    const auto colored = [](const QString &color, const QString &text) {
        return QString("<font color = %1>%2</font>").arg(color, text.toHtmlEscaped());
    };
    const auto report = [&](const QString &text) { splash.showMessage(colored(WkSplashScreen::MessageColor(), text)); };

    splash.setBackgroundImage(WkResourceMgr::splashScreenImagePath(language));
    splash.show();
    report(tr("Loading language..."));
    QCoreApplication::processEvents();

    splash.showCopyRigth(colored(WkSplashScreen::CopyRightColor(), WkProductInfo::copyrightLine()));
    splash.showVersion(QString("<b><font color = %1>%2 %3</font>")
                           .arg(WkSplashScreen::VersionColor(), tr("Version:"), WkProductInfo::productVersion()));
    report(tr("Framework initializing..."));
    QCoreApplication::processEvents();

    report(tr("Loading skin..."));
    WkResourceMgr::setCurrentSkin(WkSettings::currentSkin(WkProductInfo::defaultSkin()));
    QCoreApplication::processEvents();

    report(tr("Preparing main window..."));
    Framework::startService(true, false);
}

int Recaster_Main::run()
{
    if (Framework::isAppUsedToPopUrl())
        return 0;
    if (!WkSingleInstance::instance()->isAppRunnabled()) {
        shutDown();
        return 0;
    }

    applyIcons();
    const QString language = WkSettings::currentLanguage(WkProductInfo::defaultLanguage());
    WkResourceMgr::setCurrentLanguage(language);
    if (!Framework::forceUpdatedCheck(nullptr)) {
        shutDown();
        return 0;
    }

    WkSplashScreen splash;
    prepareBehindSplash(splash, language);
    MainWindowBase frame;
    showFrame(frame);
    splash.finish(&frame);
    openLink(WkProductInfo::extendParam("previewPostUrl"));
    QCoreApplication::processEvents();
    tellOfMissingAmdDriver(&frame);

    // A frame that was closed before the loop runs would leave it waiting for ever.
    const int exitCode = frame.isVisible() ? QApplication::exec() : 0;

    frame.saveWindowPos();
    openLink(WkProductInfo::extendParam("previewPostUrlEx"));
    shutDown();
    return exitCode;
}

} // namespace

extern "C" int main_entry(int argc, char **argv)
{
    qputenv("DVDREAD_DVDCSS", QFile::encodeName(Machine::executableFolder() + "/quorbin.dll"));
    Framework::init(0, argc, argv);
    const int exitCode = Recaster_Main::run();
    Framework::destroyApplication();
    return exitCode;
}
