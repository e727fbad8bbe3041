#include "enginesupport.h"
#include "support/testmain.h"

#include <QProcess>
#include <QtEndian>

#include <map>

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

/// A beacon whose sound may be written with a clock that lies, as a row of the table below makes it.
struct Recording
{
    /// The suffix tells the container.
    QString name;
    /// The codecs and any filters.
    QString arguments;
    /// The bitstream filters that make the sound's clock lie or spoil some of its packets as it is encoded.
    QString tampering;
    double seconds = 12;
    /// Zero for sound alone.
    double pictureSeconds = 12;
    /// Where the sound is left out, with honest timestamps around it, as in a late start or a dropout.
    std::pair<double, double> silence = {};
    /// Copied through a pipe, as a stream is written, which leaves out the duration and the tags at the end.
    bool isStreamed = false;
};

/// Timestamps for a sound whose packets all last as long: after `honest` packets, within every `period`
/// packets they run `speed` times as fast as the samples and then fall back to the truth. Those that
/// end on time start early, and the last comes at the truth when the file ends with a period.
QString lyingClock(int period, int speed, int honest = 0, bool endsOnTime = false)
{
    const QString counted = honest > 0 ? QString("(N-%1)").arg(honest) : "N";
    QString lie = QString("mod(%1\\,%2)*DURATION*%3+floor(%1/%2)*%2*DURATION").arg(counted).arg(period).arg(speed);
    if (endsOnTime)
        lie += QString("-%1*DURATION").arg((speed - 1) * period);
    if (honest > 0)
        lie = QString("if(lt(N\\,%1)\\,N*DURATION\\,%1*DURATION+%2)").arg(honest).arg(lie);
    return "setts=ts=STARTPTS+" + lie;
}

/// Spoils the packet of 1024 samples that begins at each of these times, before a lying clock changes
/// the timestamps. They are found by their number: Matroska counts in milliseconds, where the filter
/// would take its times for samples. Where the clock lies, nothing tells that a spoiled packet is
/// missing, and it takes no time: one packet is spoiled there, whose 21 ms keep the sound within a
/// frame of its length.
QString damaged(const QList<double> &seconds, const QString &clock = {})
{
    QStringList packets;
    for (const double at : seconds)
        packets << QString("eq(n\\,%1)").arg(std::ceil(at * sampleRate / 1024));
    return "noise=amount=2*(" + packets.join(u'+') + ')' + (clock.isEmpty() ? QString() : ',' + clock);
}

/// The beacon's times from `from` on, for events that end by `to` and miss the silence, seen from `from`.
QList<double> beaconTimes(double from, double to, std::pair<double, double> silence = {})
{
    QList<double> times;
    for (double time = 0.4; time + 0.2 <= to + 0.001; time += 1) {
        if (time >= from && (time + 0.2 <= silence.first || time >= silence.second))
            times << time - from;
    }
    return times;
}

void verifyNear(const QList<double> &events, const QList<double> &expected, double allowance)
{
    QCOMPARE(events.size(), expected.size());
    for (qsizetype i = 0; i < events.size(); ++i)
        COMPARE_NEAR(events[i], expected[i], allowance);
}

/// Where both are expected, each flash with the beep that goes with it.
void verifyTogether(const QList<double> &picture, const QList<double> &sound, const QList<double> &pictureTimes,
                    const QList<double> &soundTimes, double allowance)
{
    for (qsizetype i = 0; i < sound.size(); ++i) {
        const qsizetype flash = pictureTimes.indexOf(soundTimes[i]);
        if (flash >= 0)
            COMPARE_NEAR(picture[flash] - sound[i], 0, allowance);
    }
}

/// Honest sound, or sound whose clock runs steadily ahead, as a row of the table below makes it.
struct HonestRecording
{
    QString name;
    /// The codecs, and the filters that leave sound out or write its timestamps.
    QString arguments;
    double seconds = 12;
    /// Zero for sound alone.
    double pictureSeconds = 12;
    /// Where each beep is heard: where the timestamps put it, or where the samples do if they lie.
    QList<double> beeps;
    double allowance = 0.05;
};

