/*
 * Builds a small DVD and a small Blu-ray folder whose pictures and sound tell which part of the
 * film they come from, and measures the beeps in a media file. Each frame shows its number as a
 * bar pattern, and the two audio tracks beep once a second at different pitches. dvd() and
 * bluRay() make their disc on the first call and then return the same folder, so a test that
 * changes a disc should take a copyOf() first. A step that fails ends the whole run.
 */
#include "support/testdiscs.h"

#include "support/testenvironment.h"
#include "support/testmedia.h"

#include <QDir>
#include <QPainter>
#include <QProcess>

#include <filesystem>

namespace TestDiscs {
namespace {

constexpr int sampleRate = 48000;
constexpr float beepThreshold = 0.15F;

void require(bool done, const QString &what)
{
    if (!done)
        qFatal("Could not make %s", qPrintable(what));
}

// A stretch of the film by its frame numbers: {60, 50} holds frames 60 to 109.
struct Scene
{
    int firstFrame;
    int frames;
    bool ntsc = false;
};

/// The options say how to encode and store it.
void film(const QString &path, const Scene &scene, const QString &options)
{
    const QString rate = scene.ntsc ? "30000/1001" : "25";
    const double frameSeconds = scene.ntsc ? 1.001 / 30 : 1.0 / 25;
    // Column X of the ten shows bit X of the frame number, white for 1: frame 5 lights columns 0
    // and 2. Ten bits reach up to 1023. Scaling by nearest neighbour keeps the bars hard-edged.
    QString graph = QString("color=s=10x2:r=%1,format=gray,geq=lum='255*mod(floor((N+%2)/pow(2,X)),2)',"
                            "scale=352x%3:flags=neighbor,trim=end_frame=%4,setdar=4/3,format=yuv420p")
                        .arg(rate)
                        .arg(scene.firstFrame)
                        .arg(scene.ntsc ? 240 : 288)
                        .arg(scene.frames);
    // A beep fills the first 0.2 s of each second of the film, not of the clip: a clip from frame
    // 60 at 25 fps starts at 2.4 s, so its first beep comes after 0.6 s.
    for (const int pitch : {englishPitch, frenchPitch}) {
        graph += QString(";aevalsrc='0.5*sin(2*PI*%1*t)*lt(mod(t+%2,1),0.2)':s=%3:c=stereo:d=%4")
                     .arg(pitch)
                     .arg(scene.firstFrame * frameSeconds)
                     .arg(sampleRate)
                     .arg(scene.frames * frameSeconds);
    }
    // The streams of a graph come before all others, in their order.
    require(TestMedia::ffmpeg(QStringList{"-filter_complex", graph} + options.split(u' ') << "file:" + path), path);
}

void runTool(const QString &folder, const QString &program, const QStringList &arguments, const QString &input = {},
             const QString &output = {})
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VIDEO_FORMAT", "PAL");
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(folder);
    if (!input.isEmpty()) {
        tool.setStandardInputFile(folder + u'/' + input);
        tool.setStandardOutputFile(folder + u'/' + output);
    }
    tool.start(program, arguments);
    require(tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
            "a disc with " + program + ": " + tool.readAllStandardError());
}

QString makeDvd()
{
    const QString work = TestEnvironment::newFolder();
    // film() splits this at each space, so a doubled space would pass an empty argument.
    const QString options =
        "-c:v mpeg2video -g 12 -bf 2 -q:v 4 -sc_threshold 1000000000 -bufsize 1835008 -maxrate 9000k "
        "-c:a ac3 -b:a 96k -muxrate 10080000 -packetsize 2048 -f dvd";
    // The clips a, b and c join into one title of 200 consecutive frames, or 8 s, while d jumps to
    // frame 500 for a second title. The NTSC clip e gets its own title set and lasts 24.024 s.
    film(work + "/a.mpg", {0, 60}, options);
    film(work + "/b.mpg", {60, 50}, options);
    film(work + "/plain.mpg", {110, 90}, options);
    film(work + "/d.mpg", {500, 50}, options);
    film(work + "/e.mpg", {0, 720, true}, options);

    QImage subtitle(720, 576, QImage::Format_ARGB32);
    subtitle.fill(Qt::transparent);
    QPainter(&subtitle).fillRect(0, 500, 720, 72, Qt::red);
    require(subtitle.save(work + "/subtitle.png"), "the subtitle");
    // Times count from the start of this clip, which begins at 4.4 s (frame 110), so the subtitle
    // shows from 6.0 to 7.0 s of the title.
    writeFile(work + "/subtitle.xml", R"(<subpictures><stream>
        <spu start="00:00:01.60" end="00:00:02.60" image="subtitle.png"/></stream></subpictures>)");
    runTool(work, "spumux", {"subtitle.xml"}, "plain.mpg", "c.mpg");

    writeFile(work + "/disc.xml", R"(<dvdauthor dest="TRIP"><vmgm/>
        <titleset><titles><audio lang="en"/><audio lang="fr"/><subpicture lang="de"/>
            <pgc><vob file="a.mpg" chapters="0"/><vob file="b.mpg" chapters="0"/><vob file="c.mpg" chapters="0"/></pgc>
            <pgc><vob file="d.mpg"/></pgc></titles></titleset>
        <titleset><titles><video format="ntsc"/><audio lang="en"/><audio lang="fr"/>
            <pgc><vob file="e.mpg" chapters="0,0:12"/></pgc></titles></titleset></dvdauthor>)");
    runTool(work, "dvdauthor", {"-x", "disc.xml"});
    return work + "/TRIP";
}

// The tables of a Blu-ray. Numbers are big-endian, and times count 45,000 to the second.

constexpr int videoPid = 0x1011;
constexpr int firstAudioPid = 0x1100;
constexpr int packetSize = 192;
constexpr int frameTime = 45'000 / 25;

// Most significant byte first; higher bits that do not fit are dropped. number(258, 2) gives the
// bytes 1 and 2.
QByteArray number(quint64 value, int bytes)
{
    QByteArray text;
    while (bytes-- > 0)
        text.append(char(value >> 8 * bytes));
    return text;
}

QByteArray zeros(int count)
{
    return {count, '\0'};
}

QByteArray sized(int lengthBytes, const QByteArray &body)
{
    return number(body.size(), lengthBytes) + body;
}

/// The header holds the address of every section but the first.
QByteArray tableFile(const QByteArray &signature, const QList<QByteArray> &sections)
{
    constexpr int headerSize = 40;
    QByteArray header = signature;
    QByteArray body;
    for (const QByteArray &section : sections) {
        // Even an empty section adds its 4 length bytes, so only the first one finds the body
        // empty. After a first section of 34 bytes, the second address is 40 + 38 = 78.
        if (!body.isEmpty())
            header += number(headerSize + body.size(), 4);
        body += sized(4, section);
    }
    return header.leftJustified(headerSize, '\0') + body;
}

/// By PID: H.264 at 25 frames a second, and stereo AC-3 at 48 kHz.
QList<std::pair<int, QByteArray>> streamAttributes()
{
    // The literals are split because a hex escape takes in all hex digits that follow: the e of
    // "eng" or the f of "fra" would become part of it.
    return {{videoPid, QByteArray("\x1B\x73\x20") + zeros(2)},
            {firstAudioPid, QByteArray("\x81\x31") + "eng"},
            {firstAudioPid + 1, QByteArray("\x81\x31") + "fra"}};
}

struct Clip
{
    QByteArray name;
    int firstFrame;
    int startTime;

