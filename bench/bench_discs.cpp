// What adding a disc costs.

#include "benchreport.h"
#include "support/testdiscs.h"
#include "support/workbench.h"

namespace {

constexpr int rounds = 9;
/// What adding each took while the program read their tables itself, and 0.1 s on top for reading them in a
/// process of their own.
constexpr double dvdTargetMs = 30 + 100;
constexpr double bluRayTargetMs = 15 + 100;

/// Each round adds a copy that the program has not seen, as a new disc would be.
double secondsToAdd(const QString &disc, const std::function<bool(Workbench &, const QString &)> &add)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        Workbench list;
        const QString root = TestDiscs::copyOf(disc);
        times.push_back(secondsOf([&] {
            if (!add(list, root))
                qFatal("The disc in %s was not added", qPrintable(root));
        }));
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    BenchReport report("Adding a disc");
    const double dvd = secondsToAdd(TestDiscs::dvd(), [](Workbench &list, const QString &root) {
        return list.model.appendDVDFolder(root + u'/', false, list.profile(), nullptr, false, 1);
    });
    report.atMost("Adding a DVD folder of two title sets", dvd * 1000, dvdTargetMs, "ms",
                  QString::asprintf("median of %d", rounds));
    const double bluRay = secondsToAdd(TestDiscs::bluRay(), [](Workbench &list, const QString &root) {
        return list.model.appendBD(root, false, list.profile(), nullptr, ZvVideoModel::BDLoadMode_Playlists, true);
    });
    report.atMost("Adding a Blu-ray folder of three playlists", bluRay * 1000, bluRayTargetMs, "ms",
                  QString::asprintf("median of %d", rounds));
    return report.exitCode();
}