/// The beacon's times up to `seconds`, but for those that a silence from one time to another leaves out,
/// each moved as the timestamps are scaled.
QList<double> beepsOf(double seconds, const QList<std::pair<double, double>> &silences = {}, double scale = 1)
{
    QList<double> times;
    for (double time = 0.4; time + 0.2 <= seconds + 0.001; time += 1) {
        if (std::ranges::none_of(silences,
                                 [&](auto silence) { return time + 0.2 > silence.first && time < silence.second; }))
            times << time * scale;
    }
    return times;
}

/// The largest change from one sample to the next inside the beeps that were heard. A tone changes
/// little; a hole or a cut in it, however short, jumps.
double largestJumpInBeeps(const QList<float> &sound, const QList<double> &beeps)
{
    float largest = 0;
    for (const double beep : beeps) {
        const auto from = qsizetype((beep + 0.02) * sampleRate);
        for (qsizetype i = from + 1; i < std::min(sound.size(), from + qsizetype(0.16 * sampleRate)); ++i)
            largest = std::max(largest, std::abs(sound[i] - sound[i - 1]));
    }
    return largest;
}

/// A file whose timestamps tell the truth though a judge of the sound's clock could doubt them, or whose
/// sound's timestamps lie while its samples keep with the picture, as a row of the table below makes it.
struct HonestFile
{
    /// The suffix tells the container.
    QString name;
    /// The codecs, and any filters of the timestamps.
    QString arguments;
    /// The whole length, which the listing and the conversion give.
    double seconds = 12;
    bool hasPicture = true;
    /// Where the sound is left out, its timestamps kept around it. The encoder may move the gap by a
    /// frame or more: the beeps' truth is where ffprobe sees it.
    QList<std::pair<double, double>> silences = {};
    /// A device's clock slow by this factor: its samples hold that much less than the time that passed,
    /// and their timestamps, scaled by it, are the truth.
    double drift = 1;
    /// Pieces of these lengths made alike and laid end to end, as a chained Ogg or a joined recording is.
    QList<double> pieces = {};
    /// How long the sound of each piece but the last goes on after its picture.
    double overhang = 0;
    /// Where it is not the whole length.
    double listedSeconds = 0;
    /// For the beeps and flashes; the lengths are allowed a frame.
    double allowance = 0.02;
    /// Its sound is known to start later than the allowance: a fault not yet mended.
    bool isLate = false;
};