    // With firstFrame 80, frame 110 lies 30 * 1800 = 54,000 ticks after startTime, or 1.2 s.
    int timeOf(int frame) const { return startTime + (frame - firstFrame) * frameTime; }
};

struct KeyFrame
{
    quint64 pts; ///< At 90 kHz.
    quint64 packet;
};

QList<KeyFrame> keyFramesOf(const QString &path)
{
    const auto report = TestMedia::run("ffprobe", {"-v", "error", "-select_streams", "v", "-of", "csv=p=0",
                                                   "-show_entries", "packet=pts,pos,flags", "file:" + path});
    QList<KeyFrame> keys;
    for (const QByteArray &line : report.value_or(QByteArray()).split('\n')) {
        // For a line that is too short, such as the empty last one, value() gives an empty field,
        // so the others are not read. The first key frame counts as packet 0, to take in the
        // packets before it.
        if (const QByteArrayList fields = line.split(','); fields.value(2).startsWith('K'))
            keys.append({fields[0].toULongLong(), keys.isEmpty() ? 0 : fields[1].toULongLong() / packetSize});
    }
    require(!keys.isEmpty(), path);
    return keys;
}

/// One coarse and one fine entry for each key frame.
QByteArray entryPointMap(const QList<KeyFrame> &keys)
{
    QByteArray coarse;
    QByteArray fine;
    for (const KeyFrame &key : keys) {
        // The coarse entry holds the PTS bits from 19 up and the index of its fine entry, so it
        // has to be built before fine grows. The fine entry holds PTS bits 9 to 19 and the low 17
        // bits of the packet. A PTS of 900,000 gives 1 and 1757.
        coarse += number(quint64(fine.size() / 4) << 14 | key.pts >> 19, 4) + number(key.packet, 4);
        fine += number(1 << 28 | (key.pts >> 9 & 0x7FF) << 17 | (key.packet & 0x1FFFF), 4);
    }
    const quint64 count = keys.size();
    // The 14 is the distance to the map, counted from behind the first two bytes. The fine table
    // follows its own 4-byte address and the 8-byte coarse entries: 3 keys give 4 + 24 = 28.
    return number(1, 2) + number(1, 2) + number(videoPid, 2) + number(quint64(1) << 34 | count << 18 | count, 6)
           + number(14, 4) + number(4 + coarse.size(), 4) + coarse + fine;
}

Clip makeClip(const QString &root, const QByteArray &name, const Scene &scene, int timestampOffset)
{
    const QString path = root + "/BDMV/STREAM/" + name + ".m2ts";
    film(path, scene,
         "-c:v libx264 -preset veryfast -g 25 -sc_threshold 0 -c:a ac3 -b:a 96k -f mpegts -mpegts_m2ts_mode 1 "
         "-output_ts_offset "
             + QString::number(timestampOffset));
    const QList<KeyFrame> keys = keyFramesOf(path);
    // The start is read from the finished file, as the muxer can add a delay to the offset.
    // Halving turns 90 kHz into 45 kHz.
    Clip clip{name, scene.firstFrame, int(keys.first().pts / 2)};

    const QByteArray info = zeros(2) + number(0x0101, 2) + zeros(4) + number(6'000'000, 4)
                            + number(QFileInfo(path).size() / packetSize, 4) + zeros(128)
                            + sized(2, QByteArray("\x80") + "HDMV" + zeros(25));
    const QByteArray sequence = number(1, 2) + zeros(4) + number(0x0100, 2) + number(videoPid, 2) + zeros(4)
                                + number(clip.startTime, 4) + number(clip.timeOf(scene.firstFrame + scene.frames), 4);
    QByteArray program = number(1, 2) + zeros(4) + number(0x0100, 2) + number(streamAttributes().size(), 1) + zeros(1);
    for (const auto &[pid, attributes] : streamAttributes())
        program += number(pid, 2) + sized(1, attributes + zeros(16));
    writeFile(root + "/BDMV/CLIPINF/" + name + ".clpi",
              tableFile("HDMV0200", {info, sequence, program, entryPointMap(keys), {}}));
    return clip;
}

struct PlayItem
{
    Clip clip;
    int firstFrame;
    int endFrame;
};

void writePlaylist(const QString &root, const QString &name, const QList<PlayItem> &items)
{
    // One video and two audio streams: these counts must match streamAttributes().
    QByteArray streams = zeros(2) + number(1, 1) + number(2, 1) + zeros(10);
    for (const auto &[pid, attributes] : streamAttributes())
        streams += sized(1, number(1, 1) + number(pid, 2) + zeros(6)) + sized(1, attributes);

    QByteArray list = zeros(2) + number(items.size(), 2) + zeros(2);
    for (const PlayItem &item : items) {
        list +=
            sized(2, item.clip.name + "M2TS" + number(1, 2) + zeros(1) + number(item.clip.timeOf(item.firstFrame), 4)
                         + number(item.clip.timeOf(item.endFrame), 4) + zeros(12) + sized(2, streams));
    }
    // The only mark sits at the start of the first item, so items must not be empty.
    const QByteArray marks = number(1, 2) + number(1, 2) + zeros(2)
                             + number(items[0].clip.timeOf(items[0].firstFrame), 4) + number(0xFFFF, 2) + zeros(4);
    writeFile(root + "/BDMV/PLAYLIST/" + name + ".mpls",
              tableFile("MPLS0200", {number(1, 2) + zeros(12), list, marks}));
}

QString makeBluRay()
{
    QString root = TestEnvironment::newFolder() + "/FILM";
    for (const char *folder : {"STREAM", "CLIPINF", "PLAYLIST"})
        QDir().mkpath(root + "/BDMV/" + folder);
    // The clocks of the clips start near 600 s and 10 s, so timestamps jump back between them and
    // do not give the position in the film.
    const Clip first = makeClip(root, "00001", {0, 80}, 600);
    const Clip second = makeClip(root, "00002", {80, 300}, 10);
    // The whole film of 380 frames, or 15.2 s; then the first clip alone; then two separate 2 s
    // pieces of the second clip.
    writePlaylist(root, "00800", {{first, 0, 80}, {second, 80, 380}});
    writePlaylist(root, "00003", {{first, 0, 80}});
    writePlaylist(root, "00005", {{second, 110, 160}, {second, 310, 360}});

    const QByteArray movieObject = number(1 << 30, 4) + zeros(8);
    const QByteArray firstPlayMenuAndTitle = movieObject + movieObject + number(1, 2) + movieObject;
    writeFile(root + "/BDMV/index.bdmv", tableFile("INDX0200", {zeros(34), firstPlayMenuAndTitle}));
    return root;
}

} // namespace

