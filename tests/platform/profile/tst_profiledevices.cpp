// Every output meets the limits of what its profile names, as players that are not built on FFmpeg read them:
// mediainfo for the profile, level and tier, GStreamer (its own parsers and libmpeg2) for the frames and the stereo
// layout, dvdauthor for the DVD profiles. The limits are the standards' tables, written out here.

#include "mediabridge/qffconverterwrapper.h"
#include "mediabridge/qffpreviewwrapper.h"
#include "support/profileconversion.h"
#include "support/shippedprofiles.h"
#include "support/testmain.h"
#include "support/testmedia.h"

#include <QSignalSpy>

namespace {

/// A 1080p source at 25 fps, as the H.265 profiles that keep its size were signalled High tier from, and a faster
/// one, as the older players do not show.
constexpr QSize sourceSize(1920, 1080);
constexpr int sourceFrameRate = 25;
constexpr QSize fastSourceSize(1280, 720);
constexpr int fastFrameRate = 50;
constexpr double sourceSeconds = 1;

/// H.265's levels with their Main-tier limits: luma samples in a picture and in a second, and kbit/s of the
/// bit rate and the buffer.
struct HevcLevel
{
    QString name;
    qint64 lumaPicture;
    qint64 lumaPerSecond;
    int kilobits;
};
const QList<HevcLevel> hevcLevels{
    {"1", 36864, 552960, 128},
    {"2", 122880, 3686400, 1500},
    {"2.1", 245760, 7372800, 3000},
    {"3", 552960, 16588800, 6000},
    {"3.1", 983040, 33177600, 10000},
    {"4", 2228224, 66846720, 12000},
    {"4.1", 2228224, 133693440, 20000},
    {"5", 8912896, 267386880, 25000},
    {"5.1", 8912896, 534773760, 40000},
    {"5.2", 8912896, 1069547520, 60000},
    {"6", 35651584, 1069547520, 60000},
    {"6.1", 35651584, 2139095040, 120000},
    {"6.2", 35651584, 4278190080, 240000},
};

/// MPEG-4 Part 2's Simple profile: macroblocks in a picture and in a second, and kbit/s.
struct Mpeg4Level
{
    QString name;
    int macroblocks;
    int perSecond;
    int kilobits;
};
const QList<Mpeg4Level> simpleLevels{
    {"1", 99, 1485, 64},       {"2", 396, 5940, 128},    {"3", 396, 11880, 384},
    {"4a", 1200, 36000, 4000}, {"5", 1620, 40500, 8000}, {"6", 3600, 108000, 12000},
};

/// The Advanced Simple profile, which B-frames call for.
const QList<Mpeg4Level> advancedSimpleLevels{
    {"0", 99, 2970, 128},     {"2", 396, 5940, 384},   {"3", 396, 11880, 768},
    {"3b", 396, 11880, 1500}, {"4", 792, 23760, 3000}, {"5", 1620, 48600, 8000},
};

/// What the device or disc that a profile names takes, beyond its codec's level.
struct DeviceLimit
{
    QSize largest;
    QString highestLevel; ///< Of the profile's codec.
    double muxMegabits = 0;
    double frameRate = 0;
};
const QHash<QString, DeviceLimit> deviceLimits{
    {"AVI (MPEG-4)", {{720, 576}, "5", 0, 30}},        // older DVD players with MPEG-4 and TV sets
    {"3GP", {{352, 288}, "4a"}},                       // CIF, as the profile says
    {"Phone (Full HD, H.265)", {{1920, 1080}, "4.1"}}, // the phones' decoders
    {"TV (4K)", {{3840, 2160}, "5.1"}},                // Ultra HD sets
    {"MP4 4K Ultra HD (H.265)", {{3840, 2160}, "5.1"}},
    {"DVD (PAL)", {{720, 576}, {}, 10.08}}, // the DVD-Video mux rate
    {"DVD (NTSC)", {{720, 480}, {}, 10.08}},
};

QString lowestHevcLevel(QSize size, double frameRate, int kilobits)
{
    const qint64 luma = qint64(size.width()) * size.height();
    for (const HevcLevel &level : hevcLevels) {
        if (luma <= level.lumaPicture && luma * frameRate <= level.lumaPerSecond && kilobits <= level.kilobits)
            return level.name;
    }
    return {};
}

/// Or the highest, where none holds the stream: it comes nearest.
QString lowestMpeg4Level(const QList<Mpeg4Level> &levels, QSize size, double frameRate, int kilobits)
{
    const int macroblocks = ((size.width() + 15) / 16) * ((size.height() + 15) / 16);
    for (const Mpeg4Level &level : levels) {
        if (macroblocks <= level.macroblocks && macroblocks * frameRate <= level.perSecond
            && kilobits <= level.kilobits)
            return level.name;
    }
    return levels.last().name;
}

/// Levels are compared by their place in their codec's table.
bool isAtMost(const QString &codec, const QString &level, const QString &highest)
{
    QStringList order;
    if (codec == "libx265")
        std::ranges::transform(hevcLevels, std::back_inserter(order), &HevcLevel::name);
    else
        std::ranges::transform(simpleLevels, std::back_inserter(order), &Mpeg4Level::name);
    return order.contains(level) && order.indexOf(level) <= order.indexOf(highest);
}

struct MediaFacts
{
    QString profile;
    QString level;
    QString tier;
    QSize size;
    double frameRate = 0;
    qint64 videoPeak = 0; ///< The bit rate that the video stream declares as its ceiling.
    QString layout;       ///< Of the two eyes, as mediainfo reads it from the container.
    QString caps;         ///< GStreamer's, of every stream its parsers give.
};

MediaFacts mediaFacts(const QString &path)
{
    const QString info = QString::fromUtf8(
        TestMedia::run(
            "mediainfo",
            {"--Inform=Video;%Format_Profile%|%Width%|%Height%|%FrameRate%|%BitRate_Maximum%|%MultiView_Layout%", path})
            .value_or(QByteArray()));
    const QStringList fields = info.trimmed().split('|');
    MediaFacts facts;
    // "Main@L4@Main" for H.265, "Simple@L4a" for MPEG-4.
    const QStringList profile = fields.value(0).split('@');
    facts.profile = profile.value(0);
    facts.level = profile.value(1).mid(1);
    facts.tier = profile.value(2);
    facts.size = {fields.value(1).toInt(), fields.value(2).toInt()};
    facts.frameRate = fields.value(3).toDouble();
    facts.videoPeak = fields.value(4).toLongLong();
    facts.layout = fields.value(5);
    facts.caps = QString::fromUtf8(
        TestMedia::run("gst-launch-1.0", {"-v", "filesrc", "location=" + path, "!", "parsebin", "!", "fakesink"})
            .value_or(QByteArray()));
    return facts;
}

/// Through GStreamer's libmpeg2 decoder; GStreamer has no FFmpeg plugin here.
int framesShownByLibmpeg2(const QString &path)
{
    const QString log =
        QString::fromUtf8(TestMedia::run("gst-launch-1.0", {"-v", "filesrc", "location=" + path, "!", "parsebin", "!",
                                                            "mpeg2dec", "!", "fakesink", "silent=false"})
                              .value_or(QByteArray()));
    return int(log.count("last-message = chain"));
}

int framesInStream(const QString &path)
{
    return TestMedia::run("ffprobe", {"-v", "error", "-select_streams", "v", "-count_frames", "-show_entries",
                                      "stream=nb_read_frames", "-of", "csv=p=0", "file:" + path})
        .value_or(QByteArray())
        .split(',')
        .value(0)
        .toInt();
}

/// The program_mux_rate of the first pack header, in bit/s.
qint64 muxRate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(4096);
    const qsizetype pack = head.indexOf(QByteArray("\x00\x00\x01\xba", 4));
    if (pack < 0 || head.size() < pack + 14)
        return 0;
    const auto byte = [&](int i) { return qint64(quint8(head[pack + 4 + i])); };
    return ((byte(6) << 14) | (byte(7) << 6) | (byte(8) >> 2)) * 400;
}

