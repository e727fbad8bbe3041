// How the media list copes with many rows.

#include "benchreport.h"
#include "support/workbench.h"

#include <QDir>

#include <malloc.h>

#include <filesystem>

namespace {

constexpr int rounds = 3;

/// Like a pile of camera cards: many folders whose files have the same few names.
QString folderOf(int count, const QString &clip)
{
    // File 23 becomes clip3.mp4 in folder 2. Hard links spare the disk thousands of copies, but
    // need the clip and the folders on one file system.
    constexpr int filesInFolder = 10;
    QString root = TestEnvironment::newFolder();
    for (int i = 0; i < count; ++i) {
        const QString folder = root + u'/' + QString::number(i / filesInFolder);
        QDir().mkpath(folder);
        std::filesystem::create_hard_link(clip.toStdString(),
                                          QString("%1/clip%2.mp4").arg(folder).arg(i % filesInFolder).toStdString());
    }
    return root;
}

// Bytes in use on the heap, with the blocks that malloc maps separately, which the first figure
// leaves out.
double allocatedBytes()
{
    const auto heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

/// Checking takes so little time that it would otherwise measure whether the list fits the processor's caches.
double secondsToCheckAllFromCold(ZvVideoModel &model)
{
    constexpr int repeats = 9;
    constexpr qsizetype beyondCaches = qsizetype(128) << 20;
    QByteArray ballast(beyondCaches, '\0');
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        // Unchecked first, so that checkAll has every row to change, and before the ballast, which
        // then pushes out what this brought into the caches.
        model.uncheckAll();
        // In round i every byte holds i, so each is found and rewritten, and all 128 MB pass
        // through the caches.
        ballast.replace(char(i), char(i + 1));
        times.push_back(secondsOf([&] { model.checkAll(); }));
    }
    return median(times);
}

/// For each row: seconds, and bytes.
struct Costs
{
    double adding;
    double checking;
    double runList;
    double removing;
    double memory;
};

Costs measure(const QString &folder, int rows)
{
    Workbench list;
    ZvVideoModel &model = list.model;
    Costs costs{};

    // Taken once the empty list exists, so that only what the rows add is counted.
    const double emptyHeap = allocatedBytes();
    costs.adding = secondsOf([&] {
        QEventLoop loop;
        // Connected before loading starts; the loop then runs until the files are in the list.
        QObject::connect(&model, &ZvVideoModel::filesAppended, &loop, &QEventLoop::quit);
        model.loadFolder(folder, false, list.profile(), nullptr);
        loop.exec();
    });
    costs.memory = allocatedBytes() - emptyHeap;

    // Comes after the memory is read, so the ballast isn't counted, and leaves every row checked
    // for the run list.
    costs.checking = secondsToCheckAllFromCold(model);

    QList<QModelIndex> entries;
    double seconds = 0;
    const QString outputFolder = TestEnvironment::newFolder();
    costs.runList = secondsOf([&] { model.createConvertItemList(entries, seconds, nullptr, outputFolder); });
    // A row that failed to load or was left out would make the figures per row look better than
    // they are.
    if (entries.size() != rows)
        qFatal("Only %d of %d rows are in the run", int(entries.size()), rows);

    // Every other row first, which leaves no neighbours to take out together.
    costs.removing = secondsOf([&] {
        // Of 500 rows, the first pass takes 0, 2, 4 and so on, 250 in all; the second takes the
        // 250 that are left.
        for (const int step : {2, 1}) {
            QList<QModelIndex> selection;
            for (int row = 0; row < model.rowCount(); row += step)
                selection.append(model.index(row, 0));
            ZvVideoModelItem *focus = nullptr;
            model.removeIndexes(selection, focus);
        }
    });

    // A cost added to the struct has to be listed here too, or it stays a total.
    for (double *cost : {&costs.adding, &costs.checking, &costs.runList, &costs.removing, &costs.memory})
        *cost /= rows;
    return costs;
}

std::vector<Costs> measureRounds(int rows, const QString &clip)
{
    // Made once, outside the timing, and shared by the rounds; each of them loads it into a new
    // list.
    const QString folder = folderOf(rows, clip);
    std::vector<Costs> results(rounds);
    std::ranges::generate(results, [&] { return measure(folder, rows); });
    return results;
}

// The member pointer picks the cost, so one function serves every field.
double medianOf(const std::vector<Costs> &results, double Costs::*cost)
{
    std::vector<double> values;
    for (const Costs &costs : results)
        values.push_back(costs.*cost);
    return median(values);
}

} // namespace

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    BenchReport report("The media list");
    const QString clip = TestMedia::makeClip("short.mp4");

    constexpr int clips = 1000;
    // The median is per row, so it is multiplied back to the time for all 1,000 clips.
    const double adding = clips * medianOf(measureRounds(clips, clip), &Costs::adding);
    const double probing = secondsOf([&] {
        for (int i = 0; i < clips; ++i)
            TestMedia::run("ffprobe", {"-v", "error", "-show_format", "-show_streams", clip});
    });
    report.atMost("Adding 1,000 clips, against ffprobe once on each", adding / probing, 0.25, "x",
                  QString::asprintf("%.2f s against %.2f s", adding, probing));

    const std::vector<Costs> few = measureRounds(500, clip);
    const std::vector<Costs> many = measureRounds(5000, clip);
    for (const auto &[what, cost] : {std::pair{"Adding", &Costs::adding},
                                     {"Checking all", &Costs::checking},
                                     {"Building the run list", &Costs::runList},
                                     {"Removing", &Costs::removing}}) {
        // Ten times the rows should leave the time for one nearly the same, a ratio near 1. Work
        // that searched the whole list for each row would come out near 10.
        report.atMost(
            QString("%1: time for a row, 5,000 rows against 500").arg(what), medianOf(many, cost) / medianOf(few, cost),
            2, "x",
            QString::asprintf("%.2f us against %.2f us", medianOf(many, cost) * 1e6, medianOf(few, cost) * 1e6));
    }
    report.atMost("Memory for a row", medianOf(many, &Costs::memory) / 1000, 250, "KB");
    return report.exitCode();
}