QString dvd()
{
    static const QString root = makeDvd();
    return root;
}

QString bluRay()
{
    static const QString root = makeBluRay();
    return root;
}

QString copyOf(const QString &root)
{
    QString copy = TestEnvironment::newFolder() + u'/' + QFileInfo(root).fileName();
    std::filesystem::copy(root.toStdString(), copy.toStdString(), std::filesystem::copy_options::recursive);
    return copy;
}

QList<double> beepTimes(const QString &path)
{
    constexpr int shortestPause = sampleRate / 4;
    const QList<float> samples = TestMedia::samples(path, sampleRate);
    QList<double> times;
    qsizetype lastLoud = -shortestPause;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        // Every loud sample moves lastLoud, but a beep starts only at one that comes at least
        // 12,000 samples (0.25 s) after the last. The negative start value lets a beep at sample 0
        // count.
        if (std::abs(samples[i]) > beepThreshold && i - std::exchange(lastLoud, i) >= shortestPause)
            times.append(double(i) / sampleRate);
    }
    return times;
}

double beepPitch(const QString &path)
{
    constexpr int longestPeriod = sampleRate / 100;
    const QList<float> samples = TestMedia::samples(path, sampleRate);
    qsizetype periods = 0;
    qsizetype length = 0;
    qsizetype lastRise = -longestPeriod;
    for (qsizetype i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] > beepThreshold || samples[i] <= beepThreshold)
            continue;
        // Rises 480 samples or more apart are pauses between beeps, not periods, which limits this
        // to pitches above 100 Hz. Five periods in 600 samples give 5 * 48,000 / 600 = 400 Hz.
        if (const qsizetype period = i - std::exchange(lastRise, i); period < longestPeriod) {
            ++periods;
            length += period;
        }
    }
    return length > 0 ? double(periods) * sampleRate / double(length) : 0;
}

} // namespace TestDiscs
