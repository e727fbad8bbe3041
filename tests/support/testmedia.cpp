/*
 * Builds test clips from lavfi sources with ffmpeg and reads files back with ffmpeg and ffprobe,
 * one child process for each call of run(). That call blocks until the process ends, and the
 * readers take their data from its standard output. A clip of the numbered picture carries its
 * frame count in black and white columns, which frameNumber() can still read after a conversion. A
 * reader whose process fails gives empty or default values, whereas makeClip() ends the program.
 */
#include "support/testmedia.h"

#include "support/testenvironment.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <cmath>
#include <cstring>

namespace TestMedia {
namespace {

/// A numbered frame has one black or white column for each bit, the lowest on the left.
constexpr int numberBits = 10;

QString pictureSource(const Clip &clip)
{
    const QString size = QString("%1x%2").arg(clip.size.width()).arg(clip.size.height());
    const QString rate = QString::number(clip.frameRate, 'g', 10);
    if (clip.picture == numberedPicture) {
        // The number is drawn one pixel to a column, then enlarged without smoothing to keep the
        // edges sharp. Column X holds bit X of frame N: 50 is 2 + 16 + 32, so the columns 1, 4 and
        // 5 are white. Ten bits count to 1023, then start again at 0.
        return QString("color=s=%1x2:r=%2,format=gray,geq=lum='255*mod(floor(N/pow(2,X)),2)',scale=%3:flags=neighbor,"
                       "setsar=1")
            .arg(QString::number(numberBits), rate, size);
    }
    // "testsrc2" becomes "testsrc2=s=320x240:r=25", while "color=c=red" already has an option and
    // goes on with a colon.
    return clip.picture + (clip.picture.contains(u'=') ? u':' : u'=') + "s=" + size + ":r=" + rate;
}

QByteArray decode(const QStringList &arguments)
{
    return run("ffmpeg", QStringList{"-nostdin", "-v", "error"} + arguments + QStringList{"-"}).value_or(QByteArray());
}

double ratio(const QString &text)
{
    // A rate comes as a fraction: "30000/1001" gives 29.97. Both "0/0" and a text without a slash
    // give 0.
    const double denominator = text.section(u'/', 1).toDouble();
    return denominator > 0 ? text.section(u'/', 0, 0).toDouble() / denominator : 0;
}

} // namespace

std::optional<QByteArray> run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return process.readAllStandardOutput();
    qWarning().noquote() << program << arguments.join(u' ') << "failed:" << process.readAllStandardError();
    return {};
}

bool ffmpeg(const QStringList &arguments)
{
    return run("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y"} + arguments).has_value();
}

QString makeClip(const QString &name, const Clip &clip)
{
    QString path = QDir::isAbsolutePath(name) ? name : TestEnvironment::path(name);
    QDir().mkpath(QFileInfo(path).path());

    QStringList arguments;
    if (!clip.picture.isEmpty())
        arguments << "-f"
                  << "lavfi"
                  << "-i" << pictureSource(clip);
    if (!clip.sound.isEmpty()) {
        arguments << "-f"
                  << "lavfi"
                  << "-i" << clip.sound;
        arguments << "-ar" << QString::number(clip.sampleRate) << "-ac" << QString::number(clip.channels);
    }
    // A lavfi source may have no end of its own, so -t sets the length. The clip's options follow
    // these and so win over them.
    arguments << "-t" << QString::number(clip.seconds) << "-pix_fmt"
              << "yuv420p"
              << "-preset"
              << "ultrafast";
    // The prefix keeps ffmpeg from taking a colon in the path for the end of a protocol name.
    if (!ffmpeg(arguments << clip.options << "file:" + path))
        qFatal("Could not make %s", qPrintable(path));
    return path;
}

