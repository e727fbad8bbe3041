#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

/// Prints figures, each beside its target.
class BenchReport
{
public:
    explicit BenchReport(const QString &title) { std::printf("\n%s\n", qPrintable(title)); }

    /// A figure that must not exceed the target. The detail says what it was computed from.
    void atMost(const QString &what, double value, double target, const QString &unit, const QString &detail = {})
    {
        const bool met = value <= target;
        m_missed += met ? 0 : 1;
        std::printf("  %-58s %8.2f %-3s at most %-7.4g %-6s %s\n", qPrintable(what), value, qPrintable(unit), target,
                    met ? "ok" : "MISSED", qPrintable(detail));
        std::fflush(stdout);
    }

    int exitCode() const { return m_missed == 0 ? 0 : 1; }

private:
    int m_missed = 0;
};

/// The wall time of one call.
template<typename Work>
double secondsOf(Work &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

inline double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

/// The most memory that this process has held since it started its program, in kilobytes. Unlike the
/// peak that getrusage() tells, this leaves out what the parent held when it was forked.
inline long peakKilobytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}
