#include "support/testenvironment.h"

#include "framework/framework.h"
#include "framework/wkproductinfo.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"

#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#ifdef __SANITIZE_ADDRESS__
/// Leaks that are the libraries' own and that any test may meet. Built into every test program, so that one run by hand
/// reports as it does under ctest. A pattern names the library's function that calls malloc: Debian builds the
/// libraries without frame pointers, so LeakSanitizer's quick unwinder stops the stack there, and a name further up
/// would not match. x265 loses one block of its own for every encoder that is opened and closed.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:x265_malloc\n";
}
#endif

#ifdef __SANITIZE_THREAD__
/// The way in which QProcess starts ffmpeg looks to the sanitizer as if this process were the child.
extern "C" const char *__tsan_default_options()
{
    return "die_after_fork=0";
}
#endif

namespace {

TestEnvironment *current = nullptr;

void isolate(const QDir &root)
{
    for (const char *name : {"home", "run", "files"})
        root.mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CURRENT_DESKTOP",
                             "QT_QPA_PLATFORMTHEME", "QT_SCREEN_SCALE_FACTORS", "http_proxy", "https_proxy"})
        qunsetenv(name);

    qputenv("HOME", QFile::encodeName(root.filePath("home")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath("run")));
    const QByteArray nowhere = QFile::encodeName(root.filePath("run/nothing"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=" + nowhere));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray("unix:path=" + nowhere));
    qputenv("PULSE_SERVER", QByteArray("unix:" + nowhere));
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("RECASTER_TEST_PLATFORM", "offscreen").toUtf8());
}

} // namespace

bool FakeDesktop::openUrl(const QUrl &url)
{
    openedUrls.append(url);
    return true;
}

void FakeDesktop::powerOff(QObject *context, std::function<void(bool poweringOff)> answered)
{
    ++powerOffs;
    auto answer = [context = QPointer(context), answered = std::move(answered)](bool poweringOff) {
        if (context)
            answered(poweringOff);
    };
    if (holdsPowerOff)
        heldPowerOff = std::move(answer);
    else
        QTimer::singleShot(0, context, [answer = std::move(answer), poweringOff = powersOff] { answer(poweringOff); });
}

TestEnvironment::TestEnvironment(int argc, char **argv)
{
    if (!m_root.isValid())
        qFatal("No temporary folder: %s", qPrintable(m_root.errorString()));
    current = this;
    isolate(QDir(m_root.path()));
    DesktopService::replace(&m_desktop);
    DriveService::replace(&m_drives);

    Framework::init(0, argc, argv);
    WkResourceMgr::setCurrentSkin(WkProductInfo::defaultSkin());
    Framework::startService(true, false);
}

TestEnvironment::~TestEnvironment()
{
    Framework::uninit();
    Framework::destroyApplication();
    DriveService::replace(nullptr);
    DesktopService::replace(nullptr);
    current = nullptr;
}

FakeDesktop &TestEnvironment::desktop()
{
    return current->m_desktop;
}

FakeDrives &TestEnvironment::drives()
{
    return current->m_drives;
}

QString TestEnvironment::path(const QString &name)
{
    return current->m_root.filePath("files/" + name);
}

QString TestEnvironment::newFolder()
{
    QTemporaryDir folder(path("XXXXXX"));
    folder.setAutoRemove(false);
    return folder.path();
}

void TestEnvironment::setProductParameters(const QMap<QString, QString> &parameters)
{
    const QString file = newFolder() + "/product.ini";
    writeFile(file, readFile(WkResourceMgr::productResourceRoot() + "/product.ini"));
    {
        QSettings product(file, QSettings::IniFormat);
        for (const auto &[name, value] : parameters.asKeyValueRange())
            product.setValue("Parameters/" + name, value);
    }
    WkProductInfo::load(file);
}

void TestEnvironment::reset()
{
    QSettings(WkSettings::filePath(), QSettings::IniFormat).clear();
    QFile::remove(WkResourceMgr::profileUserGroupFilePath());
    QFile::remove(WkResourceMgr::profileRecentUsedGroupFilePath());
    setProductParameters({});
    desktop() = {};
    drives().list.clear();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
