// How the cost of the list's view grows with the length of the list.

#include "benchreport.h"
#include "support/testenvironment.h"
#include "videoeditor/view/listfixture.h"

#include <QTest>

namespace {

constexpr int shortList = 500;
constexpr int longList = 5000;
constexpr int rounds = 5;

// Times are in seconds. The first two are per row, while a repaint is timed whole, since it should
// hardly depend on the length.
struct Costs
{
    double insertPerRow;
    double switchPerRow;
    double listRepaint;
    double reportRepaint;
    int layoutsPerSwitch;
};

/// Lets the queued layout run, and the repaint that follows it.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

/// At the end of the list and with every row selected, where a search through either would show.
double repaintSeconds(ZvVideoView &view)
{
    view.selectAll();
    view.scrollToBottom();
    settle();
    std::vector<double> times;
    // Forty repaints, as one is short. repaint() paints before it returns, where update() would
    // only queue it.
    for (int round = 0; round < 8 * rounds; ++round)
        times.push_back(secondsOf([&view] { view.viewport()->repaint(); }));
    view.clearSelection();
    return median(times);
}

Costs measure(int rows)
{
    ListFixture list;
    list.view.show();
    if (!QTest::qWaitForWindowExposed(&list.view))
        qFatal("The list did not come up");

    std::vector<double> inserts;
    std::vector<double> switches;
    for (int round = 0; round < rounds; ++round) {
        // Emptying the list and making the items are not timed, and settling before the clock
        // starts keeps their leftover work out of the insert.
        list.model.removeAll();
        const auto items = list.makeItems(rows);
        settle();
        inserts.push_back(secondsOf([&] {
            list.append(items);
            list.view.setCurrentItem(list.model.index(rows - 1, 0));
            settle();
        }));
        switches.push_back(secondsOf([&list] {
            // Two switches, ending in list mode again, which the next round and the first repaint
            // measurement start from.
            for (const auto mode : {ZvVideoView::ViewMode_Report, ZvVideoView::ViewMode_List}) {
                list.view.setViewMode(mode);
                settle();
            }
        }));
    }
    const double listRepaint = repaintSeconds(list.view);
    list.view.setViewMode(ZvVideoView::ViewMode_Report);
    const double reportRepaint = repaintSeconds(list.view);
    // Halved for the two switches, then divided by the rows: 0.1 s for both at 5,000 rows is 10
    // us.
    return {median(inserts) / rows, median(switches) / 2 / rows, listRepaint, reportRepaint,
            list.layoutsPerModeSwitch()};
}

} // namespace

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    const Costs few = measure(shortList);
    const Costs many = measure(longList);

    BenchReport report("The list's view, from 500 to 5,000 rows");
    // Compares ten times the rows with the short list. Per row, steady cost gives about 1 and a
    // search through the list for each row about 10; a repaint may grow by a quarter at most.
    const auto growth = [&](const QString &what, double Costs::*cost, double target) {
        report.atMost(what, many.*cost / few.*cost, target, "x",
                      QString::asprintf("%.1f us, then %.1f us", few.*cost * 1e6, many.*cost * 1e6));
    };
    report.atMost("layouts for one switch of the mode", many.layoutsPerSwitch, 1, "");
    growth("inserting, per row", &Costs::insertPerRow, 2);
    growth("switching the mode, per row", &Costs::switchPerRow, 2);
    growth("repaint in list mode", &Costs::listRepaint, 1.25);
    growth("repaint in report mode", &Costs::reportRepaint, 1.25);
    return report.exitCode();
}
