#pragma once

#include <QProcess>

/// The built `recaster` as a process of its own, in the test's home, with the window probe in it.
class RealProgram : public QProcess
{
public:
    static QString builtPath();

    explicit RealProgram(const QString &path = builtPath());

    /// Waits for a word of the probe; false when the program ends first.
    bool waitFor(const QByteArray &word);
    void minimize() { write("m"); }
    void convert(const QStringList &paths) { write('c' + paths.join(u'\t').toUtf8() + '\n'); }
    /// Closes the window, if there is one, and gives the exit code; -1 after a crash.
    int finish();
};
