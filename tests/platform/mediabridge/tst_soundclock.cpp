#include "enginesupport.h"
#include "source/source.h"
#include "source/timeline.h"
#include "support/testmain.h"

#include <QTest>

#include <atomic>
#include <functional>
#include <numeric>
#include <random>
#include <thread>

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

/// A timeline drawn from a seed: the runs' timestamps as a container gives them, and what is known
/// of their truth.
struct Drawn
{
    int64_t length = 0;
    /// Nothing where a run is lost to damage and never decoded.
    std::vector<std::optional<int64_t>> stamps;
    /// Of an honest clock, the time of each run; a run without one is not checked.
    std::vector<std::optional<int64_t>> truth;
    /// Before the run with this number, the whole recording jumps, and goes on at this time.
    std::map<int, int64_t> joins;
    /// A clock that lies, whose runs must follow each other by their samples.
    bool lies = false;
    /// Timestamps that count the samples before them, as Ogg's do.
    bool countsSamples = false;
    /// Where the sound is expected to begin; nothing after a seek.
    std::optional<int64_t> start = 0;
    /// A clock that lies for a while and then keeps to the truth, which the clock must believe again.
    bool endsHonest = false;
};

enum class Kind {
    Gaps,
    BadStamp,
    Join,
    Jitter,
    Drift,
    LongRunsDrift,
    SawTooth,
    HeldSawTooth,
    ForwardLie,
    Overrun,
    LieThatStops,
    OggGaps,
    WobbleAndGap,
    WobbleAndJoin,
    WobbleAndDrift,
    WobbleAndLie
};

class Drawer
{
public:
    explicit Drawer(unsigned seed) : m_random(seed) {}

