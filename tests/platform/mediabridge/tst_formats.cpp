/*
 * Builds short clips with FFmpeg, runs them through the media engine and reads the results back to
 * check stream details, codecs, sound layouts, bit rates and tags. A typical test turns a
 * generated file into a CIInput with inputOf, passes it with a COOutput to converted or convert,
 * and examines the written file with inspect, probed, samples or frames. Qt Test calls
 * initTestCase once before the tests, so the clips it stores in members are shared between them. A
 * slot ending in _data supplies the rows for the slot of the same name.
 */
#include "enginesupport.h"
#include "mediabridge/mediabridge.h"
#include "mediabridge/qffpreviewwrapper.h"
#include "support/testmain.h"

using namespace TestMedia;

/// What the engine says of a source, and what it makes of an output's settings.
class FormatsTest : public QObject
{
    Q_OBJECT

    QString m_clip;
    QString m_twoTracks;

private slots:
    void initTestCase()
    {
        m_clip = makeClip("clip.mp4", {.seconds = 1});
        // The two sound tracks differ in channels, sample rate, language and loudness (5.1 silence
        // at 44100 Hz, then a tone at 32000 Hz), so a mix-up of the tracks shows up in the checks.
        m_twoTracks =
            generate("-f lavfi -i color=c=red:s=360x288:r=30000/1001:d=1 -f lavfi -i anullsrc=r=44100:cl=5.1:d=1 "
                     "-f lavfi -i sine=r=32000:d=1 -map 0 -map 1 -map 2 -aspect 16:9 -c:a flac "
                     "-metadata:s:a:1 language=fra -metadata title=Zwölf -metadata artist=Us two.mkv");
    }

    void probeDescribesTheStreams()
    {
        AVFileMediaInfo info{};
        QImage thumbnail;
        bool valid = false;
        QVERIFY(QFFPreviewWrapper::GetFileInfoAndThumbnail(m_twoTracks, &info, {160, 120}, thumbnail, valid));
        COMPARE_NEAR(info.duration, 1, 0.05);
        // The pixel shape follows from the others: 16/9 * 288/360 = 64/45. The frame rate is
        // 30000/1001 in thousandths, cut to 29970.
        QCOMPARE(QList<int>({info.width, info.height, info.displayAspectNum, info.displayAspectDen, info.pixelAspectNum,
                             info.pixelAspectDen, info.frameRateThousandths(), info.interlaced, info.audioCount}),
                 QList<int>({360, 288, 16, 9, 64, 45, 29970, 0, 2}));
        QCOMPARE(fieldText(info.videoCodecName), "h264");
        QCOMPARE(QList<int>({info.audio[0].channels, info.audio[1].sampleRate}), QList<int>({6, 32000}));
        QCOMPARE(fieldText(info.audio[1].language), "fra");

        QVERIFY(valid);
        // A 16:9 picture fills 160x90 of the 160x120 asked for, which leaves bars of 15 rows above
        // and below. The point at 0.05 of the height is row 6, inside the upper bar, while the
        // left edge at mid-height is already picture.
        QCOMPARE(thumbnail.size(), QSize(160, 120));
        COMPARE_COLOR(colorAt(thumbnail, 0.02, 0.5), Qt::red);
        COMPARE_COLOR(colorAt(thumbnail, 0.5, 0.05), Qt::black);

        // A denominator of zero has to give a rate of 0 instead of a division by zero.
        info.frameRateDen = 0;
        QCOMPARE(info.frameRateThousandths(), 0);
    }

    void coverArtIsNotVideo()
    {
        // The cover is stored as a video stream marked attached_pic. Taking it for video would
        // give the converted song a picture track.
        const QString song = generate("-f lavfi -i sine=d=1 -f lavfi -i color=d=0.04 -map 0 -map 1 -c:v png "
                                      "-disposition:v attached_pic song.mp3");
        const CIInput input = inputOf(song);
        QVERIFY(!input.mediaInfo.hasVideo);
        const Facts result = inspect(converted({input}));
        QCOMPARE(result.videoCodec, QString());
        COMPARE_NEAR(result.duration, 1, 0.001);
    }

