#pragma once

#include <QElapsedTimer>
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
