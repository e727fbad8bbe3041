// How the cost of the commands on all rows grows with the length of the list, in the real window.

#include "app/appdriver.h"
#include "benchreport.h"
#include "support/testenvironment.h"
#include "support/testmedia.h"

#include <QTest>

namespace {

// A command's time is divided by these counts before the two runs are compared, so one that grows
// linearly scores about 1, one that doesn't depend on the list about 0.1, and a quadratic one
// about 10. The report's title repeats both numbers as text.
constexpr int shortList = 500;
constexpr int longList = 5000;

using Costs = QList<std::pair<QString, double>>;

// Both runs must append the same commands in the same order, because main() pairs their entries by
// index.
Costs measure(const QString &clip, int rows)
{
    AppDriver app;
    app.drop(QStringList(rows, clip));

    Costs costs;
    const auto time = [&](const QString &what, const std::function<void()> &command) {
        // Events left over from the setup or from the previous command are handled here, before
        // the clock starts.
        QCoreApplication::processEvents();
        costs.append({what, secondsOf([&command] {
                          command();
                          // The queued layout, and the repaint that follows it.
                          QCoreApplication::processEvents();
                          QCoreApplication::processEvents();
                      })});
    };
    time("Uncheck All", [&] { app.trigger("actionUncheckAll"); });
    time("Check All", [&] { app.trigger("actionCheckAll"); });
    app.chooseProfile("PSP");
    time("Apply to All", [&] { app.click("btnProfileApplyToAll"); });
    time("moving one row", [&] { app.click("btnMoveUp"); });
    time("removing one row", [&] { app.click("btnRemove"); });

    // Each open group adds ranges to a selection.
    for (int row = 0; row < rows / 20; ++row)
        app.model()->appendMergedItem({app.model()->index(row, 0), app.model()->index(row + 1, 0)});
    // Expanded outside the timing, so that the next figure covers the selection alone.
    app.view()->expandAll();
    time("selecting all", [&] { app.view()->selectAll(); });
    // Works on the selection that the previous command left.
    time("removing all selected", [&] { app.click("btnRemove"); });
    return costs;
}

} // namespace

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    const QString clip = TestMedia::makeClip("row.mkv", {.size = {64, 48}});
    const Costs few = measure(clip, shortList);
    const Costs many = measure(clip, longList);

    BenchReport report("The main window, from 500 to 5,000 rows");
    for (int i = 0; i < few.size(); ++i) {
        // With 10 ms for 500 rows and 150 ms for 5,000, the rows cost 0.02 and 0.03 ms, and the
        // figure is 1.5.
        report.atMost(few[i].first + ", per row", (many[i].second / longList) / (few[i].second / shortList), 2, "x",
                      QString::asprintf("%.0f ms, then %.0f ms in all", few[i].second * 1e3, many[i].second * 1e3));
    }
    return report.exitCode();
}
