/*
 * Converts two short generated clips with the settings of each profile in the shipped set, and
 * with further codecs that the formats list, then probes the results. The data functions only
 * build rows of settings; both tests pass their row to convertAndCheck, which converts and then
 * compares container, codecs, sound and picture with it. The clips are made once, in initTestCase,
 * and the rows share them. A width, sample rate or channel count of 0 is checked against the
 * clip's own value.
 */
#include "mediabridge/mediabridge.h"
#include "mediabridge/qffconverterwrapper.h"
#include "mediabridge/qffpreviewwrapper.h"
#include "profileformat.h"
#include "support/profileconversion.h"
#include "support/shippedprofiles.h"
#include "support/testmain.h"
#include "support/testmedia.h"

#include <QSignalSpy>

namespace {

constexpr QSize clipSize(320, 240);
constexpr double clipSeconds = 0.6;
constexpr int clipFrameRate = 10;
constexpr int clipSampleRate = 48000;
const QColor clipColor(0x80, 0x80, 0x80);

/// ffprobe's names, where they are not the encoder's or the muxer's.
QString probedName(const QString &name)
{
    static const QHash<QString, QString> names{
        {"libx264", "h264"},     {"libx265", "hevc"},     {"libsvtav1", "av1"},  {"libvpx", "vp8"},
        {"libvpx-vp9", "vp9"},   {"prores_ks", "prores"}, {"libmp3lame", "mp3"}, {"libopus", "opus"},
        {"libvorbis", "vorbis"}, {"psp", "mp4"},          {"ipod", "m4a"},       {"dvd", "mpeg"},
        {"vob", "mpeg"},         {"opus", "ogg"},
    };
    // One lookup serves encoders and muxers and is not repeated: libopus gives opus, while the
    // muxer opus gives ogg. A name without an entry comes back as it is.
    return names.value(name, name);
}

QSize expectedSize(const ZvProfileSettings &settings)
{
    // A width of 0 keeps the clip's 320 by 240; full side by side then gives 640 by 240, full top
    // and bottom 320 by 480. The half modes leave the size alone.
    const QSize size = settings.width > 0 ? QSize(settings.width, settings.height) : clipSize;
    return {size.width() * (settings.mode3D == Mode3D::SideBySide ? 2 : 1),
            size.height() * (settings.mode3D == Mode3D::TopBottom ? 2 : 1)};
}

} // namespace

class ProfileConversionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestMedia::Clip clip{.seconds = clipSeconds, .size = clipSize, .frameRate = clipFrameRate};
        clip.picture = "color=c=" + clipColor.name();
        clip.options = {"-c:a", "pcm_s16le"};
        m_stereoClip = TestMedia::makeClip("stereo.mkv", clip);
        clip.channels = 6;
        m_surroundClip = TestMedia::makeClip("surround.mkv", clip);
    }

    void everyProfileConverts_data()
    {
        QTest::addColumn<ZvProfileSettings>("settings");
        for (const ZvProfileItem *profile : m_profiles.groupAll()->items())
            QTest::newRow(qPrintable(profile->name())) << profile->settings;
    }

    void everyProfileConverts() { convertAndCheck(); }

    /// What the settings dialog offers beyond the profiles: each format's other codecs, and each audio
    /// codec at both ends of its lists.
    void everyOfferedCodecConverts_data()
    {
        QTest::addColumn<ZvProfileSettings>("settings");
        // Profiles can share a format, so the first one to give a row name decides the row's other
        // settings. The overfed names leave out the format, so each audio codec gets one such row,
        // from the first format that lists it.
        QSet<QString> done;
        const auto addRow = [&done](const QString &name, const ZvProfileSettings &settings) {
            if (!done.contains(name))
                QTest::newRow(qPrintable(name)) << settings;
            done << name;
        };
        for (const ZvProfileItem *profile : m_profiles.groupAll()->items()) {
            const auto format = profile->format();
            for (const VideoCodec &codec : format->videoCodecs.mid(1)) {
                ZvProfileItem changed(profile, nullptr);
                QVERIFY(changed.setVideoCodec(codec.encoder));
                addRow(format->id + ' ' + codec.encoder, changed.settings);
            }
            for (const AudioCodec &codec : format->audioCodecs) {
                ZvProfileSettings settings = profile->settings;
                settings.audioCodec = codec.encoder;
                settings.sampleRate = std::ranges::max(codec.sampleRates);
                settings.channels = std::ranges::max(codec.channels);
                settings.audioBitRate = 1;
                // The row holds what fitted returns, so the output is compared with the adjusted
                // values, not with the extremes asked for.
                addRow(format->id + ' ' + codec.encoder + " starved", format->fitted(settings));
                settings.sampleRate = 1;
                settings.channels = 1;
                settings.audioBitRate = 10'000'000;
                addRow(codec.encoder + " overfed", format->fitted(settings));
            }
        }
    }

    void everyOfferedCodecConverts() { convertAndCheck(); }

