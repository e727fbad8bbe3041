/*
 * Starts the real program seven times in turn and holds the median time until it reports "up" to
 * one second.
 */
#include "app/realprogram.h"
#include "benchreport.h"
#include "support/testenvironment.h"

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    constexpr int starts = 7;

    std::vector<double> times;
    for (int i = 0; i < starts; ++i) {
        // Left empty so that emplace builds the program inside the timed part; finishing it stays
        // outside.
        std::optional<RealProgram> program;
        times.push_back(secondsOf([&program] {
            if (!program.emplace().waitFor("up"))
                qFatal("The program did not start");
        }));
        program->finish();
    }

    BenchReport report("Start-up");
    report.atMost("from the start to the painted window", median(times), 1, "s",
                  QString("median of %1; the first took %2 s").arg(starts).arg(times.front(), 0, 'f', 2));
    return report.exitCode();
}