Facts inspect(const QString &path)
{
    const QJsonDocument report = QJsonDocument::fromJson(
        run("ffprobe", {"-v", "error", "-of", "json", "-show_format", "-show_streams", "file:" + path})
            .value_or(QByteArray()));
    Facts facts;
    facts.format = report["format"]["format_name"].toString();
    facts.duration = report["format"]["duration"].toString().toDouble();
    for (const QJsonValue stream : report["streams"].toArray()) {
        if (stream["codec_type"] == "video" && facts.videoCodec.isEmpty()) {
            facts.videoCodec = stream["codec_name"].toString();
            facts.size = QSize(stream["width"].toInt(), stream["height"].toInt());
            facts.frameRate = ratio(stream["r_frame_rate"].toString());
        } else if (stream["codec_type"] == "audio" && facts.audioCodec.isEmpty()) {
            facts.audioCodec = stream["codec_name"].toString();
            facts.sampleRate = stream["sample_rate"].toString().toInt();
            facts.channels = stream["channels"].toInt();
        }
    }
    return facts;
}

QList<QImage> frames(const QString &path, QSize size)
{
    if (!size.isValid())
        size = inspect(path).size;
    // A file without video leaves the size invalid. An empty size must stop here, since frames of
    // 0 bytes would keep the loop below from ending.
    if (size.isEmpty())
        return {};
    // With passthrough, ffmpeg neither repeats nor drops frames to even out the rate.
    const QByteArray pixels =
        decode({"-i", "file:" + path, "-map", "0:v:0", "-fps_mode", "passthrough", "-s",
                QString("%1x%2").arg(size.width()).arg(size.height()), "-pix_fmt", "bgra", "-f", "rawvideo"});
    QList<QImage> pictures;
    const qsizetype frameBytes = qsizetype(4) * size.width() * size.height();
    for (qsizetype offset = 0; offset + frameBytes <= pixels.size(); offset += frameBytes) {
        pictures.append(QImage(size, QImage::Format_RGB32));
        // Four bytes a pixel leave no padding at the end of a line, so one copy fills the picture.
        std::memcpy(pictures.last().bits(), pixels.constData() + offset, frameBytes);
    }
    return pictures;
}

QImage frameAt(const QString &path, double seconds)
{
    // Placed after the input, -ss decodes up to the time and discards what comes before it. Past
    // the end there is no output, and the image is null.
    return QImage::fromData(decode({"-i", "file:" + path, "-ss", QString::number(seconds), "-frames:v", "1", "-c:v",
                                    "bmp", "-pix_fmt", "bgr24", "-f", "image2pipe"}));
}

QList<float> samples(const QString &path, int sampleRate)
{
    const QByteArray bytes =
        decode({"-i", "file:" + path, "-map", "0:a:0", "-ac", "1", "-ar", QString::number(sampleRate), "-f", "f32le"});
    QList<float> values(bytes.size() / qsizetype(sizeof(float)));
    if (!values.isEmpty())
        std::memcpy(values.data(), bytes.constData(), values.size() * sizeof(float));
    return values;
}

int frameNumber(const QImage &frame)
{
    int number = 0;
    for (int bit = 0; bit < numberBits; ++bit) {
        // Reads the middle of each column, away from edges that compression blurs: in a picture
        // 160 wide, bit 0 is read at x = 8 and bit 5 at x = 88.
        if (qGray(frame.pixel((2 * bit + 1) * frame.width() / (2 * numberBits), frame.height() / 2)) > 127)
            number |= 1 << bit;
    }
    return number;
}

QColor meanColor(const QImage &picture, QRect area)
{
    const QImage part = area.isValid() ? picture.copy(area) : picture;
    // The invalid colour given for a null picture never passes isNear().
    return part.isNull() ? QColor()
                         : part.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
}

bool isNear(const QColor &a, const QColor &b, int tolerance)
{
    return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) <= tolerance
           && std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance;
}

double loudness(const QList<float> &samples)
{
    double sum = 0;
    for (const float sample : samples)
        sum += double(sample) * sample;
    return samples.isEmpty() ? 0 : std::sqrt(sum / double(samples.size()));
}

} // namespace TestMedia