private:
    void convert(const ZvProfileSettings &settings, const QString &target)
    {
        const QString log = convertWithProfile(settings, settings.channels > 2 ? m_surroundClip : m_stereoClip, target);
        QVERIFY2(!log.contains("do not apply"), qPrintable(log));
    }

    void convertAndCheck()
    {
        QFETCH(ZvProfileSettings, settings);
        const QString target = TestEnvironment::newFolder() + "/result" + settings.extension;
        convert(settings, target);
        // A failed check in convert returns from convert alone, so the caller has to stop here
        // before it probes the target.
        if (QTest::currentTestFailed())
            return;

        const TestMedia::Facts facts = TestMedia::inspect(target);
        QVERIFY2(facts.format.split(',').contains(probedName(settings.formatName)), qPrintable(facts.format));
        QCOMPARE(facts.audioCodec, probedName(settings.audioCodec));
        QCOMPARE(facts.channels, settings.channels > 0 ? settings.channels : 2);
        QCOMPARE(facts.sampleRate, settings.sampleRate > 0 ? settings.sampleRate : clipSampleRate);
        const QList<float> samples = TestMedia::samples(target);
        // The count is divided by the clip's 48000, whatever the output's rate is; lengths between
        // 0.48 and 0.72 seconds pass.
        QCOMPARE_LT(std::abs(double(samples.size()) / clipSampleRate - clipSeconds), 0.12);
        QCOMPARE_GT(TestMedia::loudness(samples), 0.005);
        if (settings.audioOnly) {
            QCOMPARE(facts.videoCodec, QString());
            return;
        }

        QVERIFY(MediaBridge::isCPVideoCodecExist(settings.videoCodec));
        // flv is also a muxer's name, so an entry for it in probedName would rename the container
        // too.
        QCOMPARE(facts.videoCodec, settings.videoCodec == "flv" ? "flv1" : probedName(settings.videoCodec));
        QCOMPARE(facts.size, expectedSize(settings));
        const QList<QImage> frames = TestMedia::frames(target, {64, 48});
        QCOMPARE_GE(frames.size(), qRound(clipSeconds * clipFrameRate));
        // At 25 fps, 0.6 seconds make 15 frames, and 14 to 16 pass.
        if (settings.frameRate > 0)
            QCOMPARE_LE(std::abs(frames.size() - clipSeconds * settings.frameRate / frameRateScale), 1.5);
        // The patch covers x 16 to 23 and y 12 to 17, in the upper left quarter of a 64 by 48
        // frame, so it stays within one eye's picture in either 3D layout.
        QVERIFY(TestMedia::isNear(TestMedia::meanColor(frames.last(), {16, 12, 8, 6}), clipColor));
    }

    ShippedProfiles m_profiles;
    QString m_stereoClip;
    QString m_surroundClip;
};

RECASTER_TEST_MAIN(ProfileConversionTest)
#include "tst_profileconversion.moc"