    void theChosenSoundIsConverted()
    {
        CIInput input = inputOf(m_twoTracks);
        // With the track that inputOf chose, the result has the six channels of the first sound
        // track.
        QCOMPARE(inspect(converted({input})).channels, 6);

        // The choice is made by the trackIndex that the probe reports, not by the position in the
        // audio array.
        input.audioTrack = input.mediaInfo.audio[1].trackIndex;
        const QString second = converted({input});
        QCOMPARE(inspect(second).sampleRate, 32000);
        QCOMPARE(probed(second, "stream_tags=language", "a"), "fra");
        // A volume of 256 leaves the sound as it is, so 128 halves the amplitude and 512 doubles
        // it, measured against the conversion made before the loop. FFmpeg's sine source has an
        // amplitude of 1/8, so doubling it does not clip.
        for (const int volume : {0, 128, 512}) {
            input.effect.volume = volume;
            COMPARE_NEAR(loudness(samples(converted({input}))) / loudness(samples(second)), volume / 256.0, 0.01);
        }

        input.audioTrack = noTrack;
        QCOMPARE(inspect(converted({input})).audioCodec, QString());

        // With extra audio present, audioTrack picks an entry of extraAudio, here the second. Its
        // 8000 Hz occur in neither track of the source, so the rate alone proves where the sound
        // came from.
        input.hasExtraAudio = 1;
        input.extraAudioCount = 2;
        input.audioTrack = 1;
        setFieldText(input.extraAudio[1].path,
                     "ufile:" + makeClip("extra.wav", {.seconds = 1, .picture = {}, .sampleRate = 8000}));
        QCOMPARE(inspect(converted({input})).sampleRate, 8000);
    }

