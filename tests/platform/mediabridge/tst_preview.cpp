/*
 * Plays numbered, coloured and deliberately damaged clips through the preview wrapper and compares
 * what it draws and reports with values worked out by hand. A recording subclass turns each signal
 * into an entry in a list, and the tests wait on a signal and then read those lists. The numbered
 * clip is made once and shared, and its pictures carry their own frame number, so at 25 frames a
 * second a seek to 4 s has to draw number 100. Reports arrive through the event loop, so a test
 * has to wait before it can expect them.
 */
#include "enginesupport.h"
#include "mediabridge/qffpreviewwrapper.h"
#include "support/testdiscs.h"
#include "support/testmain.h"

#include <QFile>
#include <QSignalSpy>

using namespace TestMedia;

namespace {

/// A preview that writes down what it reports.
class Recorder : public QFFPreviewWrapper
{
public:
    // The connections are made before Init so that no report can be missed. With sourceFrames the
    // wrapper is also asked for 80 by 60 source pictures, while 160 by 120 is the size of the
    // render and 320 by 240 that of a snapped picture.
    explicit Recorder(const CIInput &input, bool sourceFrames = false)
    {
        connect(this, &Recorder::previewStarted, [this] { events << "started"; });
        connect(this, &Recorder::previewPaused, [this] { events << "paused"; });
        connect(this, &Recorder::previewStopped, [this](bool error) { events << (error ? "failed" : "stopped"); });
        connect(this, &Recorder::progressChanged, [this](int seconds) { positions << seconds; });
        connect(this, &Recorder::seekDone, [this](void *done) {
            cookie = done;
            framesAtSeekDone = numbers.size();
        });
        // Fetches the render inside the signal, so that numbers, time and render belong to the
        // same frame when a test looks at them.
        connect(this, &Recorder::gotOutputRender, [this](double seconds) {
            retrieveOutputRender(render);
            numbers << frameNumber(render);
            time = seconds;
        });
        Init(sourceFrames, sourceFrames ? QSize(80, 60) : QSize(0, 0), {160, 120}, {320, 240}, false, 0, &input);
    }

    // The spy counts just the frames that arrive after this call. It connects later than the
    // constructor's handlers, and Qt runs handlers in the order of connection, so the frame is
    // already recorded when the wait returns true. False means that patience ran out.
    bool awaitFrame() { return QSignalSpy(this, &Recorder::gotOutputRender).wait(patience); }
    bool awaitStop() { return QSignalSpy(this, &Recorder::previewStopped).wait(patience); }

    QStringList events;
    QList<int> positions;
    QList<int> numbers;
    QImage render;
    double time = -1;
    void *cookie = nullptr;
    // Count of frames drawn when the last seek reported its end, so numbers from this index on
    // belong to that seek. It is -1 until a seek is done.
    qsizetype framesAtSeekDone = -1;
};

} // namespace

class PreviewTest : public QObject
{
    Q_OBJECT

    QString m_numbered;

private slots:
    void initTestCase()
    {
        // Key frames up to 50 frames apart and B-frames between them mean that most seek targets
        // cannot be decoded alone, which is what makes exact seeking worth testing. 30 s give the
        // numbers 0 to 749.
        m_numbered =
            makeClip("numbered.mp4", {.seconds = 30, .picture = numberedPicture, .options = {"-g", "50", "-bf", "3"}});
    }

    void playsItsRangeByTheClockAndStops()
    {
        // The range starts at 2 s and lasts 1.2 s, so the first frame is 2 * 25 = 50 and the end,
        // 3.2 s, falls on frame 80, which must not be drawn.
        Recorder preview(trimmed(inputOf(m_numbered), 2, 1.2));
        QCOMPARE(preview.zvPreviewState(), QFFPreviewWrapper::ZvPreviewState_Idle);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(preview.Play());
        // Play returns before anything is reported; "started" is delivered once awaitStop runs the
        // event loop.
        QVERIFY(preview.events.isEmpty());
        QVERIFY(preview.awaitStop());

        QVERIFY(clock.elapsed() >= 1200);
        QCOMPARE(preview.events, QStringList({"started", "stopped"}));
        QCOMPARE(preview.numbers.first(), 50);
        // Sorted rather than consecutive, so a slow machine may skip frames to keep up with the
        // clock but may not go back.
        QVERIFY(std::ranges::is_sorted(preview.numbers));
        QVERIFY(preview.numbers.last() > 50 && preview.numbers.last() < 80);
        QCOMPARE(preview.positions.mid(0, 2), QList<int>({2, 3}));
        QCOMPARE(preview.render.size(), QSize(160, 120));
        QImage original;
        // This recorder was set up without source frames, so there is no original to hand out.
        QVERIFY(!preview.retrieveOutputOriginal(original));
    }

