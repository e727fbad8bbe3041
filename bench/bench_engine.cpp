// The engine against the ffmpeg program, on the same media and in the same run.

#include "benchreport.h"
#include "enginesupport.h"
#include "mediabridge/qffconverterwrapper.h"
#include "mediabridge/qffpreviewwrapper.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace TestMedia;

namespace {

// Handed to the engine and to ffmpeg's -threads alike, so that neither side gets more threads than
// the other.
constexpr int threads = 8;
// Also sets how far benchSeeking goes: its last target is 3 + 3 * 4 = 15 s, which has to stay
// inside the clip.
constexpr int rounds = 5;
constexpr int clipSeconds = 20;
constexpr int frameRate = 30;
constexpr QSize previewSize(640, 360);

// What one conversion took, by either program. The memory is the peak of the whole process, not an
// average.
struct Cost
{
    double seconds;
    double megabytes;
};

/// The default profile's work, in a process of its own so that its memory can be measured.
int convertAndReportMemory(const QString &source, int height)
{
    COOutput output = losslessOutput();
    setFieldText(output.formatName, "mp4");
    setFieldText(output.audioCodec, "aac");
    // Has to match the options in ffmpegCost, down to the bit rates below, or the two sides would
    // be timed on different work.
    setFieldText(output.extraParameters, "-preset veryfast -crf 21");
    output.videoBitRate = 12'000'000;
    output.audioBitRate = 192'000;
    // 720 gives 1280 x 720. A height of 0 leaves both at 0, which stands for the size of the
    // source.
    output.width = height * 16 / 9;
    output.height = height;

    QFFConverterWrapper converter;
    // Listens before Start, so that the end of the conversion can't slip by unheard.
    QSignalSpy stopped(&converter, &QFFConverterWrapper::convertStopped);
    const double seconds = secondsOf([&] {
        // Built inside the timed part, since ffmpeg's time includes opening its source too.
        // AddTask gets only addresses, so both input and output have to live until the wait is
        // over.
        const CIInput input = inputOf(source);
        converter.Init({}, true, {400, 225}, threads);
        converter.AddTask(&output, &input);
        converter.Start();
        stopped.wait(patience);
    });
    // Standard output is the answer to engineCost, which splits it at the space: seconds first,
    // then kilobytes.
    std::printf("%f %ld", seconds, peakKilobytes());
    // Fails when no stop was signalled within the patience, or when the signal's first argument is
    // true.
    return stopped.isEmpty() || stopped.first().first().toBool() ? 1 : 0;
}

Cost engineCost(const QString &source, int height)
{
    // Runs this same program again with two arguments, which main takes as the order to convert. A
    // new process each time keeps the peak of one conversion out of the next one's figure.
    const auto answer = run(QCoreApplication::applicationFilePath(), {source, QString::number(height)});
    const QByteArrayList figures = answer.value().split(' ');
    return {figures.at(0).toDouble(), figures.at(1).toDouble() / 1024};
}

Cost ffmpegCost(const QString &source, int height)
{
    // With -benchmark, ffmpeg writes its peak memory to standard error as maxrss, in kilobytes,
    // which is read back below.
    QStringList arguments{"-nostdin", "-nostats", "-benchmark", "-y", "-i", source};
    // A height of 0 adds no filter. Otherwise -2 picks an even width that keeps the proportions:
    // 1280 for 720.
    if (height > 0)
        arguments << "-vf" << QString("scale=-2:%1").arg(height);
    // Only the fixed options are split at spaces; the target's path is appended whole, so a space
    // in it does no harm.
    arguments << QProcess::splitCommand(
        QString("-c:v libx264 -preset veryfast -crf 21 -maxrate 12M -bufsize 24M -threads %1 "
                "-c:a aac -b:a 192k -movflags +faststart")
            .arg(threads))
              << TestEnvironment::path("reference.mp4");
    QProcess process;
    const double seconds = secondsOf([&] {
        process.start("ffmpeg", arguments);
        process.waitForFinished(-1);
    });
    const auto memory = QRegularExpression("maxrss=(\\d+)").match(process.readAllStandardError());
    if (process.exitCode() != 0 || !memory.hasMatch())
        qFatal("ffmpeg failed");
    return {seconds, memory.captured(1).toDouble() / 1024};
}

// Medians are divided, not single rounds, so one disturbed round doesn't decide the result:
// medians of 2 s and 2.5 s give 0.8.
void reportRatio(BenchReport &report, const QString &what, const std::vector<double> &ours,
                 const std::vector<double> &theirs, double target, const QString &unit)
{
    report.atMost(what, median(ours) / median(theirs), target, "x",
                  QString("%1 against %2 %3").arg(median(ours), 0, 'g', 3).arg(median(theirs), 0, 'g', 3).arg(unit));
}

void benchConversion(BenchReport &report, const QString &source)
{
    // Overwritten by each job, so after the loop it holds the peak at 720p, the last one, which is
    // the height that the long source is converted to as well.
    double shortPeak = 0;
    for (const auto &[height, target] : {std::pair{0, 1.0}, {720, 0.9}}) {
        std::vector<double> ourTime, theirTime, ourMemory, theirMemory;
        for (int round = 0; round < rounds; ++round) {
            // The two take turns within a round, so that a machine that slows down or warms up
            // affects both.
            const Cost ours = engineCost(source, height);
            const Cost theirs = ffmpegCost(source, height);
            ourTime.push_back(ours.seconds);
            theirTime.push_back(theirs.seconds);
            ourMemory.push_back(ours.megabytes);
            theirMemory.push_back(theirs.megabytes);
        }
        const QString job = height == 0 ? "1080p at its size" : "1080p to 720p";
        reportRatio(report, job + ", live picture on: wall time", ourTime, theirTime, target, "s");
        reportRatio(report, job + ": peak memory", ourMemory, theirMemory, 1.3, "MB");
        shortPeak = median(ourMemory);
    }
    // Looping five more times makes 6 * 20 = 120 s, and copying the streams keeps their encoding
    // the same. Memory that grew with the length of the source would show against the limit of
    // 1.1.
    const QString longSource = generate("-stream_loop 5 -i %1 -c copy long.mp4", {source});
    reportRatio(report, "peak memory of a source six times as long", {engineCost(longSource, 720).megabytes},
                {shortPeak}, 1.1, "MB");
}

void benchPlayback(BenchReport &report, const QString &source)
{
    constexpr int seconds = 10;
    // Kept in a variable because the watermark holds a bare pointer into it, which has to stay
    // valid while the preview runs.
    const QByteArray mark = generate("-f lavfi -i testsrc2 -frames:v 1 mark.png").toUtf8();
    CIInput input = trimmed(inputOf(source), 0, seconds);
    input.crop = {100, 100, 1600, 800};
    input.effect = {10, 20, 15, 30, 0, 0};
    input.watermark = {mark.constData(), 20, 20, 160, 90, 50};

    QFFPreviewWrapper preview;
    QSignalSpy frames(&preview, &QFFPreviewWrapper::gotOutputRender);
    preview.Init(true, previewSize, previewSize, {1920, 1080}, false, 0, &input);
    preview.Play();
    QSignalSpy(&preview, &QFFPreviewWrapper::previewStopped).wait(patience);
    // Ten seconds at 30 frames make 300, so 297 signals would count as 3 dropped. The target
    // allows none.
    report.atMost("preview with crop, colour and watermark: dropped frames",
                  double(seconds * frameRate - frames.size()), 0, "");
}

void benchSeeking(BenchReport &report, const QString &source)
{
    const CIInput input = inputOf(source);
    // A whole ffmpeg process for one frame of the preview's size. With -ss ahead of -i it seeks in
    // the file rather than decoding all that comes before.
    const auto extract = [&](double time) {
        return secondsOf([&] {
            ffmpeg({"-ss", QString::number(time), "-i", source, "-frames:v", "1", "-s", "640x360", "-f", "null", "-"});
        });
    };
    std::vector<double> ourFirst, theirFirst, ourSeek, theirSeek;
    for (int round = 0; round < rounds; ++round) {
        const int target = 3 + 3 * round;
        QFFPreviewWrapper preview;
        QSignalSpy frames(&preview, &QFFPreviewWrapper::gotOutputRender);
        ourFirst.push_back(secondsOf([&] {
            preview.Init(false, {}, previewSize, {1920, 1080}, false, 0, &input);
            preview.PauseAfterPlay();
            frames.wait(patience);
        }));
        // The spy's wait needs a new signal, so the first frame, already recorded, doesn't end
        // this one.
        ourSeek.push_back(secondsOf([&] {
            preview.SeekPos(target);
            frames.wait(patience);
        }));
        theirFirst.push_back(extract(0));
        theirSeek.push_back(extract(target));
    }
    reportRatio(report, "preview: time to the first frame", ourFirst, theirFirst, 1, "s");
    reportRatio(report, "preview: time to the frame after a seek", ourSeek, theirSeek, 1, "s");
}

} // namespace

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    // The program's name and two arguments: this is the child that engineCost started, and it must
    // do its one conversion without running the benches.
    if (const QStringList arguments = QCoreApplication::arguments(); arguments.size() == 3)
        return convertAndReportMemory(arguments[1], arguments[2].toInt());

    BenchReport report("Engine, against the ffmpeg program on 20 s of 1080p30 H.264");
    const QString source = makeClip(
        "source.mp4",
        {.seconds = clipSeconds, .size = {1920, 1080}, .frameRate = frameRate, .options = {"-preset", "veryfast"}});
    benchPlayback(report, source);
    benchSeeking(report, source);
    benchConversion(report, source);
    return report.exitCode();
}