    // Asked and expected are pairs of sample rate and channel count, and a 0 in asked means as in
    // the source, which has 96000 Hz and six channels. Where an encoder cannot take the wish, the
    // nearest setting it supports is expected: MP3 stops at 48000 Hz and stereo, and Opus has no
    // 44100 Hz.
    void soundSettingsAreTakenOrApproached_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("as asked") << "flac"
                                  << "flac" << QList{22050, 1} << QList{22050, 1};
        QTest::newRow("as the source") << "flac"
                                       << "flac" << QList{0, 0} << QList{96000, 6};
        QTest::newRow("mp3") << "mp3"
                             << "libmp3lame" << QList{0, 0} << QList{48000, 2};
        QTest::newRow("opus") << "opus"
                              << "libopus" << QList{44100, 1} << QList{48000, 1};
        QTest::newRow("ac-3") << "ac3"
                              << "ac3" << QList{0, 0} << QList{48000, 6};
        QTest::newRow("wma") << "asf"
                             << "wmav2" << QList{0, 0} << QList{48000, 2};
        // The 320 kbit/s set for all rows are more than Vorbis allows for one channel at 22050 Hz.
        // The conversion still has to succeed, with rate and channels as asked.
        QTest::newRow("too many bits") << "ogg"
                                       << "libvorbis" << QList{22050, 1} << QList{22050, 1};
    }

    void soundSettingsAreTakenOrApproached()
    {
        QFETCH(QString, format);
        QFETCH(QString, codec);
        QFETCH(QList<int>, asked);
        QFETCH(QList<int>, expected);
        COOutput output = soundOutput(format, codec);
        output.sampleRate = asked[0];
        output.channels = asked[1];
        output.audioBitRate = 320'000;
        const QString result = converted(
            {inputOf(makeClip("surround.wav", {.seconds = 1, .picture = {}, .sampleRate = 96000, .channels = 6}))},
            output);
        QCOMPARE(QList({inspect(result).sampleRate, inspect(result).channels}), expected);
        // Matching rate and channels would also be found in a silent file, so the level is checked
        // too.
        QVERIFY(loudness(samples(result)) > 0.01);
    }

    void unusualSpeakersAreNotMixedAway_data()
    {
        QTest::addColumn<QStringList>("settings");
        // The fields are the source's speakers, the container, the encoder and the layout expected
        // in the result. The last row has a set of speakers without a name of its own and ends up
        // in another layout of three channels.
        for (const char *settings :
             {"quad,flac,flac,quad", "quad,opus,libopus,quad", "3.0,ipod,aac,3.0", "FL+FC+SL,wav,pcm_s16le,2.1"})
            QTest::newRow(settings) << QString(settings).split(',');
    }

    void unusualSpeakersAreNotMixedAway()
    {
        QFETCH(QStringList, settings);
        // A single expression is applied to all channels of the layout, so each speaker carries
        // the same tone.
        const QString source = generate("-f lavfi -i aevalsrc=sin(3000*t):d=0.5:c=" + settings[0] + " speakers.wav");
        COOutput output = soundOutput(settings[1], settings[2]);
        QCOMPARE(probed(converted({inputOf(source)}, output), "stream=channel_layout", "a"), settings[3]);
        // Asking for stereo forces a real downmix, which has to stay audible.
        output.channels = 2;
        QVERIFY(loudness(samples(converted({inputOf(source)}, output))) > 0.1);
    }

    void losslessSoundKeepsItsDepth()
    {
        // Noise uses the lowest bits as well, so a detour through fewer bits would change the
        // samples even if the file still claimed the full depth.
        for (const QString bits : {"16", "24"}) {
            const QString source = generate("-f lavfi -i anoisesrc=d=1 -c:a pcm_s" + bits + "le deep.wav");
            const QString result = converted({inputOf(source)}, soundOutput("flac", "flac"));
            QCOMPARE(probed(result, "stream=bits_per_raw_sample", "a"), bits);
            QCOMPARE(samples(result), samples(source));
        }
    }

    // The settings are container, video encoder, audio encoder and extra parameters. The source is
    // 102x50 at 30 frames per second, so a row that expects another size or rate shows what the
    // encoder forces. DV, for example, takes 720x480 at 30000/1001.
    void fussyEncodersGetWhatTheyTake_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *settings, const char *expected) {
            QTest::newRow(settings) << QString(settings).split(',') << expected;
        };
        row("dv,dvvideo,pcm_s16le,", "720 480 yuv411p 30000/1001");
        row("dvd,mpeg2video,ac3,-b:v 4M -maxrate:v 9M -bufsize:v 1835008", "720 480 yuv420p 30000/1001");
        row("3gp,h263,aac,", "128 96 yuv420p 30/1");
        // DNxHR needs a width of at least 256. Keeping the shape of 102x50 at that width gives a
        // height of about 125, hence the even 124.
        row("mov,dnxhd,pcm_s16le,", "256 124 yuv422p 30/1");
        row("mov,dnxhd,pcm_s16le,-profile:v dnxhr_hqx", "256 124 yuv422p10le 30/1");
        row("mov,prores_ks,pcm_s16le,-profile:v 2", "102 50 yuv422p10le 30/1");
        row("avi,mjpeg,libmp3lame,-q:v 3", "102 50 yuvj420p 30/1");
    }

    void fussyEncodersGetWhatTheyTake()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, expected);
        COOutput output = losslessOutput();
        setFieldText(output.formatName, settings[0]);
        setFieldText(output.videoCodec, settings[1]);
        setFieldText(output.audioCodec, settings[2]);
        setFieldText(output.extraParameters, settings[3]);
        const QString source = makeClip("small.mp4", {.seconds = 1,
                                                      .size = {102, 50},
                                                      .frameRate = 30,
                                                      .picture = "color=c=red",
                                                      .sampleRate = 22050,
                                                      .channels = 1});
        const QString result = converted({inputOf(source)}, output);
        QCOMPARE(probed(result, "stream=width,height,pix_fmt,r_frame_rate").simplified(), expected);
        const QList<QImage> pictures = frames(result);
        // One second gives 30 pictures at 30000/1001 as well as at 30, so the count holds for all
        // rows.
        QCOMPARE(pictures.size(), 30);
        COMPARE_COLOR(colorAt(pictures.last(), 0.5, 0.5), Qt::red);
    }

    void extraParametersReachEncodersAndMuxer()
    {
        COOutput output = losslessOutput();
        setFieldText(output.formatName, "mp4");
        setFieldText(output.audioCodec, "aac");
        // One string feeds the video encoder, the audio encoder and the muxer. An option that none
        // of them knows is named in the log and does not fail the task.
        setFieldText(output.extraParameters, "-profile:v main -level 3.1 -profile:a aac_main -brand mp42 -nonsense 1");
        const Outcome outcome = convert(output, {inputOf(m_clip)});
        QVERIFY(!outcome.failed);
        QVERIFY(outcome.log.contains("do not apply: -nonsense\n"));
        QCOMPARE(probed(targetOf(output), "stream=profile,level").simplified(), "Main 31");
        QCOMPARE(probed(targetOf(output), "stream=profile", "a"), "Main");
        QCOMPARE(probed(targetOf(output), "format_tags=major_brand"), "mp42");

        // With the index (moov) ahead of the media data (mdat), a player can start before it has
        // the whole file.
        const QByteArray content = readFile(targetOf(output));
        QVERIFY(content.indexOf("moov") < content.indexOf("mdat"));
    }

    void withAConstantQualityTheBitRateIsACeiling()
    {
        // Returns the video bit rate reached with a fixed quality of 21 and the given ceiling,
        // where 0 sets none.
        const auto bitRate = [](const CIInput &input, int ceiling) {
            COOutput output = losslessOutput();
            setFieldText(output.extraParameters, "-preset ultrafast -crf 21");
            output.videoBitRate = ceiling;
            return probed(converted({input}, output), "stream=bit_rate").toInt();
        };
        const CIInput noise =
            inputOf(makeClip("noise.mp4", {.seconds = 4, .options = {"-vf", "noise=alls=60:allf=t"}}));
        QVERIFY(bitRate(noise, 0) > 2'000'000);
        // Noise needs over 2 Mbit/s at this quality, so the ceiling must take hold: anything from
        // 250 to 650 kbit/s passes.
        COMPARE_NEAR(bitRate(noise, 400'000), 450'000, 200'000);
        // A ceiling far above the need must not raise the rate. Dividing by 100,000 ignores small
        // differences.
        QCOMPARE(bitRate(inputOf(m_clip), 50'000'000) / 100'000, bitRate(inputOf(m_clip), 0) / 100'000);
    }

    void withoutTheCardTheTaskGoesOnInSoftware()
    {
        // The expectation follows the machine: the log mentions software exactly when the card is
        // absent, and all 25 pictures arrive either way.
        for (const auto &[flag, hasCard] : {std::pair{"cudae", MediaBridge::isCUDASystemSupported()},
                                            {"+atie", MediaBridge::isATISystemSupported()}}) {
            COOutput output = losslessOutput();
            setFieldText(output.extraParameters, QString("-preset veryfast -crf 21 -flags2 ") + flag);
            const Outcome outcome = convert(output, {inputOf(m_clip)});
            QVERIFY(!outcome.failed);
            QCOMPARE(outcome.log.contains("in software"), !hasCard);
            QCOMPARE(frames(targetOf(output)).size(), 25);
        }
        QCOMPARE(MediaBridge::isCPVideoCodecExist("h264_nvenc"), MediaBridge::isCUDASystemSupported());
        QVERIFY(MediaBridge::isCPVideoCodecExist("prores_ks"));
        // An encoder that exists but makes sound does not count as a video codec.
        QVERIFY(!MediaBridge::isCPVideoCodecExist("aac"));
        QVERIFY(!MediaBridge::isCPVideoCodecExist("qtv_aic"));
    }

    void onlyAWholeSourceHandsOnItsTags()
    {
        const CIInput input = inputOf(m_twoTracks);
        // Ogg keeps tags with the stream and MP3 with the file, so title and artist have to be
        // carried across that difference. Two lines of output mean both arrived.
        const QString ogg = converted({input}, soundOutput("ogg", "flac"));
        QCOMPARE(probed(converted({inputOf(ogg)}, soundOutput("mp3", "libmp3lame")), "format_tags=title,artist")
                     .split('\n')
                     .size(),
                 2);
        QCOMPARE(probed(converted({input}), "format_tags=title"), "Zwölf");
        // Half a second cut from the source is no longer the titled work, so the title must be
        // gone.
        QCOMPARE(probed(converted({trimmed(input, 0, 0.5)}), "format_tags=title"), QString());
    }
};

RECASTER_TEST_MAIN(FormatsTest)
#include "tst_formats.moc"