    void stopReportsAtOnceAndTheSetUpOutlivesIt()
    {
        Recorder preview(inputOf(m_numbered));
        preview.Play();
        QVERIFY(preview.awaitFrame());
        preview.Stop();
        // No event loop runs between Stop and this check, so "stopped" has to be reported from
        // within Stop itself.
        QCOMPARE(preview.events, QStringList({"started", "stopped"}));

        preview.events.clear();
        preview.numbers.clear();
        QVERIFY(preview.PauseAfterPlay());
        QVERIFY(preview.awaitFrame());
        preview.SeekPos(4);
        QVERIFY(preview.awaitFrame());
        // After a stop the preview begins again at frame 0, and 4 s is frame 100. Opening paused
        // and seeking report no event, which keeps the list empty until Play.
        QCOMPARE(preview.numbers, QList<int>({0, 100}));
        QCOMPARE(preview.events, QStringList());

        preview.Play();
        QVERIFY(preview.awaitFrame());
        QVERIFY(preview.numbers.last() > 100);
        QCOMPARE(preview.events, QStringList("started"));
    }

    void seeksAreExact_data()
    {
        // Each row rewraps or re-encodes the numbered clip, since containers differ in how they
        // index and stamp their frames. The text completes a command line whose input is already
        // given.
        QTest::addColumn<QString>("arguments");
        QTest::newRow("mp4") << "-c copy seek.mp4";
        QTest::newRow("matroska") << "-c copy seek.mkv";
        QTest::newRow("transport stream") << "-c copy seek.ts";
        QTest::newRow("program stream") << "-c:v mpeg2video -bf 2 seek.mpg";
        QTest::newRow("avi") << "-c:v mpeg4 seek.avi";
    }

    void seeksAreExact()
    {
        QFETCH(QString, arguments);
        Recorder preview(inputOf(generate("-i %1 -an " + arguments, {m_numbered})));
        preview.PauseAfterPlay();
        QVERIFY(preview.awaitFrame());
        // A time between two frames shows the one that is on screen then: 1.99 * 25 = 49.75 gives
        // 49, and 8.05 * 25 = 201.25 gives 201. A time past the end gives the last frame, 749. The
        // order mixes jumps forward and back.
        for (const auto &[seconds, number] : {std::pair{17.0, 425}, {1.99, 49}, {0.0, 0}, {8.05, 201}, {99.0, 749}}) {
            preview.SeekPosWithCookie(seconds, nullptr);
            QVERIFY(preview.awaitFrame());
            QCOMPARE(preview.numbers.last(), number);
        }
    }