/// GStreamer's name of the layout, which it reads from H.264, and mediainfo's, which it reads from Matroska.
std::pair<QString, QString> expectedLayout(Mode3D mode)
{
    if (mode == Mode3D::SideBySide || mode == Mode3D::SideBySideHalf)
        return {"side-by-side", "Side by Side"};
    if (mode == Mode3D::TopBottom || mode == Mode3D::TopBottomHalf)
        return {"top-bottom", "Top-Bottom"};
    return {};
}

} // namespace

class ProfileDevicesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestMedia::Clip clip{.seconds = sourceSeconds, .size = sourceSize, .frameRate = sourceFrameRate};
        clip.options = {"-c:a", "pcm_s16le"};
        m_source = TestMedia::makeClip("source.mkv", clip);
        clip.size = fastSourceSize;
        clip.frameRate = fastFrameRate;
        m_fastSource = TestMedia::makeClip("fast.mkv", clip);
    }

    void outputMeetsWhatItsProfileNames_data()
    {
        QTest::addColumn<ZvProfileSettings>("settings");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("isFast");
        const QStringList checkedCodecs{"libx265", "mpeg4", "mpeg2video"};
        for (const ZvProfileItem *profile : m_profiles.groupAll()->items()) {
            const ZvProfileSettings &settings = profile->settings;
            if (checkedCodecs.contains(settings.videoCodec) || settings.mode3D != Mode3D::Off)
                QTest::newRow(qPrintable(profile->name())) << settings << profile->name() << false;
        }
        // MPEG-4 beyond the Simple profile's levels, and with B-frames, which make it Advanced Simple.
        ZvProfileSettings mpeg4 = m_profiles.profileByModelIndex(m_profiles.named("AVI (MPEG-4)"))->settings;
        mpeg4.extraParameters = "-g 120";
        QTest::newRow("AVI (MPEG-4) at the source's 1080p") << mpeg4 << QString() << false;
        mpeg4 = m_profiles.profileByModelIndex(m_profiles.named("3GP"))->settings;
        mpeg4.extraParameters = "-g 120 -bf 2";
        QTest::newRow("3GP with B-frames") << mpeg4 << QString() << false;
        QTest::newRow("AVI (MPEG-4) from 50 fps")
            << m_profiles.profileByModelIndex(m_profiles.named("AVI (MPEG-4)"))->settings << "AVI (MPEG-4)" << true;

        // Matroska says the layout in the container, also with the eyes switched, which x264 cannot say.
        for (const QString name : {"3D Side by Side (Half)", "3D Top and Bottom (Full)"}) {
            ZvProfileSettings settings = m_profiles.profileByModelIndex(m_profiles.named(name))->settings;
            settings.formatName = "matroska";
            settings.extension = ".mkv";
            settings.switchLeftRight = true;
            QTest::newRow(qPrintable(name + " in Matroska, switched")) << settings << QString() << false;
        }
    }

    void outputMeetsWhatItsProfileNames()
    {
        QFETCH(ZvProfileSettings, settings);
        QFETCH(QString, profile);
        QFETCH(bool, isFast);
        const QString target = TestEnvironment::newFolder() + "/result" + settings.extension;
        convertWithProfile(settings, isFast ? m_fastSource : m_source, target);
        if (QTest::currentTestFailed())
            return;
        const MediaFacts facts = mediaFacts(target);
        const int kilobits = settings.videoBitRate / 1000;

        if (settings.videoCodec == "libx265") {
            QCOMPARE(facts.tier, "Main");
            QVERIFY2(facts.caps.contains("tier=(string)main"), qPrintable(facts.caps));
            QCOMPARE(facts.level, lowestHevcLevel(facts.size, facts.frameRate, kilobits));
        } else if (settings.videoCodec == "mpeg4") {
            const bool isAdvanced = settings.extraParameters.contains("-bf");
            QCOMPARE(facts.profile, isAdvanced ? "Advanced Simple" : "Simple");
            QCOMPARE(facts.level, lowestMpeg4Level(isAdvanced ? advancedSimpleLevels : simpleLevels, facts.size,
                                                   facts.frameRate, kilobits));
        } else if (settings.videoCodec == "mpeg2video") {
            QCOMPARE(framesShownByLibmpeg2(target), framesInStream(target));
            QCOMPARE_GE(framesInStream(target), qRound(sourceSeconds * sourceFrameRate));
            // At least the peak of the video and the sound, and no more than a muxer's margin above it.
            const qint64 needed = facts.videoPeak + settings.audioBitRate;
            QCOMPARE_GT(facts.videoPeak, settings.videoBitRate);
            QCOMPARE_GE(muxRate(target), needed);
            QCOMPARE_LE(muxRate(target), needed * 11 / 10);
        }
        if (settings.formatName == "dvd") {
            const QString disc = TestEnvironment::newFolder();
            const QString log = QString::fromUtf8(
                TestMedia::run("sh", {"-c", "dvdauthor -o \"$0\" -t \"$1\" 2>&1", disc + "/disc", target})
                    .value_or("failed"));
            QVERIFY2(!log.contains("WARN") && !log.contains("ERR") && !log.contains("failed"), qPrintable(log));
        }

        const auto [multiview, layout] = expectedLayout(settings.mode3D);
        if (multiview.isEmpty()) {
            QVERIFY2(!facts.caps.contains("multiview-mode=(string)side")
                         && !facts.caps.contains("multiview-mode=(string)top"),
                     qPrintable(facts.caps));
            QCOMPARE(facts.layout, QString());
        } else if (settings.formatName == "matroska") {
            QCOMPARE(facts.layout, layout + (settings.switchLeftRight ? " (right eye first)" : " (left eye first)"));
        } else {
            QVERIFY2(facts.caps.contains("multiview-mode=(string)" + multiview), qPrintable(facts.caps));
        }

        if (const auto limit = deviceLimits.constFind(profile); limit != deviceLimits.cend()) {
            QCOMPARE_LE(facts.size.width(), limit->largest.width());
            QCOMPARE_LE(facts.size.height(), limit->largest.height());
            if (!limit->highestLevel.isEmpty())
                QVERIFY2(isAtMost(settings.videoCodec, facts.level, limit->highestLevel), qPrintable(facts.level));
            if (limit->frameRate > 0)
                QCOMPARE_LE(facts.frameRate, limit->frameRate);
            if (limit->muxMegabits > 0)
                QCOMPARE_LE(muxRate(target), qint64(limit->muxMegabits * 1e6));
        }
    }

private:
    ShippedProfiles m_profiles;
    QString m_source;
    QString m_fastSource;
};

RECASTER_TEST_MAIN(ProfileDevicesTest)
#include "tst_profiledevices.moc"
