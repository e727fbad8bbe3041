// Sound alone: the engine against the ffmpeg program on an album, whole and as the tracks of its sheet.

#include "benchreport.h"
#include "enginesupport.h"
#include "mediabridge/qffconverterwrapper.h"

#include <QFile>
#include <QSignalSpy>

namespace {

constexpr int threads = 8;
constexpr int rounds = 5;
constexpr int albumSeconds = 30 * 60;
constexpr int sampleRate = 44100;
constexpr int bitRate = 192'000;
/// The sheet cuts the album into tracks of this length. A few of them are converted one after
/// another, as a run over the sheet's rows does.
constexpr int trackSeconds = 5 * 60;
constexpr int firstTrack = 2;
constexpr int trackCount = 3;

/// CD sound with some life in it: a different pink noise on each side, over a tone in the middle.
QString makeAlbum()
{
    return generate(QString("-f lavfi -i anoisesrc=c=pink:a=0.3:r=%1:d=%2:seed=1 "
                            "-f lavfi -i anoisesrc=c=pink:a=0.3:r=%1:d=%2:seed=2 "
                            "-f lavfi -i sine=f=220:b=4:r=%1:d=%2 -filter_complex "
                            "[0][1]join=inputs=2:channel_layout=stereo[n];[2]pan=stereo|c0=c0|c1=c0[s];"
                            "[n][s]amix=inputs=2,aformat=s16 album.flac")
                        .arg(sampleRate)
                        .arg(albumSeconds));
}

/// The number of a track, or nothing for the whole album.
using Piece = std::optional<int>;

/// A row of the sheet is a range of the album's file, made as the list makes it.
CIInput inputOf(const QString &album, Piece piece)
{
    CIInput input = inputOf(album);
    if (piece) {
        AVFileMediaInfo info = input.mediaInfo;
        info.duration = trackSeconds;
        initInput(input, album, info);
        input.trimOffset = *piece * trackSeconds;
    }
    return input;
}

double ourSeconds(const QString &album, const std::vector<Piece> &pieces)
{
    COOutput output = soundOutput("mp3", "libmp3lame");
    output.audioBitRate = bitRate;
    return secondsOf([&] {
        for (const Piece piece : pieces) {
            QFFConverterWrapper converter;
            QSignalSpy stopped(&converter, &QFFConverterWrapper::convertStopped);
            const CIInput input = inputOf(album, piece);
            converter.Init({}, false, {}, threads);
            converter.AddTask(&output, &input);
            converter.Start();
            if (!stopped.wait(patience) || stopped.first().first().toBool())
                qFatal("The engine failed");
            QFile::remove(targetOf(output));
        }
    });
}

double theirSeconds(const QString &album, const std::vector<Piece> &pieces)
{
    const QString reference = TestEnvironment::path("reference.mp3");
    return secondsOf([&] {
        for (const Piece piece : pieces) {
            QStringList arguments;
            if (piece)
                arguments << "-ss" << QString::number(*piece * trackSeconds) << "-t" << QString::number(trackSeconds);
            arguments += {"-i", album, "-c:a", "libmp3lame", "-b:a", QString::number(bitRate), reference};
            if (!TestMedia::ffmpeg(arguments))
                qFatal("ffmpeg failed");
        }
    });
}

void benchJob(BenchReport &report, const QString &what, const QString &album, const std::vector<Piece> &pieces)
{
    std::vector<double> ours, theirs;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(ourSeconds(album, pieces));
        theirs.push_back(theirSeconds(album, pieces));
    }
    report.atMost(what, median(ours) / median(theirs), 1, "x",
                  QString("%1 against %2 s").arg(median(ours), 0, 'g', 3).arg(median(theirs), 0, 'g', 3));
}

} // namespace

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    BenchReport report("Sound alone, against the ffmpeg program on 30 minutes of stereo FLAC to MP3 at 192 kbit/s");
    const QString album = makeAlbum();
    benchJob(report, "the whole album: wall time", album, {Piece()});
    std::vector<Piece> tracks;
    for (int number = firstTrack; number < firstTrack + trackCount; ++number)
        tracks.emplace_back(number);
    benchJob(report, QString("%1 of its tracks, one after another: wall time").arg(trackCount), album, tracks);
    return report.exitCode();
}
