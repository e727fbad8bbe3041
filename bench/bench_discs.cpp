// What adding a disc costs, and whether a large one is listed whole on a starved machine.

#include "benchreport.h"
#include "support/testdiscs.h"
#include "support/workbench.h"

#include <QDir>

#include <csignal>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int rounds = 9;
/// What adding each took while the program read their tables itself, and 0.1 s on top for reading them in a
/// process of their own.
constexpr double dvdTargetMs = 30 + 100;
constexpr double bluRayTargetMs = 15 + 100;
/// The programs that the one core is shared with, as on a machine that is busy with much else.
constexpr int busyPrograms = 15;
constexpr int largestTitleSet = 99;
constexpr int manyPlaylists = 200;
/// The long playlist of the test disc, and where its copies are numbered from.
constexpr int longPlaylist = 800;
constexpr int firstCopy = 1000;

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

bool addDvd(Workbench &list, const QString &root, int mode)
{
    return list.model.appendDVDFolder(root + u'/', false, list.profile(), nullptr, false, mode);
}

bool addBluRay(Workbench &list, const QString &root)
{
    return list.model.appendBD(root, false, list.profile(), nullptr, ZvVideoModel::BDLoadMode_Playlists, true);
}

/// Title set 1 of the test DVD, again in each set up to the 99th: two titles in each.
QString dvdOfAllTitleSets()
{
    const QString root = TestDiscs::copyOf(TestDiscs::dvd());
    const QDir folder(root + "/VIDEO_TS");
    for (int set = 2; set <= largestTitleSet; ++set) {
        for (const char *suffix : {"0.IFO", "0.BUP", "1.VOB"}) {
            const QString copy = folder.filePath(QString::asprintf("VTS_%02d_%s", set, suffix));
            QFile::remove(copy);
            if (!QFile::link(folder.filePath(QString("VTS_01_") + suffix), copy))
                qFatal("Could not make %s", qPrintable(copy));
        }
    }
    return root;
}

/// The test Blu-ray with its long playlist copied until there are 200 of them, and no others. Each copy plays
/// two stream files of its own, which are links to the two of the original, with their clip information.
QString bluRayOfManyPlaylists()
{
    const QString root = TestDiscs::copyOf(TestDiscs::bluRay());
    const QDir playlists(root + "/BDMV/PLAYLIST");
    const QString original = playlists.filePath(QString::asprintf("%05d.mpls", longPlaylist));
    const QByteArray playlist = readFile(original);
    for (const QString &name : playlists.entryList({"*.mpls"})) {
        if (playlists.filePath(name) != original)
            QFile::remove(playlists.filePath(name));
    }
    for (int copy = 1; copy < manyPlaylists; ++copy) {
        QByteArray own = playlist;
        for (const int clip : {1, 2}) {
            const int number = firstCopy + 2 * copy + clip - 1;
            own.replace(QString::asprintf("%05dM2TS", clip).toLatin1(),
                        QString::asprintf("%05dM2TS", number).toLatin1());
            const bool made = QFile::copy(root + QString::asprintf("/BDMV/CLIPINF/%05d.clpi", clip),
                                          root + QString::asprintf("/BDMV/CLIPINF/%05d.clpi", number))
                              && QFile::link(root + QString::asprintf("/BDMV/STREAM/%05d.m2ts", clip),
                                             root + QString::asprintf("/BDMV/STREAM/%05d.m2ts", number));
            if (!made)
                qFatal("Could not copy stream file %d", clip);
        }
        if (!writeFile(playlists.filePath(QString::asprintf("%05d.mpls", firstCopy + copy)), own))
            qFatal("Could not copy a playlist");
    }
    return root;
}

/// While it lives, this process runs on one core that it shares with busy programs of its own.
class StarvedCore
{
public:
    StarvedCore()
    {
        sched_getaffinity(0, sizeof m_before, &m_before);
        int core = CPU_SETSIZE - 1;
        while (core > 0 && !CPU_ISSET(core, &m_before))
            --core;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        sched_setaffinity(0, sizeof one, &one);
        for (int i = 0; i < busyPrograms; ++i) {
            if (const pid_t busy = fork(); busy == 0) {
                // Ends with the bench, however that ends.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                for (;;) {
                }
            } else {
                m_busy.push_back(busy);
            }
        }
    }

    ~StarvedCore()
    {
        for (const pid_t busy : m_busy) {
            kill(busy, SIGKILL);
            waitpid(busy, nullptr, 0);
        }
        sched_setaffinity(0, sizeof m_before, &m_before);
    }

    StarvedCore(const StarvedCore &) = delete;
    StarvedCore &operator=(const StarvedCore &) = delete;

private:
    cpu_set_t m_before{};
    std::vector<pid_t> m_busy;
};

/// How long the list took to take the disc, which must be there with every title.
double secondsToListWhole(const QString &root, int titles, const std::function<bool(Workbench &, const QString &)> &add)
{
    Workbench list;
    const StarvedCore starved;
    const double seconds = secondsOf([&] {
        if (!add(list, root))
            qFatal("The disc in %s was not added", qPrintable(root));
    });
    const QModelIndex disc = list.model.index(0, 0);
    if (list.model.rowCount(disc) != titles)
        qFatal("The disc in %s lists %d titles of %d", qPrintable(root), list.model.rowCount(disc), titles);
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    BenchReport report("Adding a disc");
    const double dvd =
        secondsToAdd(TestDiscs::dvd(), [](Workbench &list, const QString &root) { return addDvd(list, root, 1); });
    report.atMost("Adding a DVD folder of two title sets", dvd * 1000, dvdTargetMs, "ms",
                  QString::asprintf("median of %d", rounds));
    const double bluRay = secondsToAdd(TestDiscs::bluRay(), addBluRay);
    report.atMost("Adding a Blu-ray folder of three playlists", bluRay * 1000, bluRayTargetMs, "ms",
                  QString::asprintf("median of %d", rounds));

    // Listed whole is the target; the time is what it took, with no bound of its own.
    const QString starved = QString::asprintf("one core shared with %d busy programs", busyPrograms);
    const double allSets =
        secondsToListWhole(dvdOfAllTitleSets(), 2 * largestTitleSet,
                           [](Workbench &list, const QString &root) { return addDvd(list, root, 2); });
    std::printf("  %-58s %8.2f s   all %d titles, %s\n", "Adding a DVD of 99 title sets", allSets, 2 * largestTitleSet,
                qPrintable(starved));
    const double playlists = secondsToListWhole(bluRayOfManyPlaylists(), manyPlaylists, addBluRay);
    std::printf("  %-58s %8.2f s   all %d playlists, %s\n", "Adding a Blu-ray of 200 playlists", playlists,
                manyPlaylists, qPrintable(starved));
    return report.exitCode();
}