    double between(double low, double high) { return std::uniform_real_distribution(low, high)(m_random); }
    int among(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    bool chance(double share) { return between(0, 1) < share; }
    int64_t ticks(double seconds) { return int64_t(seconds * double(tickBase.den)); }

    Drawn draw(Kind kind)
    {
        Drawn drawn;
        // The lengths of packets of Opus, of AAC at 48 kHz and of MP3 and AAC at 44.1 kHz.
        const std::array<int64_t, 4> lengths{20 * millisecond, int64_t(tickBase.den) * 1024 / 48000,
                                             int64_t(tickBase.den) * 1152 / 44100,
                                             int64_t(tickBase.den) * 1024 / 44100};
        drawn.length = lengths[std::size_t(among(0, 3))];
        // FLAC's usual frames of 4,608 samples, at 44.1 and 48 kHz.
        if (kind == Kind::LongRunsDrift)
            drawn.length = int64_t(tickBase.den) * 4608 / (chance(0.5) ? 44100 : 48000);
        const int count = kind == Kind::Drift || kind == Kind::LieThatStops || kind == Kind::WobbleAndDrift ? 750
                          : kind == Kind::LongRunsDrift                                                     ? 400
                                                        : among(250, 400);
        const auto samples = [&](int i) { return i * drawn.length; };
        const auto runsOf = [&](double seconds) { return int(seconds * double(tickBase.den) / double(drawn.length)); };
        std::vector<int64_t> shift(std::size_t(count), 0);
        const auto shiftFrom = [&](int from, int64_t by) {
            for (int i = std::max(from, 0); i < count; ++i)
                shift[std::size_t(i)] += by;
        };
        // Timestamps that wobble by up to 30 ms either way, as a muxer that rounds to its own ticks or a
        // device that stamps packets as they arrive writes them.
        const auto wobble = [&] { return ticks(between(-0.03, 0.03)); };
        switch (kind) {
        case Kind::WobbleAndGap:
        case Kind::WobbleAndJoin:
        case Kind::WobbleAndDrift: {
            const int at = among(runsOf(1), count - runsOf(1));
            if (kind == Kind::WobbleAndGap)
                shiftFrom(at, ticks(between(0.3, 3)));
            if (kind == Kind::WobbleAndJoin) {
                shiftFrom(at, chance(0.7) ? -ticks(between(0.02, 1)) : ticks(between(0.05, 1)));
                drawn.joins[at] = samples(at) + shift[std::size_t(at)];
            }
            const double drift = kind == Kind::WobbleAndDrift ? between(-0.005, 0.005) : 0;
            for (int i = 0; i < count; ++i) {
                const int64_t truth = samples(i) + shift[std::size_t(i)] + int64_t(double(samples(i)) * drift);
                drawn.stamps.emplace_back(truth + wobble());
                drawn.truth.emplace_back(truth);
            }
            return drawn;
        }
        case Kind::WobbleAndLie: {
            const double overrun = between(0.03, 0.1) * (chance(0.5) ? 1 : -1);
            for (int i = 0; i < count; ++i)
                drawn.stamps.emplace_back(int64_t(double(samples(i)) * (1 + overrun)) + wobble());
            drawn.lies = true;
            return drawn;
        }
        case Kind::OggGaps:
            // Sound really missing where its granule positions say, each gap followed by seconds of sound.
            drawn.countsSamples = true;
            for (int at = runsOf(between(0.3, 2)), gaps = among(1, 2); gaps > 0 && at < count - runsOf(2.2);
                 --gaps, at += runsOf(between(2.2, 4)))
                shiftFrom(at, ticks(between(0.05, 3)));
            break;
        case Kind::Gaps:
            for (int at = runsOf(between(0.3, 2)), gaps = among(1, 3); gaps > 0 && at < count - runsOf(0.3);
                 --gaps, at += runsOf(between(0.3, 3)))
                shiftFrom(at, ticks(between(0.05, 3)));
            break;
        case Kind::BadStamp: {
            const int gap = among(runsOf(0.5), count - runsOf(0.5));
            if (chance(0.5))
                shiftFrom(gap, ticks(between(0.05, 3)));
            const int bad = chance(0.5) ? gap + among(-1, 0) : among(0, count - 1);
            for (int i = 0; i < count; ++i) {
                drawn.stamps.emplace_back(samples(i) + shift[std::size_t(i)]);
                drawn.truth.push_back(drawn.stamps.back());
            }
            *drawn.stamps[std::size_t(bad)] += (chance(0.5) ? 1 : -1) * ticks(between(0.05, 2));
            drawn.truth[std::size_t(bad)].reset();
            return drawn;
        }
        case Kind::Join: {
            const int at = among(runsOf(0.5), count - runsOf(0.5));
            shiftFrom(at, chance(0.7) ? -ticks(between(0.02, 1)) : ticks(between(0.05, 1)));
            drawn.joins[at] = samples(at) + shift[std::size_t(at)];
            break;
        }
        case Kind::Jitter: {
            // Where a container cuts the encoder's first samples by packet lengths that wobble, the
            // sound begins as far from where it is expected; after a seek, where is not known.
            const int start = among(0, 2);
            const int64_t cut = start == 1 ? ticks(between(-0.03, 0.03)) : 0;
            if (start == 2)
                drawn.start.reset();
            for (int i = 0; i < count; ++i) {
                drawn.stamps.emplace_back(samples(i) + cut + ticks(between(-0.03, 0.03)));
                drawn.truth.emplace_back(samples(i) + cut);
            }
            return drawn;
        }
        case Kind::Drift:
        case Kind::LongRunsDrift: {
            const double most = kind == Kind::Drift ? 0.005 : 0.006;
            const double drift = between(-most, most);
            for (int i = 0; i < count; ++i)
                shift[std::size_t(i)] = int64_t(double(samples(i)) * drift);
            break;
        }
        case Kind::SawTooth:
        case Kind::HeldSawTooth: {
            const double speed = between(1.5, 20);
            const int period = among(5, 300);
            const int honest = chance(0.5) ? 0 : among(1, 300);
            int64_t highest = 0;
            for (int i = 0; i < count; ++i) {
                const int k = i - honest;
                int64_t stamp = samples(i);
                if (k >= 0)
                    stamp =
                        samples(honest) + samples(k / period * period) + int64_t(double(samples(k % period)) * speed);
                highest = std::max(highest, stamp);
                drawn.stamps.emplace_back(kind == Kind::HeldSawTooth ? highest : stamp);
            }
            drawn.lies = true;
            break;
        }
        case Kind::ForwardLie: {
            // A time written once a page, which claims more than the page's samples.
            // A page whose step is as long as a packet is a packet lost to damage, as far as any
            // clock can tell, and is drawn again.
            double overrun = 0;
            int page = 0;
            do {
                overrun = between(0.03, 0.1);
                page = runsOf(between(0.3, 1));
            } while (std::abs(overrun * double(page) - 1) * double(drawn.length) < double(millisecond));
            for (int i = 0; i < count; ++i)
                drawn.stamps.emplace_back(int64_t(double(samples(i / page * page)) * (1 + overrun))
                                          + samples(i % page));
            drawn.lies = true;
            drawn.countsSamples = true;
            break;
        }
        case Kind::Overrun: {
            const double overrun = between(0.03, 0.1) * (chance(0.5) ? 1 : -1);
            for (int i = 0; i < count; ++i)
                drawn.stamps.emplace_back(int64_t(double(samples(i)) * (1 + overrun)));
            drawn.lies = true;
            break;
        }
        case Kind::LieThatStops: {
            // A saw-tooth, or a clock that runs too fast and stays ahead, for a few seconds; then the
            // truth, by the samples, with an honest gap in it now and then.
            const int lying = runsOf(between(2, 6));
            const bool isSaw = chance(0.5);
            const double speed = isSaw ? between(1.5, 5) : 1 + between(0.03, 0.1);
            const int period = among(10, 60);
            const int gapAt = chance(0.5) ? among(lying + runsOf(4), count - runsOf(1)) : count;
            const int64_t gap = ticks(between(0.1, 1));
            int64_t lead = 0;
            for (int i = 0; i < count; ++i) {
                const int64_t truth = samples(i) + (i >= gapAt ? gap : 0);
                if (i < lying)
                    lead = isSaw ? int64_t(double(samples(i % period)) * (speed - 1))
                                 : int64_t(double(samples(i)) * (speed - 1));
                else if (isSaw)
                    lead = 0;
                drawn.stamps.emplace_back(truth + lead);
                drawn.truth.emplace_back(truth);
            }
            drawn.endsHonest = true;
            return drawn;
        }
        }
        if (drawn.stamps.empty()) {
            for (int i = 0; i < count; ++i) {
                drawn.stamps.emplace_back(samples(i) + shift[std::size_t(i)]);
                drawn.truth.push_back(drawn.stamps.back());
            }
        }
        // Damage: a few runs of a lying clock are never decoded, and take no time.
        if (drawn.lies && chance(0.5)) {
            for (int damaged = among(1, 3); damaged > 0; --damaged)
                drawn.stamps[std::size_t(among(0, count - 1))].reset();
        }
        return drawn;
    }

private:
    std::mt19937 m_random;
};

/// Whether the clock gave each run its truth, within what is heard as in step, or, where the clock
/// lies, the time that the samples before it take; and whether it called the clock a liar.
struct Judgement
{
    bool isRight = true;
    bool isCaught = false;
};

Judgement judged(const Drawn &drawn)
{
    constexpr int64_t allowance = 20 * millisecond;
    SoundClock clock(drawn.start);
    if (drawn.countsSamples)
        clock.setStampsCountSamples();
    std::vector<std::pair<std::size_t, int64_t>> timed;
    std::deque<std::size_t> given;
    const auto takeAll = [&] {
        while (const auto time = clock.take()) {
            timed.emplace_back(given.front(), *time);
            given.pop_front();
        }
    };
    for (std::size_t i = 0; i < drawn.stamps.size(); ++i) {
        if (const auto join = drawn.joins.find(int(i)); join != drawn.joins.end())
            clock.joinAt(join->second);
        if (!drawn.stamps[i])
            continue;
        clock.add(drawn.stamps[i], drawn.length);
        given.push_back(i);
        takeAll();
    }
    clock.finish();
    takeAll();
    Judgement outcome{timed.size() == std::size_t(std::ranges::count_if(drawn.stamps, [](auto s) { return bool(s); })),
                      clock.isLying()};
    // The lie has stopped for long enough that the clock must be believed again.
    if (drawn.endsHonest && clock.isLying())
        outcome.isRight = false;
    for (std::size_t k = 0; k < timed.size() && outcome.isRight; ++k) {
        const auto [index, time] = timed[k];
        const auto truth =
            drawn.lies ? std::optional(timed.front().second + int64_t(k) * drawn.length) : drawn.truth[index];
        // A run lost to damage takes no time, unless the timestamps show the gap that it left.
        const int64_t lost = drawn.lies ? int64_t(index - k - timed.front().first) * drawn.length : 0;
        outcome.isRight = !truth || (time >= *truth - allowance && time <= *truth + lost + allowance);
    }
    return outcome;
}

} // namespace

