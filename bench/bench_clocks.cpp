// What a sound whose clock lies, and one that starts late, cost the list and the engine.

#include "benchreport.h"
#include "enginesupport.h"
#include "import/probedsource.h"

#include <sys/resource.h>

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

double secondsToConvertTheEnd(const QString &path)
{
    const CIInput end = trimmed(inputOf(path), soundSeconds - partSeconds, partSeconds);
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const COOutput output = soundOutput();
        times.push_back(secondsOf([&] {
            if (const Outcome outcome = convert(output, {end}); outcome.failed)
                qFatal("Could not convert the end of %s: %s", qPrintable(path), qPrintable(outcome.log));
        }));
    }
    return median(times);
}

/// In a process of its own, which prints its peak memory in kilobytes.
int addAndReportMemory(const QString &path)
{
    add(path);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld", usage.ru_maxrss);
    return 0;
}

double megabytesToAdd(const QString &path)
{
    std::vector<double> peaks;
    for (int round = 0; round < rounds; ++round)
        peaks.push_back(TestMedia::run(QCoreApplication::applicationFilePath(), {path}).value().toDouble() / 1024);
    return median(peaks);
}

} // namespace

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() == 2)
        return addAndReportMemory(arguments[1]);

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
    return report.exitCode();
}