/// Where the first sound's timestamps step forward by more than a dropout of a packet or two, as ffprobe
/// sees them: the gaps that the file's timestamps keep, wherever the encoder put them. MP4 holds no
/// gap but as the long duration of the packet before it, which gives as many samples as the others.
QList<std::pair<double, double>> soundGapsOf(const QString &path)
{
    constexpr double shortestGap = 0.1;
    const auto listed = run("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                        "packet=pts_time,duration_time", "-of", "csv=p=0", path});
    QList<std::pair<double, double>> packets;
    std::map<double, int> durations;
    for (const QByteArray &line : listed.value_or(QByteArray()).split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        bool isTimed = false;
        const double start = fields.value(0).toDouble(&isTimed);
        if (isTimed) {
            packets.append({start, fields.value(1).toDouble()});
            ++durations[packets.last().second];
        }
    }
    const double usual =
        durations.empty() ? 0 : std::ranges::max_element(durations, {}, [](auto entry) { return entry.second; })->first;
    // The recording starts at the earliest timestamp of any stream.
    const double start = probed(path, "format=start_time", "a:0").toDouble();
    QList<std::pair<double, double>> gaps;
    for (qsizetype i = 1; i < packets.size(); ++i) {
        if (packets[i].first - packets[i - 1].first > shortestGap)
            gaps.append({packets[i - 1].first + usual - start, packets[i].first - start});
    }
    return gaps;
}

/// Makes the file of a row of the honest table and gives its path.
QString madeHonestly(const HonestFile &file)
{
    const QList<double> pieces = file.pieces.isEmpty() ? QList<double>{file.seconds} : file.pieces;
    QStringList paths;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const bool isLast = i + 1 == pieces.size();
        Clip clip = beacon(pieces[i] + (isLast ? 0 : file.overhang));
        if (!file.hasPicture) {
            clip.picture.clear();
            clip.options.clear();
        } else if (!isLast && file.overhang > 0) {
            clip.picture += QString(":d=%1").arg(pieces[i]);
        }
        clip.options += QProcess::splitCommand(file.arguments);
        if (file.drift != 1) {
            clip.sound.replace("mod(t,1)", QString("mod(t*%1,1)").arg(file.drift));
            clip.sound += QString(":d=%1").arg(pieces[i] / file.drift);
            clip.options << "-bsf:a" << QString("setts=ts=PTS*%1").arg(file.drift);
        }
        if (!file.silences.isEmpty()) {
            QStringList left;
            for (const auto &[from, to] : file.silences)
                left << QString("between(t,%1,%2)").arg(from).arg(to);
            clip.options << "-af" << QString("aselect='not(%1)'").arg(left.join(u'+'));
        }
        paths << makeClip(pieces.size() > 1 ? QString("%1.%2").arg(i).arg(file.name) : file.name, clip);
    }
    return paths.size() > 1 ? joinBytes(file.name, paths) : paths.first();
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
        if (QTest::currentTestFailed())
            return;

        const QString part = converted({trimmed(input, 5, 2)}, withPicture ? losslessOutput() : soundOutput());
        verifyAtBeaconTimes(beeps(part), 2, allowance);
        if (withPicture)
            verifyAtBeaconTimes(flashes(part), 2, allowance);
    }

    void soundKeepsItsTimesWhateverItsClock_data()
    {
        QTest::addColumn<Recording>("recording");
        const QString mp4 = "-c:v libx264 -c:a aac";
        const QString matroska = "-c:v libx264 -c:a libvorbis";
        const QString webm = "-c:v libvpx -deadline realtime -cpu-used 8 -c:a libopus";
        const auto row = [](const char *name, const Recording &recording) { QTest::newRow(name) << recording; };

        row("MP4, three times as fast for 20 packets", {"saw.mp4", mp4, lyingClock(20, 3)});
        row("MP4 sound alone, five times for 30 packets", {"saw.m4a", "-c:a aac", lyingClock(30, 5), 12, 0});
        row("MOV, eight times for 12 packets", {"saw.mov", "-c:v libx264 -c:a libmp3lame", lyingClock(12, 8)});
        row("MOV sound alone, four times for 45 packets", {"saw.mov", "-c:a aac", lyingClock(45, 4), 12, 0});
        row("Matroska, gently: twice as fast for 50 packets", {"gentle.mkv", mp4, lyingClock(50, 2)});
        row("Matroska sound alone, gently: four times for 15 packets",
            {"gentle.mka", "-c:a libmp3lame", lyingClock(15, 4), 12, 0});
        row("WebM, gently: three times for 30 packets", {"gentle.webm", webm, lyingClock(30, 3)});
        row("WebM sound alone, gently: twice for 60 packets",
            {"gentle.webm", "-c:a libopus", lyingClock(60, 2), 12, 0});
        row("Matroska written as a stream", {"stream.mkv", mp4, lyingClock(25, 3), 12, 12, {}, true});
        row("Matroska sound alone written as a stream",
            {"stream.mka", "-c:a libopus", lyingClock(40, 4), 12, 0, {}, true});
        row("WebM written as a stream", {"stream.webm", webm, lyingClock(20, 4), 12, 12, {}, true});
        row("WebM sound alone written as a stream",
            {"stream.webm", "-c:a libopus", lyingClock(35, 2), 12, 0, {}, true});
        row("Ogg, a lie after 150 packets", {"later.ogv", "-c:v libtheora -c:a libopus", lyingClock(25, 5, 150)});
        row("Matroska sound alone, a lie after 120 packets", {"later.mka", "-c:a aac", lyingClock(35, 3, 120), 12, 0});
        row("WebM, a lie after 200 packets", {"later.webm", webm, lyingClock(50, 3, 200)});
        // FLAC in blocks of 1024 samples: 375 packets in 8 s.
        const QString flac = "-c:v libtheora -c:a flac -frame_size 1024";
        row("Ogg, a lie that ends on time", {"ontime.ogv", flac, lyingClock(25, 3, 0, true), 8, 8});
        row("Transport stream, a lie that ends on time",
            {"ontime.ts", "-c:v libx264 -c:a mp2", lyingClock(20, 3, 0, true), 9, 9});
        row("Ogg sound alone, a lie that ends on time", {"ontime.oga", flac, lyingClock(75, 4, 0, true), 8, 0});
        row("Ogg, damaged, with a lie that ends on time",
            {"damaged.ogv", flac, damaged({3.8}, lyingClock(125, 2, 0, true)), 8, 8});
        row("Ogg sound alone, damaged, with a lie that ends on time",
            {"damaged.oga", flac, damaged({5.8}, lyingClock(15, 6, 0, true)), 8, 0});
        row("Matroska, damaged, with a lie", {"damaged.mkv", mp4, damaged({9.8}, lyingClock(30, 6))});

        row("Matroska sound alone with a dropout", {"dropout.mka", {}, {}, 6, 0, {0.7, 1}});
        row("Matroska whose sound outlasts the picture and drops out early",
            {"overhang.mkv", matroska, {}, 12, 10, {0.7, 2.2}});
        row("WebM whose sound outlasts the picture and drops out early", {"overhang.webm", webm, {}, 12, 9, {0.65, 1}});
        row("MP4 whose sound starts late", {"late.mp4", mp4, {}, 12, 12, {0, 0.9}});
        row("WebM whose sound starts late", {"late.webm", webm, {}, 12, 12, {0, 1.7}});
        row("MP4, damaged", {"damaged.mp4", mp4, damaged({1.8, 2.8, 2.85, 3.8, 4.8, 6.8, 7.7, 7.8, 7.9})});
    }

    /// Each beep and flash at its time, in the whole and in a part near the end, whose start is a seek.
    void soundKeepsItsTimesWhateverItsClock()
    {
        QFETCH(Recording, recording);
        constexpr double allowance = 0.05;
        const double frame = 1 / 25.0;
        const bool withPicture = recording.pictureSeconds > 0;
        Clip clip = beacon(recording.seconds);
        if (withPicture && recording.pictureSeconds < recording.seconds)
            clip.picture += QString(":d=%1").arg(recording.pictureSeconds);
        if (!withPicture) {
            clip.picture.clear();
            clip.options.clear();
        }
        clip.options += QProcess::splitCommand(recording.arguments);
        if (const auto [from, to] = recording.silence; to > from)
            clip.options << "-af" << QString("aselect='not(between(t,%1,%2))'").arg(from).arg(to);
        if (!recording.tampering.isEmpty())
            clip.options << "-bsf:a" << recording.tampering;
        const QString path = makeClip(recording.name, clip);
        if (recording.isStreamed) {
            const auto stream = run("ffmpeg", {"-v", "error", "-i", path, "-c", "copy", "-f",
                                               recording.name.endsWith("webm") ? "webm" : "matroska", "-"});
            QVERIFY(stream && writeFile(path, *stream));
        }

        const CIInput input = inputOf(path);
        COMPARE_NEAR(input.mediaInfo.duration, recording.seconds, frame);
        const COOutput output = withPicture ? losslessOutput() : soundOutput();
        const QString result = converted({input}, output);
        const QList<float> sound = samples(result);
        COMPARE_NEAR(double(sound.size()) / sampleRate, recording.seconds, frame);
        const QList<double> soundTimes = beaconTimes(0, recording.seconds, recording.silence);
        const QList<double> beepTimes = onsets(sound, sampleRate, 0.15);
        verifyNear(beepTimes, soundTimes, allowance);
        if (withPicture) {
            COMPARE_NEAR(double(frames(result).size()), recording.seconds * 25, 1);
            const QList<double> pictureTimes = beaconTimes(0, recording.pictureSeconds);
            const QList<double> flashTimes = flashes(result);
            verifyNear(flashTimes, pictureTimes, allowance);
            verifyTogether(flashTimes, beepTimes, pictureTimes, soundTimes, allowance);
        }
        // A failed test waits for no signal, which the next conversion needs.
        if (QTest::currentTestFailed())
            return;

        const double partStart = recording.seconds - 3;
        const QString part = converted({trimmed(input, partStart, 2)}, output);
        verifyNear(beeps(part), beaconTimes(partStart, partStart + 2, recording.silence), allowance);
        if (withPicture) {
            verifyNear(flashes(part), beaconTimes(partStart, std::min(partStart + 2, recording.pictureSeconds)),
                       allowance);
        }
    }

    void honestSoundKeepsItsTime_data()
    {
        QTest::addColumn<HonestRecording>("recording");
        const auto row = [](const char *name, const HonestRecording &recording) { QTest::newRow(name) << recording; };
        // The packet whose stamp is off comes early, well before the dropout.
        const QString badStamp = "-bsf:a setts=ts=if(eq(N\\,40)\\,PTS+0.5/TB\\,PTS) "
                                 "-af aselect='not(between(t,6.7,7.1))'";
        row("MP4 with AAC: one bad stamp, then a dropout",
            {"badstamp.mp4", "-c:v libx264 -c:a aac " + badStamp, 12, 12, beepsOf(12, {{6.7, 7.1}})});
        row("TS with MP2: one bad stamp, then a dropout",
            {"badstamp.ts", "-c:v libx264 -c:a mp2 " + badStamp, 12, 12, beepsOf(12, {{6.7, 7.1}})});
        const QString twoDropouts = "-af aselect='not(between(t,3.65,3.95)+between(t,4.7,5.05))'";
        row("Matroska with AAC: two dropouts a second apart",
            {"twodropouts.mka", "-c:a aac " + twoDropouts, 12, 0, beepsOf(12, {{3.65, 3.95}, {4.7, 5.05}})});
        row("Matroska with FLAC: two dropouts a second apart",
            {"twodropouts.flac.mka", "-c:a flac " + twoDropouts, 12, 0, beepsOf(12, {{3.65, 3.95}, {4.7, 5.05}})});
        // A device's clock, slow by 0.3 %, as its samples are: their timestamps are the truth.
        row("Matroska, drifting by 0.3 %",
            {"drift.mka", "-c:a flac -bsf:a setts=ts=PTS*1.003", 20, 0, beepsOf(20, {}, 1.003), 0.02});
        row("Matroska, running ahead by 4 %",
            {"overrun.mka", "-c:a flac -bsf:a setts=ts=PTS*1.04", 20, 0, beepsOf(20), 0.02});
        row("Ogg whose granule positions run ahead by 5 %",
            {"ahead.oga", "-c:a libopus -page_duration 500000 -bsf:a setts=ts=PTS*1.05", 12, 0, beepsOf(12)});
        row("TS whose timestamps wobble by 30 ms",
            {"wobble.ts", "-c:v libx264 -c:a mp2 -bsf:a setts=ts=PTS+floor((random(0)-0.5)*0.06/TB)", 12, 12,
             beepsOf(12), 0.03});
        row("MP4 sound alone whose timestamps wobble by 30 ms",
            {"wobble.m4a", "-c:a aac -bsf:a setts=ts=PTS+floor((random(0)-0.5)*0.06/TB)", 12, 0, beepsOf(12), 0.02});
    }

    /// Each beep at its time, and no hole in any: one bad stamp spoils nothing after it, dropouts close
    /// together are both kept, drift is followed by stretching and a clock that runs ahead is not.
    void honestSoundKeepsItsTime()
    {
        QFETCH(HonestRecording, recording);
        const bool withPicture = recording.pictureSeconds > 0;
        Clip clip = beacon(recording.seconds);
        if (!withPicture) {
            clip.picture.clear();
            clip.options.clear();
        }
        clip.options += QProcess::splitCommand(recording.arguments);
        const CIInput input = inputOf(makeClip(recording.name, clip));
        const QString result = converted({input}, withPicture ? losslessOutput() : soundOutput());
        const QList<float> sound = samples(result);
        const QList<double> heard = onsets(sound, sampleRate, 0.15);
        verifyNear(heard, recording.beeps, recording.allowance);
        // A tone of 1 kHz at half of full scale changes by at most 0.065 from one sample to the next.
        QVERIFY2(largestJumpInBeeps(sound, heard) < 0.1, qPrintable(QString::number(largestJumpInBeeps(sound, heard))));
        if (withPicture) {
            COMPARE_NEAR(double(sound.size()) / sampleRate, recording.seconds, 1 / 25.0);
            verifyNear(flashes(result), beepsOf(recording.pictureSeconds), 0.05);
        }
    }

    void honestFilesKeepTheirTime_data()
    {
        QTest::addColumn<HonestFile>("file");
        const auto row = [](const char *name, const HonestFile &file) { QTest::newRow(name) << file; };
        // Sound really missing, with its granule positions kept. A page tells the time of its last packet,
        // so a gap is kept where a page begins: a page of 0.1 s keeps it where it was.
        const QString ogg = " -page_duration 100000";
        row("Ogg, Opus alone with a 1 s gap", {"gap.opus", "-c:a libopus" + ogg, 12, false, {{4.7, 5.7}}});
        row("Ogg, Theora with Opus and a 0.5 s gap",
            {"gap.ogv", "-c:v libtheora -c:a libopus" + ogg, 12, true, {{4.7, 5.2}}});
        row("Ogg, Theora with Vorbis and a 1 s gap",
            {"gap.vorbis.ogv", "-c:v libtheora -c:a libvorbis" + ogg, 12, true, {{4.7, 5.7}}});

        // A device's clock, slow as its samples are; a minute shows its drift as 0.2 to 0.4 s.
        row("Matroska, FLAC in 4,608-sample frames drifting by 0.5 %",
            {"drift.mkv", "-c:v libx264 -c:a flac", 60, true, {}, 1.005});
        row("Matroska sound alone, FLAC in 4,608-sample frames drifting by 0.5 %",
            {"drift.mka", "-c:a flac", 60, false, {}, 1.005});
        row("Matroska sound alone, FLAC drifting by 0.3 %", {"drift3.mka", "-c:a flac", 60, false, {}, 1.003});
        row("Matroska sound alone, FLAC drifting by 0.4 %", {"drift4.mka", "-c:a flac", 60, false, {}, 1.004});
        row("Matroska sound alone, FLAC in 1,152-sample frames drifting by 0.5 %",
            {"drift1152.mka", "-c:a flac -frame_size 1152", 60, false, {}, 1.005});
        row("MP4 sound alone, AAC drifting by 0.5 %", {"drift.m4a", "-c:a aac", 60, false, {}, 1.005});
        row("Matroska sound alone, Opus drifting by 0.5 %", {"drift.opus.mka", "-c:a libopus", 60, false, {}, 1.005});
        row("Matroska sound alone, PCM drifting by 0.5 %", {"drift.pcm.mka", "-c:a pcm_s16le", 60, false, {}, 1.005});

        // The first stamp is honest, so that the recording starts with its picture, as without the wobble.
        // ffmpeg keeps each timestamp from falling below the one before, which Matroska's laced packets
        // turn into steps of their own: the wobble is written in TS and MP4.
        const QString wobble = "-bsf:a setts=ts=if(eq(N\\,0)\\,PTS\\,PTS+floor((random(0)-0.5)*0.06/TB))";
        row("TS with MP2 wobbling by 30 ms, a 0.3 s gap",
            {"wobblegap.ts", "-c:v libx264 -c:a mp2 " + wobble, 12, true, {{4.65, 4.95}}});
        row("TS with MP2 wobbling by 30 ms, a 1 s gap",
            {"wobblegap1.ts", "-c:v libx264 -c:a mp2 " + wobble, 12, true, {{4.65, 5.65}}});
        row("TS with MP2 wobbling by 30 ms, a 3 s gap",
            {"wobblegap3.ts", "-c:v libx264 -c:a mp2 " + wobble, 12, true, {{3.65, 6.65}}});
        row("MP4 with AAC wobbling by 30 ms, a 1.5 s gap",
            {"wobblegap.mp4", "-c:v libx264 -c:a aac " + wobble, 12, true, {{4.65, 6.15}}});
        row("TS sound alone with MP2 wobbling by 30 ms, a 2 s gap",
            {"wobblegap.sound.ts", "-c:a mp2 " + wobble, 12, false, {{4.65, 6.65}}});
        row("MP4 sound alone wobbling by 30 ms, a 3 s gap",
            {"wobblegap.m4a", "-c:a aac " + wobble, 12, false, {{3.65, 6.65}}});
        // Listed as its container gives it, with the overlap that only reading it finds.
        row("joined TS wobbling by 30 ms, whose first sound outlasts its picture",
            {"wobblejoin.ts", "-c:v libx264 -c:a mp2 " + wobble, 8, true, {}, 1, {4, 4}, 0.3, 8.335});

        // The sound's samples keep with the picture; its timestamps do not. Lip sync needs the sound
        // well within 45 ms of the picture.
        constexpr double lipSync = 0.03;
        const QString jitteringLie = "-bsf:a setts=ts=if(eq(N\\,0)\\,PTS\\,PTS*1.04+floor((random(0)-0.5)*0.06/TB))";
        row("TS with MP2, a 4 % lie that jitters by 30 ms",
            {"jitterlie.ts", "-c:v libx264 -c:a mp2 " + jitteringLie, 20, true, {}, 1, {}, 0, 0, lipSync});
        row("MP4 with AAC, a 4 % lie that jitters by 30 ms",
            {"jitterlie.mp4", "-c:v libx264 -c:a aac " + jitteringLie, 20, true, {}, 1, {}, 0, 0, lipSync, true});
        row("Matroska with Opus, a 4 % lie that jitters by 30 ms",
            {"jitterlie.mkv", "-c:v libx264 -c:a libopus " + jitteringLie, 20, true, {}, 1, {}, 0, 0, lipSync});
        row("Matroska sound alone, FLAC, a 4 % lie that jitters by 30 ms",
            {"jitterlie.mka", "-c:a flac " + jitteringLie, 20, false, {}, 1, {}, 0, 0, lipSync});

        // Links laid end to end, each starting its granule positions again.
        row("chained Ogg, Vorbis 8 s and 6 s", {"chain.oga", "-c:a libvorbis", 14, false, {}, 1, {8, 6}});
        row("chained Ogg, Vorbis 6 s and 8 s", {"chain68.oga", "-c:a libvorbis", 14, false, {}, 1, {6, 8}});
        row("chained Ogg, Vorbis 5 s and 7 s", {"chain57.oga", "-c:a libvorbis", 12, false, {}, 1, {5, 7}});
        row("chained Ogg, Opus 5 s and 7 s", {"chain.opus", "-c:a libopus", 12, false, {}, 1, {5, 7}});
    }

    /// The listed length, the converted length, and each beep and flash at its time.
    void honestFilesKeepTheirTime()
    {
        QFETCH(HonestFile, file);
        const double frame = 1 / 25.0;
        const QString path = madeHonestly(file);
        const QList<std::pair<double, double>> gaps = file.silences.isEmpty() ? file.silences : soundGapsOf(path);
        QCOMPARE(gaps.size(), file.silences.size());
        const CIInput input = inputOf(path);
        const double listed = file.listedSeconds > 0 ? file.listedSeconds : file.seconds;
        COMPARE_NEAR(input.mediaInfo.duration, listed, frame);
        const QString result = converted({input}, file.hasPicture ? losslessOutput() : soundOutput());
        const QList<float> sound = samples(result);
        COMPARE_NEAR(double(sound.size()) / sampleRate, file.seconds, frame);
        const QList<double> heard = onsets(sound, sampleRate, 0.15);
        const QList<double> beeps = beepsOf(file.seconds, gaps);
        if (file.isLate) {
            QCOMPARE(heard.size(), beeps.size());
            QEXPECT_FAIL("", "In MP4 the sound of a lying clock that wobbles starts 35 ms late", Abort);
            COMPARE_NEAR(heard.first(), beeps.first(), file.allowance);
        }
        verifyNear(heard, beeps, file.allowance);
        QVERIFY2(largestJumpInBeeps(sound, heard) < 0.1, qPrintable(QString::number(largestJumpInBeeps(sound, heard))));
        if (file.hasPicture)
            verifyNear(flashes(result), beepsOf(file.seconds), file.allowance);
    }

    /// Pieces of a recording joined as they are, where the first one's sound goes on past its picture:
    /// the overlap is cut, and the second piece's sound is in step with its picture.
    void joinedPiecesCutTheSoundThatOutlastsThePicture()
    {
        Clip first = beacon(4.3);
        first.picture += ":d=4";
        first.options << "-c:v"
                      << "libx264"
                      << "-c:a"
                      << "mp2";
        Clip second = beacon(4);
        second.options << "-c:v"
                       << "libx264"
                       << "-c:a"
                       << "mp2";
        const CIInput input =
            inputOf(joinBytes("overlap.ts", {makeClip("overlap1.ts", first), makeClip("overlap2.ts", second)}));
        const QString result = converted({input});
        const QList<double> expected{0.4, 1.4, 2.4, 3.4, 4.4, 5.4, 6.4, 7.4};
        verifyNear(flashes(result), expected, 0.05);
        verifyNear(beeps(result), expected, 0.05);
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
    // What opening and seeking a sound costs must not change what it converts to: every codec's packets
    // are counted, the listed length is the container's unless a lie shows where the sound begins or
    // ends, and only a sound caught lying seeks by its samples.

    void everyCodecIsCountedAndListedByItsContainer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<double>("seconds");
        QTest::newRow("WavPack in Matroska") << "wavpack.mka"
                                             << "-c:a wavpack" << QString() << 20.0;
        QTest::newRow("TTA in Matroska") << "tta.mka"
                                         << "-c:a tta" << QString() << 20.0;
        QTest::newRow("Speex in FLV") << "speex.flv"
                                      << "-c:a libspeex -ar 16000 -ac 1" << QString() << 20.0;
        QTest::newRow("variable-rate FLAC in Matroska")
            << "variable.mka"
            << "-c:a flac -af aeval=val(ch)+0.1*(random(0)-0.5)*lt(mod(t\\,3)\\,1):c=same" << QString() << 20.0;
        // Its last packet is padded to 4096 samples.
        QTest::newRow("ADPCM in FLV") << "adpcm.flv"
                                      << "-c:a adpcm_swf -ar 44100" << QString() << 20.062;
        // 21 ms packets, fast for 40 at a time from 7.5 s to 11.7 s, honest where the sound begins and ends.
        QTest::newRow("Matroska, a lie between honest ends")
            << "middle.mka"
            << "-c:a aac"
            << "setts=ts=if(between(N\\,350\\,549)\\,PTS+mod(N-350\\,40)*DURATION*3\\,PTS)" << 20.0;
    }

    /// The whole, a part inside the last seconds, and a part after the middle, each beep at its time. Both
    /// parts start far enough in to be seeks.
    void everyCodecIsCountedAndListedByItsContainer()
    {
        QFETCH(QString, name);
        QFETCH(QString, arguments);
        QFETCH(QString, tampering);
        QFETCH(double, seconds);
        constexpr double allowance = 0.05;
        Clip clip = beacon(seconds);
        clip.picture.clear();
        clip.options = QProcess::splitCommand(arguments);
        if (!tampering.isEmpty())
            clip.options << "-bsf:a" << tampering;
        const CIInput input = inputOf(makeClip(name, clip));
        COMPARE_NEAR(input.mediaInfo.duration, seconds, 1 / 25.0);
        const QString whole = converted({input}, soundOutput());
        COMPARE_NEAR(double(samples(whole).size()) / sampleRate, seconds, 1 / 25.0);
        verifyNear(beeps(whole), beaconTimes(0, seconds), allowance);
        if (QTest::currentTestFailed())
            return;
        for (const double start : {seconds - 3, seconds / 2 + 1}) {
            const QString part = converted({trimmed(input, start, 2)}, soundOutput());
            COMPARE_NEAR(double(samples(part).size()) / sampleRate, 2, 0.001);
            verifyNear(beeps(part), beaconTimes(start, start + 2), allowance);
        }
    }

    /// The first sound track is the one converted, and its length is listed, not a longer one's of a
    /// second track whose clock lies.
    void aSecondTrackThatLiesDoesNotSetTheListedLength()
    {
        const QString sound = "aevalsrc='0.5*sin(2*PI*1000*t)*between(mod(t,1),0.4,0.6)':s=48000:d=";
        const QString path = generate("-f lavfi -i " + sound + "10 -f lavfi -i " + sound + "12"
                                      + " -map 0 -map 1 -c:a aac -bsf:a:1 " + lyingClock(40, 8) + " secondlies.mka");
        const CIInput input = inputOf(path);
        COMPARE_NEAR(input.mediaInfo.duration, 10, 1 / 25.0);
        const QString whole = converted({input}, soundOutput());
        COMPARE_NEAR(double(samples(whole).size()) / sampleRate, 10, 1 / 25.0);
        verifyNear(beeps(whole), beaconTimes(0, 10), 0.05);
    }

    /// A seek into a video whose sound lies lands in step, the first time, when the file's clock is
    /// learnt, and the next, when what was learnt places it.
    void seeksIntoALyingClockLandAgainAndAgain()
    {
        Clip clip = beacon(30);
        clip.options += QStringList{"-c:v", "libx264", "-c:a", "aac", "-bsf:a", lyingClock(40, 6)};
        const CIInput input = inputOf(makeClip("seeks.mkv", clip));
        COMPARE_NEAR(input.mediaInfo.duration, 30, 1 / 25.0);
        for (const double start : {26.0, 26.0, 14.0, 27.0}) {
            const QString part = converted({trimmed(input, start, 2)});
            verifyNear(beeps(part), beaconTimes(start, start + 2), 0.05);
            verifyNear(flashes(part), beaconTimes(start, start + 2), 0.05);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

RECASTER_TEST_MAIN(TimingTest)
#include "tst_timing.moc"
