#include "enginesupport.h"
#include "support/testmain.h"

#include <QtEndian>

using namespace TestMedia;

namespace {

constexpr int sampleRate = 48000;

/// Flashes and beeps together for a fifth of a second, from 0.4 s on and then every second.
Clip beacon(double seconds, double frameRate = 25)
{
    return {.seconds = seconds,
            .size = {64, 48},
            .frameRate = frameRate,
            .picture = "color=c=black",
            .sound = "aevalsrc='0.5*sin(2*PI*1000*t)*between(mod(t,1),0.4,0.6)':s=48000",
            .options = {"-vf", "drawbox=c=white:t=fill:enable='between(mod(t,1),0.399,0.59)'"}};
}

/// When the level rises after a quiet spell.
QList<double> onsets(const QList<float> &levels, double rate, double threshold)
{
    QList<double> times;
    double lastLoud = -1;
    for (qsizetype i = 0; i < levels.size(); ++i) {
        if (std::abs(levels[i]) < threshold)
            continue;
        if (double(i) / rate - lastLoud > 0.2)
            times << double(i) / rate;
        lastLoud = double(i) / rate;
    }
    return times;
}

QList<double> flashes(const QString &path)
{
    QList<float> levels;
    for (const QImage &frame : frames(path, {16, 16}))
        levels << float(qGray(frame.pixel(8, 8)));
    return onsets(levels, inspect(path).frameRate, 128);
}

QList<double> beeps(const QString &path)
{
    return onsets(samples(path), sampleRate, 0.15);
}

/// Each event within the allowance of the beacon's, which come at 0.4 s and then every second.
void verifyAtBeaconTimes(const QList<double> &events, double seconds, double allowance)
{
    QCOMPARE(events.size(), qsizetype(seconds));
    for (qsizetype i = 0; i < events.size(); ++i)
        COMPARE_NEAR(events[i], 0.4 + double(i), allowance);
}

void verifyInStep(const QList<double> &picture, const QList<double> &sound, double frameRate)
{
    QCOMPARE(picture.size(), sound.size());
    for (qsizetype i = 0; i < picture.size(); ++i)
        COMPARE_NEAR(picture[i] - sound[i], 0, 1 / frameRate);
}

QString joinBytes(const QString &name, const QStringList &paths)
{
    QByteArray content;
    for (const QString &path : paths)
        content += readFile(path);
    const QString joined = TestEnvironment::path(name);
    return writeFile(joined, content) ? joined : QString();
}

/// Gives the only track of an MP4 file an edit list that plays 1 s to 4 s and then 9 s to 15 s.
QString withTwoEdits(const QString &path, quint32 timeScale)
{
    QByteArray content = readFile(path);
    const auto word = [](quint32 value) {
        return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
    };
    const auto wordAt = [&](qsizetype position) { return qFromBigEndian<quint32>(content.constData() + position); };
    const qsizetype list = content.lastIndexOf("elst");
    const auto edit = [&](quint32 start, quint32 seconds) {
        return word(seconds * 1000) + word(wordAt(list + 16) + start * timeScale) + word(0x10000);
    };
    content.replace(list + 8, 16, word(2) + edit(1, 3) + edit(9, 6));
    for (const char *box : {"moov", "trak", "edts", "elst"}) {
        const qsizetype size = content.lastIndexOf(box) - 4;
        content.replace(size, 4, word(wordAt(size) + 12));
    }
    return writeFile(path, content) ? path : QString();
}

} // namespace

class TimingTest : public QObject
{
    Q_OBJECT

    QString m_numbered;
    QString m_beacon;

private slots:
    void initTestCase()
    {
        m_numbered = makeClip(
            "numbered.mp4",
            {.seconds = 16, .size = {160, 120}, .picture = numberedPicture, .options = {"-g", "50", "-bf", "3"}});
        m_beacon = makeClip("beacon.mov", beacon(6));
    }

