/*
 * Runs the built program as a child process with the windowprobe plugin loaded, and follows it
 * through the lines that it prints.
 */
#include "app/realprogram.h"

#include <QCoreApplication>

namespace {
constexpr int patienceMs = 120000;
}

QString RealProgram::builtPath()
{
    return QCoreApplication::applicationDirPath() + "/../bin/recaster";
}

RealProgram::RealProgram(const QString &path)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_PLUGIN_PATH", QCoreApplication::applicationDirPath() + "/../tests/plugins");
    environment.insert("QT_QPA_GENERIC_PLUGINS", "windowprobe");
    // Has to come before start, which hands the environment to the child.
    setProcessEnvironment(environment);
    start(path, {});
}

// Lines before the word are read and lost.
bool RealProgram::waitFor(const QByteArray &word)
{
    while (canReadLine() || waitForReadyRead(patienceMs)) {
        if (readLine().trimmed() == word)
            return true;
    }
    return false;
}

// A crash or a timeout gives -1.
int RealProgram::finish()
{
    closeWriteChannel();
    waitForFinished(patienceMs);
    return state() == NotRunning && exitStatus() == NormalExit ? exitCode() : -1;
}
