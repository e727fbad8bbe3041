// What a sound whose clock lies, one that starts late, and a long honest one cost the list and the engine.

#include "benchreport.h"
#include "enginesupport.h"
#include "import/probedsource.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int rounds = 3;
constexpr int soundSeconds = 3 * 3600;
constexpr int partSeconds = 5;
/// Large frames that no codec shrinks, and the sound after a long wait for it.
constexpr double pictureSeconds = 43.2;
constexpr double lateSound = 30;

/// A voice recorder's sound: mono MP3 at 16 kHz, put in Matroska as it is or with a clock that lies.
/// The MP3 file gives each packet its duration, which setts needs, and Matroska keeps it whole: 36 ms.
QString makeSound(const QString &name, const QString &bitstream = {})
{
    static const QString encoded =
        generate(QString("-f lavfi -i sine=f=440:r=16000:d=%1 -c:a libmp3lame -b:a 16k sound.mp3").arg(soundSeconds));
    return generate("-i %1 -c copy " + (bitstream.isEmpty() ? QString() : "-bsf:a " + bitstream + ' ') + name,
                    {encoded});
}

/// 373 MB of raw 360p picture, and PCM that goes on a second longer and starts at `soundStart`.
QString makeLarge(const QString &name, double soundStart)
{
    return generate(QString("-f lavfi -i testsrc2=s=640x360:r=25:d=%1 -f lavfi -i sine=r=48000:d=%2 -ac 2 "
                            "-af aselect='gte(t,%3)' -c:v rawvideo -pix_fmt yuv420p -c:a pcm_s16le %4")
                        .arg(pictureSeconds)
                        .arg(pictureSeconds + 1)
                        .arg(soundStart)
                        .arg(name));
}

/// What the list's loader does for each file: the probe and the thumbnail.
void add(const QString &path)
{
    if (!ProbedSource::read(path, listThumbnailSize))
        qFatal("Could not add %s", qPrintable(path));
}

double secondsToAdd(const QString &path)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
        times.push_back(secondsOf([&] { add(path); }));
    return median(times);
}

void convertPart(const QString &path, double start, bool withPicture = false)
{
    const CIInput part = trimmed(inputOf(path), start, partSeconds);
    if (const Outcome outcome = convert(withPicture ? losslessOutput() : soundOutput(), {part}); outcome.failed)
        qFatal("Could not convert a part of %s: %s", qPrintable(path), qPrintable(outcome.log));
}

double secondsToConvert(const QString &path, double start, bool withPicture = false)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round)
        times.push_back(secondsOf([&] { convertPart(path, start, withPicture); }));
    return median(times);
}

double secondsToConvertTheEnd(const QString &path)
{
    return secondsToConvert(path, soundSeconds - partSeconds);
}

/// What the process has read so far, from files and pipes alike.
double bytesRead()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        qFatal("Cannot tell what the process has read");
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toDouble();
    }
    return 0;
}

/// In a process of its own, which adds the file or converts a part from the start, and prints its
/// peak memory in kilobytes.
int reportMemory(const QString &what, const QString &path)
{
    if (what == "add")
        add(path);
    else
        convertPart(path, 0);
    std::printf("%ld", peakKilobytes());
    return 0;
}

double peakMegabytes(const QString &what, const QString &path)
{
    std::vector<double> peaks;
    for (int round = 0; round < rounds; ++round) {
        const auto printed = TestMedia::run(QCoreApplication::applicationFilePath(), {what, path});
        peaks.push_back(printed.value().toDouble() / 1024);
    }
    return median(peaks);
}

double megabytesToAdd(const QString &path)
{
    return peakMegabytes("add", path);
}

/// Honest sound as music is kept: AAC in MP4 and Opus in Matroska, 3 hours and a minute cut from them.
struct Honest
{
    QString name;
    QString codec;
};

