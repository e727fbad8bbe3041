/*
 * Lets one process per user run and brings its window forward when another is started. A lock file
 * decides who is first; the first process then listens on a local socket, and a later one connects
 * to it and is told not to go on. The lock and the server live as long as the instance, until
 * release().
 */
#include "framework/wksingleinstance.h"

#include "userfiles.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {

constexpr int connectTimeoutMs = 1000;

std::unique_ptr<WkSingleInstance> theInstance;

QString socketPath()
{
    return UserFiles::path(QStandardPaths::RuntimeLocation, "recaster.socket");
}

} // namespace

WkSingleInstance::WkSingleInstance() = default;
WkSingleInstance::~WkSingleInstance() = default;

WkSingleInstance *WkSingleInstance::instance()
{
    if (!theInstance)
        theInstance = std::make_unique<WkSingleInstance>();
    return theInstance.get();
}

void WkSingleInstance::release()
{
    theInstance.reset();
}

bool WkSingleInstance::isAppRunnabled()
{
    // This process is already the first; a second attempt would fail on its own lock.
    if (m_server)
        return true;

    m_lock = std::make_unique<QLockFile>(UserFiles::path(QStandardPaths::CacheLocation, "instance.lock"));
    // Zero means that age does not make a lock stale, however long the program runs.
    m_lock->setStaleLockTime(0);
    // The removal fails while a living process holds the lock, whatever the file says.
    const bool locked = m_lock->tryLock(0) || (m_lock->removeStaleLockFile() && m_lock->tryLock(0));
    // Other errors, such as a folder that cannot be written to, do not keep the program from
    // starting.
    if (!locked && m_lock->error() == QLockFile::LockFailedError) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        // The connection itself is the message, so no data follows.
        socket.waitForConnected(connectTimeoutMs);
        return false;
    }

    m_server = std::make_unique<QLocalServer>();
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        delete m_server->nextPendingConnection();
        raiseTopLevelWidget();
    });
    // A crashed process leaves its socket file behind, and listen() would fail on it.
    QLocalServer::removeServer(socketPath());
    m_server->listen(socketPath());
    return true;
}

void WkSingleInstance::setTopLevelWidget(QWidget *widget)
{
    m_topLevel = widget;
}

void WkSingleInstance::raiseTopLevelWidget()
{
    if (!m_topLevel)
        return;
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    m_topLevel->setWindowState(m_topLevel->windowState() & ~Qt::WindowMinimized);
    m_topLevel->raise();
    m_topLevel->activateWindow();
}