    void playsAndSeeksOverTheJoinsOfADisc_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("lastFrame");
        // The last frame counts from 0, so 199 stands for 8 s and 379 for 15.2 s.
        QTest::newRow("DVD title") << "udvd:" + TestDiscs::dvd() + "/1" << 199;
        QTest::newRow("Blu-ray playlist") << "ubd:" + TestDiscs::bluRay() + "/800" << 379;
    }

    void playsAndSeeksOverTheJoinsOfADisc()
    {
        QFETCH(QString, source);
        QFETCH(int, lastFrame);
        Recorder preview(inputOf(source));
        preview.PauseAfterPlay();
        QVERIFY(preview.awaitFrame());
        for (const auto &[seconds, number] :
             {std::pair{7.0, 175}, {1.0, 25}, {99.0, lastFrame}, {4.4, 110}, {2.0, 50}}) {
            preview.SeekPosWithCookie(seconds, nullptr);
            QVERIFY(preview.awaitFrame());
            QCOMPARE(preview.numbers.last(), number);
        }

        preview.numbers.clear();
        preview.Play();
        // Playback goes on from the last seek, frame 50 at 2 s, until the reported time passes 3.5
        // s.
        while (preview.time < 3.5)
            QVERIFY(preview.awaitFrame());
        QVERIFY(std::ranges::is_sorted(preview.numbers));
        // The time reported must match the number in the picture even after a join: 3.52 s, for
        // example, has to show frame 88.
        QCOMPARE(preview.numbers.last(), qRound(preview.time * 25));
        // Integer division picks a whole second close to the end, 199 / 25 = 7 or 379 / 25 = 15,
        // so that the rest plays out in a second or less.
        preview.SeekPos(lastFrame / 25);
        QVERIFY(preview.awaitStop());
        QCOMPARE(preview.events, QStringList({"started", "stopped"}));
    }

    void aBurstOfSeeksServesTheNewest()
    {
        Recorder preview(inputOf(m_numbered));
        preview.PauseAfterPlay();
        int marker = 0;
        // The seeks follow each other without the event loop running, so they pile up behind the
        // opening of the source.
        for (int seconds = 1; seconds < 20; ++seconds)
            preview.SeekPos(seconds);
        preview.SeekPosWithCookie(21, &marker);
        int position = 0;
        preview.GetProgress(&position);
        // The position asked for is known at once, before any frame of it is drawn.
        QCOMPARE(position, 21);

        QTRY_VERIFY_WITH_TIMEOUT(preview.time == 21, patience);
        QCOMPARE(preview.cookie, &marker);
        // Frames of overtaken seeks may come before the seek is done, but from then on there is
        // exactly one, 21 * 25 = 525. The overtaken positions are not reported either.
        QCOMPARE(preview.numbers.mid(preview.framesAtSeekDone), QList<int>{525});
        QCOMPARE(preview.positions, QList<int>{21});
    }

    void steppingPausesAndAdvancesOneFrame()
    {
        Recorder preview(inputOf(m_numbered));
        preview.Play();
        preview.SeekNext();
        QCOMPARE(preview.zvPreviewState(), QFFPreviewWrapper::ZvPreviewState_Paused);
        preview.SeekPos(10);
        preview.SeekNext();
        preview.SeekNext();
        // Steps are not merged as seeks are: 10 s is frame 250, and two steps lead through 251 to
        // 252. The preview is paused already, so they add no second "paused".
        QTRY_VERIFY_WITH_TIMEOUT(preview.numbers.contains(252), patience);
        QCOMPARE(preview.numbers.last(3), countFrom(250, 3));
        QCOMPARE(preview.events, QStringList({"started", "paused"}));
    }

    void settersRedrawAPausedPicture()
    {
        const CIInput input = inputOf(makeClip("red.mp4", {.picture = "color=c=red"}));
        Recorder preview(input, true);
        preview.PauseAfterPlay();
        QVERIFY(preview.awaitFrame());
        COMPARE_COLOR(meanColor(preview.render), Qt::red);

        CIEffect effect = input.effect;
        effect.saturation = -100;
        effect.deinterlace = 1;
        preview.SetEffect(&effect);
        QVERIFY(preview.awaitFrame());
        // Without saturation red keeps just its brightness, 0.299 * 255, or about 76 in each
        // channel.
        COMPARE_COLOR(meanColor(preview.render), QColor(76, 76, 76));

        const CICrop column{0, 0, 80, 240};
        preview.SetCropAndZoom(&column, ZoomMode::Letterbox);
        QVERIFY(preview.awaitFrame());
        // The column of 80 by 240 keeps its narrow shape, 40 by 120 in the middle of the render,
        // so a point at a fifth of the width lies on the black bar.
        COMPARE_COLOR(colorAt(preview.render, 0.2, 0.5), Qt::black);

        // The editors write every new text over the same file.
        const QByteArray file = TestEnvironment::path("mark.png").toUtf8();
        const AVWaterMark mark{file.constData(), 0, 0, 40, 30, 0};
        // Path and placement stay the same while colour and size of the image change, so the
        // second round passes only if the file is read again.
        for (const auto &[color, side] : {std::pair{Qt::green, 8}, {Qt::blue, 200}}) {
            QImage image(side, side, QImage::Format_RGB32);
            image.fill(color);
            QVERIFY(image.save(file));
            preview.SetWaterMark(&mark);
            QVERIFY(preview.awaitFrame());
            COMPARE_COLOR(colorAt(preview.render, 0.2, 0.2), color);
        }

        const AVWaterMark none{};
        // An empty mark takes the old one away, and the black bar shows again where it was. It is
        // then put back for the snapshot below.
        preview.SetWaterMark(&none);
        QVERIFY(preview.awaitFrame());
        COMPARE_COLOR(colorAt(preview.render, 0.2, 0.2), Qt::black);
        preview.SetWaterMark(&mark);
        QVERIFY(preview.awaitFrame());

        QImage picture;
        QVERIFY(preview.retrieveOutputOriginal(picture));
        QCOMPARE(picture.size(), QSize(80, 60));
        // The original has its own size and shows none of the effect, crop or mark set above.
        COMPARE_COLOR(meanColor(picture), Qt::red);

        preview.Snap();
        QVERIFY(QSignalSpy(&preview, &Recorder::gotOutputPicture).wait(patience));
        QVERIFY(preview.retrieveOutputPicture(picture));
        QCOMPARE(picture.size(), QSize(320, 240));
        COMPARE_COLOR(colorAt(picture, 0.2, 0.2), Qt::blue);

        const AVVideo3D stereo{Mode3D::Off, 0, 0, Mode3D::SideBySide, 10, 0};
        preview.SetV3D(&stereo);
        QVERIFY(preview.awaitFrame());
        QCOMPARE(preview.render.size(), QSize(320, 120));
        // Side by side doubles the width from 160 to 320. Through all these redraws the preview
        // has stayed at its first frame.
        QCOMPARE(preview.time, 0.0);
    }

    void aTrackCountsFromItsOwnStartAndEndsWithIt()
    {
        CIInput track = inputOf(makeClip("album.flac", {.seconds = 600, .picture = {}, .sampleRate = 8000}));
        track.trimOffset = 100;
        // The track is the stretch from 100 s to 150.5 s of a longer file. Positions count from
        // its start, so 50 leaves half a second to play before the stop.
        track.mediaInfo.duration = track.trimLength = 50.5;
        Recorder preview(track);
        preview.PauseAfterPlay();
        QTRY_COMPARE_WITH_TIMEOUT(preview.positions, QList<int>{0}, patience);
        preview.SeekPos(50);
        preview.Play();
        QVERIFY(preview.awaitStop());
        QCOMPARE(preview.positions.mid(0, 2), QList<int>({0, 50}));
        QCOMPARE(preview.events.last(), "stopped");
    }

    void aSoundWhoseClockLiesPlaysToItsRealEnd_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("seconds");
        QTest::newRow("Ogg") << "saw.oga"
                             << "libvorbis" << 40 << 10 << 8;
        QTest::newRow("MP4") << "saw.m4a"
                             << "aac" << 30 << 5 << 12;
    }

    /// The timestamps are made to lie as the sound is encoded.
    void aSoundWhoseClockLiesPlaysToItsRealEnd()
    {
        QFETCH(QString, name);
        QFETCH(QString, codec);
        QFETCH(int, period);
        QFETCH(int, speed);
        QFETCH(int, seconds);
        // Within each run of %1 packets the stamps advance %2 times too fast, then drop back to
        // the true time. With 40 and 10, packet 39 is stamped 390 durations and packet 40 is
        // stamped 40. The backslash keeps the comma from ending the filter's description.
        const QString times =
            QString("STARTPTS+mod(N\\,%1)*DURATION*%2+floor(N/%1)*%1*DURATION").arg(period).arg(speed);
        const QString lying = makeClip(
            name,
            {.seconds = double(seconds), .picture = {}, .options = {"-c:a", codec, "-bsf:a", "setts=ts=" + times}});
        Recorder preview(inputOf(lying));
        preview.PauseAfterPlay();
        QTRY_COMPARE_WITH_TIMEOUT(preview.positions, QList<int>{0}, patience);
        preview.SeekPos(seconds - 2);
        preview.Play();
        QVERIFY(preview.awaitStop());
        // Two seconds must be left to play after the seek, whatever the stamps claim: for 8 s the
        // positions are 0, 6, 7 and 8.
        QCOMPARE(preview.positions, QList<int>({0, seconds - 2, seconds - 1, seconds}));
    }

    void aBrokenSourceFailsOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("vanishes");
        QTest::newRow("vanished video") << "gone.mp4" << true;
        QTest::newRow("vanished sound") << "gone.wav" << true;
        QTest::newRow("undecodable") << "noise.mp4" << false;
    }

    void aBrokenSourceFailsOnce()
    {
        QFETCH(QString, name);
        QFETCH(bool, vanishes);
        const QString path = makeClip(name);
        Recorder preview(inputOf(path));
        // The source is spoiled after it was examined and handed to the preview, so the trouble
        // first shows when playing.
        QVERIFY(vanishes ? QFile::remove(path) : scramble(path));

        preview.Play();
        QVERIFY(preview.awaitStop());
        QCOMPARE(preview.events, QStringList({"started", "failed"}));
        // A failed preview refuses to open again rather than reporting the same failure twice.
        QVERIFY(!preview.PauseAfterPlay());
    }
};

RECASTER_TEST_MAIN(PreviewTest)
#include "tst_preview.moc"