/// The first and last seconds of a long honest sound, against a minute of the same.
void reportHonest(BenchReport &report, const Honest &kind)
{
    const QString suffix = kind.name.section(u'.', -1);
    const QString whole = generate(
        QString("-f lavfi -i sine=f=440:r=48000:d=%1 -ac 2 %2 %3").arg(soundSeconds).arg(kind.codec, kind.name));
    const QString minute = generate("-i %1 -t 60 -c copy minute." + suffix, {whole});
    const double wholeAdding = secondsToAdd(whole);
    const double minuteAdding = secondsToAdd(minute);
    report.atMost(QString("Adding 3 hours of honest %1, beyond a minute").arg(kind.name), wholeAdding - minuteAdding,
                  0.05, "s", QString::asprintf("%.3f s against %.3f s", wholeAdding, minuteAdding));
    const double end = secondsToConvertTheEnd(whole);
    const double start = secondsToConvert(minute, 0);
    report.atMost("Converting its last 5 s, beyond a minute's first", end - start, 0.1, "s",
                  QString::asprintf("%.3f s against %.3f s", end, start));
}

} // namespace

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() == 3)
        return reportMemory(arguments[1], arguments[2]);

    BenchReport report("Sound whose clock lies, and sound that starts late");
    // Ten times as fast as the samples, falling back every 40 packets.
    const QString honest = makeSound("honest.mka");
    const QString lying = makeSound("lying.mka", "setts=ts=STARTPTS+mod(N\\,40)*DURATION*10+floor(N/40)*40*DURATION");
    const double honestAdding = secondsToAdd(honest);
    const double lyingAdding = secondsToAdd(lying);
    report.atMost("Adding 3 hours of sound whose clock lies, beyond an honest one", lyingAdding - honestAdding, 1, "s",
                  QString::asprintf("%.2f s against %.2f s", lyingAdding, honestAdding));
    report.atMost("Converting its last 5 s", secondsToConvertTheEnd(lying), 2, "s");

    const double late = megabytesToAdd(makeLarge("late.mkv", lateSound));
    const double early = megabytesToAdd(makeLarge("early.mkv", 0));
    report.atMost("Peak memory adding 373 MB whose sound starts late, against at once", late / early, 1.2, "x",
                  QString::asprintf("%.0f MB against %.0f MB", late, early));

    for (const Honest &kind : {Honest{"long.m4a", "-c:a aac -b:a 128k"}, Honest{"long.mka", "-c:a libopus -b:a 96k"}})
        reportHonest(report, kind);

    // Six times as fast as the samples, falling back to them every 40 packets, beside a small picture. The
    // lie shows in the last seconds, so adding the file learns its clock, as the list does for a conversion.
    const QString video = generate(QString("-f lavfi -i testsrc2=s=64x48:r=5:d=%1 -f lavfi -i sine=r=48000:d=%1 "
                                           "-c:v libx264 -preset ultrafast -g 50 -c:a aac -b:a 128k "
                                           "-bsf:a setts=ts=PTS+mod(N\\,40)*DURATION*5 lying.mkv")
                                       .arg(soundSeconds));
    report.atMost("Adding 3 hours of video whose sound lies", secondsOf([&] { add(video); }), 2, "s",
                  "the first time, which reads it through");
    std::vector<double> times;
    std::vector<double> shares;
    const double size = double(QFileInfo(video).size());
    for (int round = 0; round < rounds; ++round) {
        const double before = bytesRead();
        times.push_back(secondsOf([&] { convertPart(video, soundSeconds - partSeconds, true); }));
        shares.push_back((bytesRead() - before) / size);
    }
    report.atMost("Converting the last 5 s of 3 hours of video whose sound lies", std::ranges::max(times), 2, "s",
                  QString::asprintf("the first time; %.2f s later", times.back()));
    report.atMost("Share of that file read for it", std::ranges::max(shares), 0.1, "x",
                  QString::asprintf("%.1f MB of %.0f MB the first time", shares.front() * size / 1e6, size / 1e6));

    const QString longM4a = TestEnvironment::path("long.m4a");
    const QString halfHour = generate("-i %1 -t 1800 -c copy halfhour.m4a", {longM4a});
    const double longPeak = peakMegabytes("convert", longM4a);
    const double shortPeak = peakMegabytes("convert", halfHour);
    report.atMost("Peak memory converting 5 s of 3 hours of M4A, against 30 minutes", longPeak / shortPeak, 1.1, "x",
                  QString::asprintf("%.0f MB against %.0f MB", longPeak, shortPeak));

    const QString speex = generate("-f lavfi -i sine=r=16000:d=1800 -c:a libspeex speex.flv");
    report.atMost("Adding 30 minutes of Speex in FLV", secondsToAdd(speex), 0.1, "s");
    return report.exitCode();
}