Q_DECLARE_METATYPE(Stamps)
Q_DECLARE_METATYPE(Kind)

class SoundClockTest : public QObject
{
    Q_OBJECT

private slots:
    void timesBySamplesAndBelievesOnlyKeptSteps_data()
    {
        QTest::addColumn<Stamps>("stamps");
        /// The times that the runs should be given: the truth.
        QTest::addColumn<Stamps>("times");
        /// Whether the timestamps count the samples before them, as Ogg's do.
        QTest::addColumn<bool>("countsSamples");
        const Stamps samples = [](int i) { return std::optional(i * run); };
        const auto after = [](int from, int64_t shift) {
            return Stamps([=](int i) { return std::optional(i * run + (i >= from ? shift : 0)); });
        };
        QTest::newRow("honest") << samples << samples << false;
        QTest::newRow("a dropout, kept") << after(100, 300 * millisecond) << after(100, 300 * millisecond) << false;
        const Stamps seldomLosses = [](int i) { return std::optional((i + i / 50) * run); };
        QTest::newRow("small losses, seldom") << seldomLosses << seldomLosses << false;
        QTest::newRow("three times as fast, falling back") << sawTooth(20, 3) << samples << false;
        QTest::newRow("twice as fast, held at each fall") << heldSawTooth(50, 2) << samples << false;
        QTest::newRow("twice as fast for long, held at each fall") << heldSawTooth(400, 2) << samples << false;
        QTest::newRow("steps a page apart, where the timestamps count samples")
            << Stamps([](int i) { return std::optional(i * run + i / 45 * 130 * millisecond); }) << samples << true;
        QTest::newRow("a lie that begins late")
            << Stamps([](int i) { return std::optional(i < 150 ? i * run : *sawTooth(25, 5)(i - 150) + 150 * run); })
            << samples << false;
        QTest::newRow("a fall is not an overlap") << after(100, -300 * millisecond) << samples << false;
        QTest::newRow("a fall, and back")
            << Stamps([](int i) { return std::optional(i * run - (i >= 100 && i < 250 ? 300 * millisecond : 0)); })
            << samples << false;
        // The first run after a gap has a bad stamp, near where the runs before it end: it stays there.
        QTest::newRow("a bad stamp after a gap, near the level before it") << Stamps([](int i) {
            return std::optional(i * run + (i == 100 ? 10 : i > 100 ? 1000 : 0) * millisecond);
        }) << Stamps([](int i) { return std::optional(i * run + (i > 100 ? 1000 : 0) * millisecond); })
                                                                           << false;
        QTest::newRow("timestamps years before their samples, for a while")
            << Stamps([](int i) { return std::optional(i * run - (i >= 100 && i < 110 ? int64_t(1) << 62 : 0)); })
            << samples << false;
        QTest::newRow("damage, with honest timestamps")
            << Stamps([](int i) { return i % 97 == 50 || i % 97 == 52 ? std::nullopt : std::optional(i * run); })
            << samples << false;
    }

