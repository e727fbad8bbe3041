#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

/// The diagnostic "Log.txt" of a DVD load. It does nothing unless the test-output folder exists.
class DvdLoadLog
{
public:
    DvdLoadLog();
    /// Appends the time since start().
    ~DvdLoadLog();
    Q_DISABLE_COPY_MOVE(DvdLoadLog)

    void start() { m_loadTimer.start(); }
    void addTitle(int id, double seconds) { m_titles.append({id, int(seconds)}); }
    /// Replaces the file by the titles, longest first.
    void write(const QString &discName);

private:
    struct TitleLogEntry
    {
        int id;
        int seconds;
    };

    QString m_path; ///< Empty while no log is wanted.
    QElapsedTimer m_loadTimer;
    QList<TitleLogEntry> m_titles;
};
