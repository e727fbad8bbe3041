#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QLocalServer;
class QLockFile;

/// Keeps the program to one instance for each user. GUI thread only.
class WkSingleInstance
{
public:
    static WkSingleInstance *instance();
    /// Gives the lock up and destroys the instance.
    static void release();

    WkSingleInstance();
    ~WkSingleInstance();

    /// Takes the lock. When another process holds it, that one raises its window and the answer is false.
    bool isAppRunnabled();
    /// The window that a second start raises.
    void setTopLevelWidget(QWidget *widget);

private:
    void raiseTopLevelWidget();

    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QPointer<QWidget> m_topLevel;
};
