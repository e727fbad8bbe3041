// RECASTER_WALK_SEEDS=FIRST-LAST and RECASTER_WALK_STEPS=COUNT choose other and longer walks.
// Raise QTEST_FUNCTION_TIMEOUT (milliseconds) if they take more than five minutes in all.

#include "app/randomuser.h"
#include "support/testdiscs.h"
#include "support/testmain.h"
#include "support/testmedia.h"

#include <QDir>

using namespace TestMedia;

class RandomWalkTest : public QObject
{
    Q_OBJECT

    RandomUser::Material m_material;
    // Contents by path as they were before the first walk, to prove after each one that no source
    // was altered.
    QMap<QString, QByteArray> m_sources;

private slots:
    void initTestCase()
    {
        const QString folder = TestEnvironment::path("sources/");
        // A mix of shapes: an odd width and height with six channels, a silent clip of 0.3
        // seconds, sound without a picture, a cue sheet, and a file that is no media at all.
        m_material.files = {
            makeClip("sources/film.mp4", {.seconds = 6, .size = {160, 120}}),
            makeClip("sources/odd.mkv", {.size = {99, 151}, .channels = 6, .options = {"-c:v", "ffv1"}}),
            makeClip("sources/mute.avi", {.seconds = 0.3, .size = {176, 144}, .sound = ""}),
            makeClip("sources/song.flac", {.seconds = 4, .picture = "", .sampleRate = 44100}),
            folder + "album.cue",
            folder + "broken.mp4",
        };
        // Cue times count 75 frames to the second, so track 2 starts at 1 + 30 / 75 = 1.4 seconds
        // and the four-second song splits into 1.4 and 2.6 seconds.
        QVERIFY(writeFile(folder + "album.cue", "FILE \"song.flac\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n"
                                                "TRACK 02 AUDIO\nTITLE \"Two\"\nINDEX 01 00:01:30\n"));
        QVERIFY(writeFile(folder + "broken.mp4", "no video"));
        m_material.picture = TestEnvironment::path("mark.png");
        QVERIFY(frameAt(m_material.files.first(), 0).save(m_material.picture));
        m_material.dvd = TestDiscs::dvd();
        m_material.bluRay = TestDiscs::bluRay();
        for (const QString &path : std::as_const(m_material.files))
            m_sources.insert(path, readFile(path));
        // A folder name that is typed lands here.
        QVERIFY(QDir::setCurrent(TestEnvironment::newFolder()));
    }

    void init() { TestEnvironment::reset(); }

    void nothingBreaks_data()
    {
        QTest::addColumn<int>("seed");
        // "4-6" gives the seeds 4, 5 and 6. A lone "7" is both first and last, and so gives one
        // row.
        const QStringList seeds = qEnvironmentVariable("RECASTER_WALK_SEEDS", "1-3").split(u'-');
        for (int seed = seeds.first().toInt(); seed <= seeds.last().toInt(); ++seed)
            QTest::addRow("seed %d", seed) << seed;
    }

    void nothingBreaks()
    {
        QFETCH(int, seed);
        AppDriver app;
        QVERIFY(RandomUser(app, m_material, seed).walk(qEnvironmentVariable("RECASTER_WALK_STEPS", "200").toInt()));

        for (const auto &[path, content] : m_sources.asKeyValueRange())
            QVERIFY2(readFile(path) == content, qPrintable(path));
        // Once the walk is over no .part file may remain, and whatever has a final name must be
        // recognized as media.
        for (const QString &name : filesIn(app.destination))
            QVERIFY2(!name.endsWith(".part") && !inspect(app.output(name)).format.isEmpty(), qPrintable(name));
    }
};

RECASTER_TEST_MAIN(RandomWalkTest)
#include "tst_randomwalk.moc"
