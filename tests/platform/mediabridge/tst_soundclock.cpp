#include "source/timeline.h"
#include "support/testmain.h"

#include <QTest>

#include <functional>

using namespace Engine;

namespace {

constexpr int64_t millisecond = tickBase.den / 1000;
/// Each run holds 20 ms of samples, as a packet of sound does.
constexpr int64_t run = 20 * millisecond;
constexpr int runs = 500;

/// Of the run with this number: the timestamp that the container gives it, or nothing where the
/// run is lost to damage and never decoded.
using Stamps = std::function<std::optional<int64_t>(int)>;

/// Timestamps that run `speed` times as fast as the samples within every `period` runs, and then
/// fall back to them.
Stamps sawTooth(int period, int speed)
{
    return [=](int i) { return std::optional((i / period * period + i % period * speed) * run); };
}

/// The same, written by a muxer that allows no step back and holds each fall at the highest time.
Stamps heldSawTooth(int period, int speed)
{
    return [=](int i) {
        int64_t highest = 0;
        for (int j = 0; j <= i; ++j)
            highest = std::max(highest, *sawTooth(period, speed)(j));
        return std::optional(highest);
    };
}

} // namespace

Q_DECLARE_METATYPE(Stamps)

class SoundClockTest : public QObject
{
    Q_OBJECT

private slots:
    void timesBySamplesAndBelievesOnlyKeptSteps_data()
    {
        QTest::addColumn<Stamps>("stamps");
        /// The times that the runs should be given: the truth.
        QTest::addColumn<Stamps>("times");
        const Stamps samples = [](int i) { return std::optional(i * run); };
        const auto after = [](int from, int64_t shift) {
            return Stamps([=](int i) { return std::optional(i * run + (i >= from ? shift : 0)); });
        };
        QTest::newRow("honest") << samples << samples;
        QTest::newRow("a dropout, kept") << after(100, 300 * millisecond) << after(100, 300 * millisecond);
        const Stamps seldomLosses = [](int i) { return std::optional((i + i / 50) * run); };
        QTest::newRow("small losses, seldom") << seldomLosses << seldomLosses;
        QTest::newRow("three times as fast, falling back") << sawTooth(20, 3) << samples;
        QTest::newRow("twice as fast, held at each fall") << heldSawTooth(50, 2) << samples;
        QTest::newRow("twice as fast for long, held at each fall") << heldSawTooth(400, 2) << samples;
        QTest::newRow("steps a page apart")
            << Stamps([](int i) { return std::optional(i * run + i / 45 * 130 * millisecond); }) << samples;
        QTest::newRow("a lie that begins late")
            << Stamps([](int i) { return std::optional(i < 150 ? i * run : *sawTooth(25, 5)(i - 150) + 150 * run); })
            << samples;
        QTest::newRow("a fall is not an overlap") << after(100, -300 * millisecond) << samples;
        QTest::newRow("damage, with honest timestamps")
            << Stamps([](int i) { return i % 97 == 50 || i % 97 == 52 ? std::nullopt : std::optional(i * run); })
            << samples;
    }

    /// Each run gets its true time, and no more than a couple of seconds are ever held back.
    void timesBySamplesAndBelievesOnlyKeptSteps()
    {
        QFETCH(Stamps, stamps);
        QFETCH(Stamps, times);
        SoundClock clock(0);
        std::vector<int> given;
        std::vector<int64_t> timed;
        const auto takeAll = [&] {
            while (const auto time = clock.take())
                timed.push_back(*time);
        };
        for (int i = 0; i < runs; ++i) {
            const auto stamp = stamps(i);
            if (!stamp)
                continue;
            clock.add(stamp, run);
            given.push_back(i);
            takeAll();
            QVERIFY(std::ssize(given) - std::ssize(timed) <= SoundClock::longestJudgement / run + 6);
        }
        clock.finish();
        takeAll();
        QCOMPARE(timed.size(), given.size());
        for (std::size_t k = 0; k < given.size(); ++k)
            QVERIFY2(std::abs(timed[k] - *times(given[k])) < millisecond, qPrintable(QString::number(given[k])));
    }

    /// A clock that lies runs ahead of the samples, so where a seek lands the earliest is the truth.
    void afterASeekTakesTheEarliestStartThatTheTimestampsAllow()
    {
        SoundClock clock(std::nullopt);
        const int64_t landing = 61 * run;
        for (int i = 0; i < 200; ++i)
            clock.add(*sawTooth(20, 4)(i + 61), run);
        clock.finish();
        for (int i = 0; i < 200; ++i)
            QCOMPARE(clock.take().value_or(-1), landing + i * run);
    }
};

RECASTER_TEST_MAIN(SoundClockTest)
#include "tst_soundclock.moc"
