#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>

#include <optional>

/// Makes and inspects media with the ffmpeg and ffprobe programs, independently of our engine.
namespace TestMedia {

/// Runs a program and gives its output. A failure gives nothing, and a warning.
std::optional<QByteArray> run(const QString &program, const QStringList &arguments);
bool ffmpeg(const QStringList &arguments);

/// A picture for Clip whose frames show their own number; see frameNumber().
inline constexpr char numberedPicture[] = "numbered";

struct Clip
{
    double seconds = 2;
    QSize size{320, 240};
    double frameRate = 25;
    /// A lavfi source such as "color=c=red", numberedPicture, or empty for no video.
    QString picture = "testsrc2";
    /// A lavfi source, or empty for no sound.
    QString sound = "sine=f=440";
    int sampleRate = 48000;
    int channels = 2;
    /// Further output options of ffmpeg. The codecs are the defaults of the name's container.
    QStringList options = {};
};

/// Writes the clip, a relative name into the test environment's folder, and gives its path.
QString makeClip(const QString &name, const Clip &clip = {});

/// What ffprobe says of a file and of its first video and audio stream.
struct Facts
{
    QString format;
    double duration = 0;
    QString videoCodec;
    QSize size;
    double frameRate = 0;
    QString audioCodec;
    int sampleRate = 0;
    int channels = 0;
};

Facts inspect(const QString &path);
/// Every frame as it is stored, scaled when a size is given.
QList<QImage> frames(const QString &path, QSize size = {});
QImage frameAt(const QString &path, double seconds);
/// The first audio stream, mixed down to one channel.
QList<float> samples(const QString &path, int sampleRate = 48000);

int frameNumber(const QImage &frame);
/// Of the whole picture when no area is given.
QColor meanColor(const QImage &picture, QRect area = {});
bool isNear(const QColor &a, const QColor &b, int tolerance = 24);
/// The root mean square.
double loudness(const QList<float> &samples);

} // namespace TestMedia