    void rangeIsExactToTheFrame_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::newRow("mp4") << "-c copy range.mp4";
        QTest::newRow("matroska") << "-c copy -an range.mkv";
        QTest::newRow("transport stream") << "-c copy -an range.ts";
        QTest::newRow("program stream") << "-c:v mpeg2video -bf 2 -an range.mpg";
        QTest::newRow("decoding times only") << "-g 50 -bf 3 -an -c:v libx264 range.avi";
        QTest::newRow("open groups") << "-c:v mpeg4 -g 13 -bf 2 -q:v 3 -an open.avi";
        QTest::newRow("no timestamps") << "-c copy -an range.h264";
    }

    void rangeIsExactToTheFrame()
    {
        QFETCH(QString, arguments);
        CIInput input = inputOf(generate("-i %1 " + arguments, {m_numbered}));
        QCOMPARE(frameNumbers(converted({input})), countFrom(0, 400));
        QCOMPARE(frameNumbers(converted({trimmed(input, 1.5, 1)})), countFrom(38, 25));
        input.trimOffset = 10;
        QCOMPARE(frameNumbers(converted({trimmed(input, 3, 2)})), countFrom(325, 50));
    }

    void packedFramesAreCutAtRealKeyFrames()
    {
        const CIInput input =
            inputOf(generate("-i %1 -t 4 -c:v libxvid -bf 2 -g 20 -q:v 3 -an packed.avi", {m_numbered}));
        const QList<int> whole = frameNumbers(converted({input}));
        for (const int first : {35, 55, 75})
            QCOMPARE(frameNumbers(converted({trimmed(input, first / 25.0, 0.6)})), whole.mid(first, 15));
    }

    void anEditListPlaysWithoutAGap()
    {
        const CIInput input = inputOf(
            withTwoEdits(generate("-i %1 -c copy -an -video_track_timescale 600 edits.mp4", {m_numbered}), 600));
        const QList<int> whole = countFrom(25, 75) + countFrom(225, 150);
        QCOMPARE(frameNumbers(converted({input})), whole);
        for (const int first : {60, 74, 76, 100})
            QCOMPARE(frameNumbers(converted({trimmed(input, first / 25.0, 1)})), whole.mid(first, 25));
    }

    void aMissingOrGuessedDurationIsMeasured_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::newRow("live recording") << "-c copy -live 1 live.mkv";
        QTest::newRow("variable bit rate") << "-af volume=0:enable='lt(t,8)' -q:a 0 -write_xing 0 variable.mp3";
    }

    void aMissingOrGuessedDurationIsMeasured()
    {
        QFETCH(QString, arguments);
        const CIInput input = inputOf(generate("-i %1 " + arguments, {m_numbered}));
        COMPARE_NEAR(input.mediaInfo.duration, 16, 0.1);
        QCOMPARE(samples(converted({trimmed(input, 14, 1)}, soundOutput())).size(), sampleRate);
    }

    void streamsThatShowUpLateAreFound()
    {
        const QString lateSound = generate("-i %1 -c:v copy -af aselect='gt(t,9)' latesound.ts", {m_numbered});
        QVERIFY(loudness(samples(converted({inputOf(lateSound)})).mid(10 * sampleRate)) > 0.01);

        const QString lateKey = generate("-i %1 -c:v libx264 -g 250 -sc_threshold 0 latekey.ts", {m_numbered});
        QVERIFY(writeFile(lateKey, readFile(lateKey).mid(60 * 188)));
        QVERIFY(frameNumbers(converted({inputOf(lateKey)})).contains(399));
    }

    void lessThanAFrameStillGivesOne()
    {
        COOutput output = losslessOutput();
        output.frameRate = 25000;
        const QString still = generate("-f lavfi -i color=r=60 -frames:v 1 still.mp4");
        QCOMPARE(frames(converted({inputOf(still)}, output)).size(), 1);
    }

    void unevenFramesKeepTheirUsualRate()
    {
        const QString phone = generate("-f lavfi -i color=s=64x48:r=30:d=4,settb=1/600,setpts='N*20+5*mod(N,3)' "
                                       "-fps_mode passthrough -enc_time_base 1:600 phone.mp4");
        QCOMPARE(inspect(converted({inputOf(phone)})).frameRate, 30);
    }

    void tracksLaidEndToEndEqualTheirImage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("wav") << "image.wav";
        QTest::newRow("flac") << "image.flac";
        QTest::newRow("alac") << "image.m4a";
        QTest::newRow("mp3") << "image.mp3";
    }

    void tracksLaidEndToEndEqualTheirImage()
    {
        QFETCH(QString, name);
        const QStringList codec = name.endsWith("m4a") ? QStringList{"-c:a", "alac"} : QStringList();
        const QString image = makeClip(name, {.seconds = 30,
                                              .picture = {},
                                              .sound = "anoisesrc=a=0.3:r=44100,aformat=s16",
                                              .sampleRate = 44100,
                                              .options = codec});
        const CIInput whole = inputOf(image);
        const QList<double> starts{0, 3 + 7 / 75.0, 12 + 31 / 75.0, 25 + 74 / 75.0, whole.mediaInfo.duration};
        QList<float> joined;
        for (qsizetype i = 1; i < starts.size(); ++i) {
            CIInput track = whole;
            track.trimOffset = starts[i - 1];
            track.mediaInfo.duration = track.trimLength = starts[i] - starts[i - 1];
            joined += samples(converted({track}, soundOutput()), 44100);
        }
        const QList<float> expected = samples(image, 44100);
        QCOMPARE(joined.size(), expected.size());
        const float allowance = name.endsWith("mp3") ? 0.001F : 0;
        QVERIFY(std::ranges::equal(joined, expected, [&](float a, float b) { return std::abs(a - b) <= allowance; }));
    }

    void aRangeThatReachesTheEndRunsToTheTrueEnd()
    {
        CIInput input = inputOf(m_numbered);
        input.mediaInfo.duration = 15.2;
        const QString result = converted({trimmed(input, 14, 1.2)});
        QCOMPARE(frameNumbers(result), countFrom(350, 50));
        QCOMPARE(samples(result).size(), 2 * sampleRate);
    }

    void aStreamThatHasEndedIsFilledUp()
    {
        const QString shortSound =
            generate("-i %1 -c:v copy -af atrim=end=2 -c:a libvorbis shortsound.mkv", {m_numbered});
        const QList<float> sound = samples(converted({trimmed(inputOf(shortSound), 13, 1)}));
        QCOMPARE(sound, QList<float>(sampleRate, 0));

        const QString shortPicture = generate("-i %1 -vf trim=end=2 -c:a copy shortpicture.mp4", {m_numbered});
        QCOMPARE(frameNumbers(converted({trimmed(inputOf(shortPicture), 12, 3)})), QList<int>(75, 49));
    }

    void frameRateChangesByDroppingAndRepeating()
    {
        const CIInput input = trimmed(inputOf(m_numbered), 0, 2);
        COOutput output = losslessOutput();
        output.frameRate = 12500;
        QCOMPARE(frameNumbers(converted({input}, output)).mid(0, 4), QList<int>({0, 2, 4, 6}));
        output.frameRate = 50000;
        QCOMPARE(frameNumbers(converted({input}, output)).mid(95), QList<int>({47, 48, 48, 49, 49}));
        output.frameRate = 23976;
        QCOMPARE(probed(converted({input}, output), "stream=r_frame_rate"), "24000/1001");
    }

    void pictureAndSoundStayInStep_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<int>("events");
        QTest::newRow("variable frame rate")
            << "-vf select='lt(t,2)+not(mod(n,5))' -fps_mode vfr -c:a copy vfr.mp4" << 6;
        QTest::newRow("sound starts late") << "-af aselect='gt(t,0.9)' -c:a pcm_s16le latesound.mkv" << 5;
        QTest::newRow("picture starts late") << "-vf select='gt(t,0.3)' -fps_mode passthrough latepicture.mkv" << 6;
        QTest::newRow("sound drops out") << "-af aselect='not(between(t,1.7,2.2))' -c:a pcm_s16le dropout.mkv" << 6;
        QTest::newRow("single packets are lost")
            << "-af aselect='not(between(mod(t,1),0.7,0.73))' -c:a pcm_s16le lost.mkv" << 6;
        QTest::newRow("picture drops out")
            << "-vf select='not(between(t,2.7,3.3))' -fps_mode passthrough freeze.ts" << 6;
        QTest::newRow("timestamps wrap") << "-output_ts_offset 95440 wrap.ts" << 6;
    }

    void pictureAndSoundStayInStep()
    {
        QFETCH(QString, arguments);
        QFETCH(int, events);
        const QString result = converted({inputOf(generate("-i %1 " + arguments, {m_beacon}))});
        QCOMPARE(flashes(result).size(), 6);
        QCOMPARE(beeps(result).size(), events);
        verifyInStep(flashes(result).last(events), beeps(result), 25);
        COMPARE_NEAR(inspect(result).duration, 6, 0.21);
    }

    void soundWhoseClockLiesKeepsItsLength_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("speed");
        QTest::addColumn<bool>("isDense");
        QTest::newRow("40 packets, ten times as fast") << "ogv" << 40 << 10 << false;
        QTest::newRow("12 packets, four times") << "ogv" << 12 << 4 << false;
        QTest::newRow("25 packets, three times") << "ogv" << 25 << 3 << false;
        QTest::newRow("60 packets, ten times") << "ogv" << 60 << 10 << false;
        QTest::newRow("30 packets, twenty times") << "ogv" << 30 << 20 << false;
        QTest::newRow("dense sound, 40 packets, ten times") << "ogv" << 40 << 10 << true;
        QTest::newRow("dense sound, 12 packets, four times") << "ogv" << 12 << 4 << true;
        QTest::newRow("sound alone") << "oga" << 40 << 10 << false;
        QTest::newRow("sound alone, four times") << "oga" << 12 << 4 << false;
        QTest::newRow("Matroska") << "mkv" << 40 << 10 << false;
        QTest::newRow("Matroska, sound alone") << "mka" << 25 << 3 << false;
        QTest::newRow("truthful") << "ogv" << 0 << 1 << false;
        QTest::newRow("truthful, dense sound") << "ogv" << 0 << 1 << true;
        QTest::newRow("truthful sound alone") << "oga" << 0 << 1 << false;
    }

    /// In each period of packets the sound's timestamps run ahead of its samples by the speed, and
    /// then fall back to the truth. Without a period they are left as they are. A dense sound has
    /// so many bytes that the end of the file holds only sound, and the picture's end is not found.
    void soundWhoseClockLiesKeepsItsLength()
    {
        QFETCH(QString, suffix);
        QFETCH(int, period);
        QFETCH(int, speed);
        QFETCH(bool, isDense);
        const bool withPicture = suffix.endsWith('v');
        constexpr double seconds = 8;
        constexpr double allowance = 0.05;
        Clip clip = beacon(seconds);
        clip.options = {"-vf", clip.options.at(1) + ",noise=alls=8:allf=t", "-c:v", "libtheora", "-c:a", "libvorbis"};
        if (isDense) {
            clip.sound.replace(":s=", "+0.05*(random(0)-0.5):s=");
            clip.options << "-b:a"
                         << "320k";
        }
        if (!withPicture)
            clip.picture.clear();
        const QString truthful =
            makeClip(QString(isDense ? "dense.%1" : "beacon.%1").arg(withPicture ? "ogv" : "oga"), clip);
        const QString times =
            QString("STARTPTS+mod(N\\,%1)*DURATION*%2+floor(N/%1)*%1*DURATION").arg(period).arg(speed);
        const QString name = QString("saw%1x%2%3.%4").arg(period).arg(speed).arg(isDense ? "dense" : "", suffix);
        const CIInput input = inputOf(
            period > 0 ? generate("-i %1 -c copy -bsf:a setts=ts=" + times + ' ' + name, {truthful}) : truthful);
        COMPARE_NEAR(input.mediaInfo.duration, seconds, 1 / 25.0);
        const QString result = converted({input}, withPicture ? losslessOutput() : soundOutput());
        const QList<double> sound = beeps(result);
        verifyAtBeaconTimes(sound, seconds, allowance);
        COMPARE_NEAR(double(samples(result).size()) / sampleRate, seconds, 1 / 25.0);
        if (withPicture) {
            const QList<double> picture = flashes(result);
            verifyAtBeaconTimes(picture, seconds, allowance);
            for (qsizetype i = 0; i < picture.size(); ++i)
                COMPARE_NEAR(picture[i] - sound[i], 0, allowance);
            QCOMPARE(frames(result).size(), 200);
        }

        const QString part = converted({trimmed(input, 5, 2)}, withPicture ? losslessOutput() : soundOutput());
        verifyAtBeaconTimes(beeps(part), 2, allowance);
        if (withPicture)
            verifyAtBeaconTimes(flashes(part), 2, allowance);
    }

    void timestampJumpsAreClosed_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("secondPiece");
        QTest::newRow("transport stream") << "ts"
                                          << "";
        QTest::newRow("changing PIDs") << "ts"
                                       << "-mpegts_start_pid 512";
        QTest::newRow("program stream") << "vob"
                                        << "";
    }

    void timestampJumpsAreClosed()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, secondPiece);
        QStringList pieces;
        for (const QString offset : {"100", "5000", "0"})
            pieces << generate("-i %1 -t 3 " + (pieces.size() == 1 ? secondPiece : "") + " -output_ts_offset " + offset
                                   + " piece" + offset + '.' + suffix,
                               {m_beacon});
        const CIInput input = inputOf(joinBytes("jumps." + suffix, pieces));
        COMPARE_NEAR(input.mediaInfo.duration, 9, 0.2);
        const QString result = converted({input});
        const QList<double> whole = flashes(result);
        QCOMPARE(whole.size(), 9);
        verifyInStep(whole, beeps(result), 25);
        COMPARE_NEAR(inspect(result).duration, 9, 0.2);

        const QString part = converted({trimmed(input, 7, 1)});
        QCOMPARE(flashes(part).size(), 1);
        COMPARE_NEAR(flashes(part).first(), whole[7] - 7, 0.001);
        verifyInStep(flashes(part), beeps(part), 25);
    }

    void manyJoinsDoNotDrift()
    {
        Clip other = beacon(1.03, 30);
        other.size = {100, 40};
        other.sampleRate = 22050;
        other.channels = 1;
        const std::array kinds{inputOf(makeClip("other.mkv", other)), trimmed(inputOf(m_beacon), 1.11, 0.93)};
        std::vector<CIInput> inputs;
        for (std::size_t i = 0; i < 20; ++i)
            inputs.push_back(kinds[i % 2]);
        const QString result = converted(inputs);
        QCOMPARE(flashes(result).size(), 20);
        verifyInStep(flashes(result), beeps(result), 30);
    }

    void adjacentRangesJoinWithoutASeam()
    {
        const CIInput input = inputOf(m_numbered);
        const QString result =
            converted({trimmed(input, 0, 1.5), trimmed(input, 1.5, 0.71), trimmed(input, 2.21, 1.79)});
        QCOMPARE(frameNumbers(result), countFrom(0, 100));
        QCOMPARE(samples(result).size(), 4 * sampleRate);
    }

    void mergesSourcesWithoutPictureOrWithoutSound()
    {
        const std::vector inputs{
            inputOf(makeClip("song.wav", {.seconds = 3, .picture = {}})),
            inputOf(makeClip("silent.mp4", {.seconds = 3, .size = {160, 90}, .picture = "color=c=red", .sound = {}})),
            inputOf(makeClip(
                "both.mp4",
                {.seconds = 1, .frameRate = 30, .picture = "color=c=blue", .sampleRate = 44100, .channels = 6}))};
        const QString result = converted(inputs);
        const QList<QImage> pictures = frames(result);
        QCOMPARE(pictures.size(), 7 * 25);
        QCOMPARE(pictures.first().size(), QSize(160, 90));
        COMPARE_COLOR(meanColor(pictures[74]), Qt::black);
        COMPARE_COLOR(meanColor(pictures[75]), Qt::red);
        COMPARE_COLOR(colorAt(pictures[150], 0.5, 0.5), Qt::blue);

        for (const QString &path : {result, converted(inputs, soundOutput())}) {
            const QList<float> sound = samples(path);
            COMPARE_NEAR(double(sound.size()), 7 * sampleRate, 2);
            QVERIFY(loudness(sound.mid(2 * sampleRate, sampleRate)) > 0.01);
            QCOMPARE(loudness(sound.mid(3 * sampleRate, 3 * sampleRate)), 0);
            QVERIFY(loudness(sound.mid(6 * sampleRate)) > 0.01);
        }
    }
};

RECASTER_TEST_MAIN(TimingTest)
#include "tst_timing.moc"