    /// Each run gets its true time, and no more than a couple of seconds are ever held back.
    void timesBySamplesAndBelievesOnlyKeptSteps()
    {
        QFETCH(Stamps, stamps);
        QFETCH(Stamps, times);
        QFETCH(bool, countsSamples);
        SoundClock clock(0);
        if (countsSamples)
            clock.setStampsCountSamples();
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

    void drawnTimelinesComeOutRight_data()
    {
        QTest::addColumn<Kind>("kind");
        /// Seeds beyond the usual count that once came out wrong, each for want of a rule of the judge.
        QTest::addColumn<QList<int>>("remembered");
        /// Where some seeds of the kind still come out wrong, what the judge cannot yet tell.
        QTest::addColumn<QString>("unsolved");
        QTest::newRow("honest gaps") << Kind::Gaps << QList<int>() << QString();
        QTest::newRow("honest gaps, where the timestamps count samples") << Kind::OggGaps << QList<int>() << QString();
        QTest::newRow("one bad stamp, also beside a gap")
            << Kind::BadStamp << QList<int>{4656, 11173, 12333, 12710, 13125, 14526} << QString();
        QTest::newRow("joined pieces") << Kind::Join << QList<int>() << QString();
        QTest::newRow("jitter") << Kind::Jitter << QList<int>{12984} << QString();
        QTest::newRow("drift") << Kind::Drift << QList<int>() << QString();
        QTest::newRow("drift, in long runs") << Kind::LongRunsDrift << QList<int>() << QString();
        QTest::newRow("saw-tooth") << Kind::SawTooth << QList<int>() << QString();
        QTest::newRow("saw-tooth held at each fall") << Kind::HeldSawTooth << QList<int>{7440} << QString();
        QTest::newRow("a time once a page that runs ahead") << Kind::ForwardLie << QList<int>() << QString();
        QTest::newRow("steadily too fast or too slow") << Kind::Overrun << QList<int>() << QString();
        QTest::newRow("a lie that stops, and honest sound after it") << Kind::LieThatStops << QList<int>() << QString();
        QTest::newRow("wobble and a gap") << Kind::WobbleAndGap << QList<int>()
                                          << QString("Timestamps that wobble by 30 ms place a step by the middle of a "
                                                     "few of them, which can be 20 ms off");
        QTest::newRow("wobble and a join") << Kind::WobbleAndJoin << QList<int>()
                                           << QString("An overlap where pieces join that is hardly larger than the "
                                                      "wobble of the timestamps is not told from it");
        QTest::newRow("wobble and drift") << Kind::WobbleAndDrift << QList<int>() << QString();
        QTest::newRow("wobble on a clock that runs too fast or too slow")
            << Kind::WobbleAndLie << QList<int>()
            << QString("A clock that runs a few per cent too fast or too slow, under timestamps that wobble by 30 ms, "
                       "takes steps for gaps before it is caught");
    }

    /// Timelines of every kind, drawn from seeds; the seeds of those that come out wrong are named.
    void drawnTimelinesComeOutRight()
    {
        QFETCH(Kind, kind);
        QFETCH(QList<int>, remembered);
        QFETCH(QString, unsolved);
        const int count = qEnvironmentVariableIntValue("RECASTER_CLOCK_SEEDS") > 0
                              ? qEnvironmentVariableIntValue("RECASTER_CLOCK_SEEDS")
                              : 2000;
        std::vector<int> seeds(std::size_t(count), 0);
        std::iota(seeds.begin(), seeds.end(), 1);
        std::ranges::copy_if(remembered, std::back_inserter(seeds), [&](int seed) { return seed > count; });
        // The seeds are judged in a few shares at once, each on a clock of its own.
        const int shares = int(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
        std::vector<std::vector<int>> wrongIn(static_cast<std::size_t>(shares));
        std::vector<int> caughtIn(std::size_t(shares), 0);
        std::atomic<bool> lies = false;
        {
            std::vector<std::jthread> judges;
            for (int share = 0; share < shares; ++share) {
                judges.emplace_back([&, share] {
                    for (std::size_t i = std::size_t(share); i < seeds.size(); i += std::size_t(shares)) {
                        const int seed = seeds[i];
                        const Drawn drawn = Drawer(unsigned(seed) * 16 + unsigned(kind)).draw(kind);
                        const Judgement outcome = judged(drawn);
                        lies = drawn.lies;
                        caughtIn[std::size_t(share)] += outcome.isCaught ? 1 : 0;
                        if (!outcome.isRight)
                            wrongIn[std::size_t(share)].push_back(seed);
                    }
                });
            }
        }
        std::vector<int> wrongSeeds;
        for (const std::vector<int> &share : wrongIn)
            wrongSeeds.insert(wrongSeeds.end(), share.begin(), share.end());
        std::ranges::sort(wrongSeeds);
        QStringList wrong;
        for (const int seed : wrongSeeds)
            wrong << QString::number(seed);
        const int caught = std::accumulate(caughtIn.begin(), caughtIn.end(), 0);
        qInfo("%d of %d right, %d caught lying", int(seeds.size() - wrongSeeds.size()), int(seeds.size()), caught);
        if (!unsolved.isEmpty())
            QEXPECT_FAIL("", qPrintable(unsolved), Continue);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 20).join(u' ')));
        // Honest timestamps that wobble are now and then taken for a clock that lies, which costs
        // their seeks time but not their times.
        const bool wobbles = kind == Kind::Jitter || kind == Kind::WobbleAndGap || kind == Kind::WobbleAndJoin
                             || kind == Kind::WobbleAndDrift;
        if (!lies && !wobbles && kind != Kind::LieThatStops)
            QCOMPARE(caught, 0);
    }

    /// A bad stamp now and then, off and back, changes no time and makes no clock that lies, which
    /// would have its seeks count samples.
    void loneBadStampsAreNoLyingClock()
    {
        SoundClock clock(0);
        for (int i = 0; i < runs; ++i) {
            const bool isBad = i % 100 == 50;
            clock.add(i * run + (isBad ? (i % 200 == 50 ? 1 : -1) * 600 * millisecond : 0), run);
            while (const auto time = clock.take())
                QVERIFY(*time % run == 0);
        }
        clock.finish();
        QVERIFY(!clock.isLying());
    }

    /// A clock is lying while the stretch being timed lies: not for a pair of bad stamps now and then,
    /// however long the sound, and no longer once its timestamps keep to the samples again.
    void lyingIsAStateOfTheStretch()
    {
        constexpr int perMinute = 60 * 1000 / 20;
        SoundClock honest(0);
        for (int i = 0; i < 60 * perMinute; ++i) {
            const bool isBad = i % (10 * perMinute) == 5 * perMinute || i % (10 * perMinute) == 5 * perMinute + 1;
            honest.add(i * run + (isBad ? 600 * millisecond : 0), run);
            while (honest.take()) {
            }
            QVERIFY2(!honest.isLying(), qPrintable(QString::number(i)));
        }

        SoundClock mended(0);
        constexpr int lying = 500;
        for (int i = 0; i < 2 * lying; ++i) {
            mended.add(i < lying ? *sawTooth(20, 3)(i) : i * run, run);
            while (mended.take()) {
            }
            if (i == lying - 1)
                QVERIFY(mended.isLying());
        }
        mended.finish();
        QVERIFY(!mended.isLying());
    }

    /// However long the packets, no more sound is held back than a judgement and the run that reaches
    /// it, also at the start and where a step is judged.
    void holdsBackNoMoreThanAJudgementHoweverLongThePackets_data()
    {
        QTest::addColumn<int64_t>("length");
        QTest::addColumn<Stamps>("stamps");
        for (const int64_t length : {250 * millisecond, 1000 * millisecond}) {
            const QByteArray name = QByteArray::number(length / millisecond) + " ms packets";
            QTest::newRow(name + ", honest") << length << Stamps([=](int i) { return std::optional(i * length); });
            QTest::newRow(name + ", a dropout")
                << length
                << Stamps([=](int i) { return std::optional(i * length + (i >= 20 ? 700 * millisecond : 0)); });
        }
    }

    void holdsBackNoMoreThanAJudgementHoweverLongThePackets()
    {
        QFETCH(int64_t, length);
        QFETCH(Stamps, stamps);
        SoundClock clock(0);
        int held = 0;
        for (int i = 0; i < 60; ++i) {
            clock.add(stamps(i), length);
            ++held;
            while (clock.take())
                --held;
            QVERIFY2(held * length <= SoundClock::longestJudgement + length, qPrintable(QString::number(i)));
        }
    }

    /// A time long before a packet is even decoded is damage, and not let through to weigh as a timestamp.
    void aTimeLongBeforeItsDecodingIsDamage()
    {
        Timeline timeline(0, int64_t(3600) * tickBase.den, {0});
        AVPacket packet{};
        packet.stream_index = 0;
        packet.dts = int64_t(5) * tickBase.den;
        packet.pts = packet.dts - (int64_t(1) << 60);
        packet.duration = run;
        timeline.placeContinuous(packet);
        QCOMPARE(packet.pts, packet.dts);
    }

    /// Beside an honest first track, a second whose clock lies makes only its own seeks count samples;
    /// nor does a count of the samples of one source make those of a later source of the file count.
    void lyingIsKeptPerTrackAndNotForTheProgramsLife()
    {
        const QString beeps = "aevalsrc='0.5*sin(2*PI*1000*t)*between(mod(t,1),0.4,0.6)':s=48000:d=12";
        const QString lie = "setts=ts=STARTPTS+mod(N\\,40)*DURATION*8+floor(N/40)*40*DURATION";
        const QString path = generate("-f lavfi -i " + beeps + " -f lavfi -i " + beeps
                                      + " -map 0 -map 1 -c:a aac -bsf:a:1 " + lie + " tracks.mka");
        const auto opened = [&](int track) {
            auto source = Source::open(SourcePath::file(path));
            if (!source || !(*source)->verifyDuration())
                qFatal("Could not open %s", qPrintable(path));
            const auto &streams = (*source)->description().streams;
            int sound = 0;
            for (const Stream &stream : streams) {
                if (stream.type() == AVMEDIA_TYPE_AUDIO && sound++ == track)
                    (*source)->select(stream);
            }
            return std::move(*source);
        };
        QVERIFY(opened(1)->soundMayLie());
        const auto first = opened(0);
        QVERIFY(!first->soundMayLie());
        QVERIFY(first->seekBySamples(8));
        QVERIFY(!opened(0)->soundMayLie());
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
