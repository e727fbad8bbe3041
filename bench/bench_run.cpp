// Many short clips through the real window, against a shell loop over the ffmpeg program.

#include "app/appdriver.h"
#include "benchreport.h"
#include "support/testenvironment.h"
#include "support/testmedia.h"

#include <QFile>

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    constexpr int clips = 200;

    const QString clip = TestMedia::makeClip(
        "clip.mp4", {.seconds = 2, .size = {640, 360}, .frameRate = 30, .options = {"-preset", "veryfast"}});
    const QString sources = TestEnvironment::newFolder();
    // Real copies under names of their own, 0.mp4 to 199.mp4, so that the targets don't collide.
    for (int i = 0; i < clips; ++i)
        QFile::copy(clip, QString("%1/%2.mp4").arg(sources).arg(i));

    // Started and loaded before the clock runs: only the conversion is timed.
    AppDriver app;
    app.drop({sources});
    const double ours = secondsOf([&app] { app.click("btnConvert"); });
    // Counted as soon as the click returns, so the click has to last for the whole run. A clip
    // left out would flatter the time.
    if (filesIn(app.destination).size() != clips)
        qFatal("Not every clip was converted");

    const QString loop = R"(for clip in "$1"/*; do
        ffmpeg -nostdin -v error -i "$clip" -c:v libx264 -preset veryfast -crf 21 -maxrate 12M -bufsize 24M \
            -threads 8 -c:a aac -b:a 192k -movflags +faststart "$2/${clip##*/}" || exit
    done)";
    const double theirs = secondsOf([&] {
        if (!TestMedia::run("sh", {"-c", loop, "sh", sources, TestEnvironment::newFolder()}))
            qFatal("ffmpeg failed");
    });

    BenchReport report("A run of 200 two-second 360p clips, live picture on");
    report.atMost("wall time, against a shell loop over ffmpeg", ours / theirs, 0.6, "x",
                  QString::asprintf("%.1f s against %.1f s", ours, theirs));
    return report.exitCode();
}
