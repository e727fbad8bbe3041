/*
 * Checks what the engine does to the picture: rotation, crop, zoom, colour effects, deinterlacing,
 * watermarks, subtitles, 3D and colour conversion. Most tests paint a QImage, turn it into a short
 * lossless clip with clipOf, convert that and compare pixels of the decoded result with values
 * worked out by hand. Because losslessOutput adds no coding loss of its own, many tolerances can
 * be tight or absent. The expected positions and colours depend on the exact shapes painted, so
 * the two have to be changed together.
 */
#include "enginesupport.h"
#include "mediabridge/mediabridge.h"
#include "support/testmain.h"

#include <QPainter>

using namespace TestMedia;

namespace {

const QColor green(0, 255, 0);

// Loops a saved still for 0.6 s, which makes 15 pictures at FFmpeg's default of 25 per second. The
// options come after the defaults and FFmpeg lets the last one win, so a caller can replace the
// encoder with another -c:v. Returns an empty string if the still cannot be saved.
QString clipOf(const QImage &picture, const QString &name, const QString &options = "-pix_fmt yuv420p")
{
    const QString still = TestEnvironment::path(name + ".png");
    if (!picture.save(still))
        return {};
    return generate("-loop 1 -i %1 -t 0.6 -c:v libx264 -preset ultrafast -qp 0 " + options + ' ' + name, {still});
}

QImage filled(const QColor &color, QSize size = {320, 240})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

/// Red and green above, blue and white below.
QImage quarters(QSize size = {320, 240})
{
    QImage image = filled(Qt::white, size);
    QPainter painter(&image);
    const QRect quarter({}, size / 2);
    painter.fillRect(quarter, Qt::red);
    painter.fillRect(quarter.translated(quarter.width(), 0), green);
    painter.fillRect(quarter.translated(0, quarter.height()), Qt::blue);
    return image;
}

// Converts the input and decodes picture 0 of the result. A caller that passes its own output can
// afterwards probe the same file through targetOf.
QImage firstFrame(const CIInput &input, const COOutput &output = losslessOutput())
{
    return frameAt(converted({input}, output), 0);
}

COOutput outputOfSize(QSize size)
{
    COOutput output = losslessOutput();
    output.width = size.width();
    output.height = size.height();
    return output;
}

/// Around the pixels that pass the test.
QRect boundsOf(const QImage &picture, const std::function<bool(QRgb)> &test)
{
    // Uniting with a null rectangle gives the other one, so the first hit sets the bounds. Without
    // a hit the result stays empty, which callers use to prove that nothing is visible.
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (test(picture.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

bool isBright(QRgb pixel)
{
    return qGray(pixel) > 160;
}

/// A Blu-ray subtitle stream with one white block on a 640x480 canvas, from 1 s to 7 s.
QByteArray bitmapSubtitles()
{
    // Body is hex text, so its length is halved to get bytes. Times count in units of 1/90000 s: 1
    // s is 90000, or 15f90 in hex, padded to 00015f90.
    const auto segment = [](quint32 seconds, const char *type, const QByteArray &body) {
        return QByteArray::fromHex("5047" + QByteArray::number(seconds * 90000, 16).rightJustified(8, '0') + "00000000"
                                   + type + QByteArray::number(body.size() / 2, 16).rightJustified(4, '0') + body);
    };
    const QByteArray lines = QByteArray("00c0c8010000").repeated(40); // 200 pixels of colour 1
    // The second set, sent at 7 s, carries no block and thereby ends the one shown since 1 s.
    return segment(1, "16", "028001e0100000800000010000000000dc0190") + segment(1, "14", "000001eb8080ff")
           + segment(1, "15", "000000c00000f400c80028" + lines) + segment(1, "80", "")
           + segment(7, "16", "028001e010000100000000") + segment(7, "80", "");
}

} // namespace

class PictureTest : public QObject
{
    Q_OBJECT

    QString m_quarters;

private slots:
    void initTestCase() { m_quarters = clipOf(quarters(), "quarters.mp4"); }

    void anUneditedPictureIsLeftAlone()
    {
        const QString source = makeClip("plain.mp4", {.seconds = 0.6});
        // Exact equality holds only if no step rescales or converts the pixels, so this catches
        // filters that are inserted without need.
        QCOMPARE(frames(converted({inputOf(source)})), frames(source));
    }

    void rotationIsAppliedBeforeTheCrop_data()
    {
        QTest::addColumn<QString>("degrees");
        QTest::addColumn<QSize>("size");
        QTest::newRow("90") << "90" << QSize(240, 320);
        QTest::newRow("180") << "180" << QSize(320, 240);
        QTest::newRow("270") << "270" << QSize(240, 320);
    }

    void rotationIsAppliedBeforeTheCrop()
    {
        QFETCH(QString, degrees);
        QFETCH(QSize, size);
        // The stream is copied and only tagged: the stored pixels stay 320x240, and the turn
        // happens when the file is shown.
        const QString source = generate("-i %1 -c copy -metadata:s:v rotate=" + degrees + " turned.mp4", {m_quarters});
        const QImage displayed = frameAt(source, 0);
        CIInput input = inputOf(source);
        // The probe reports the size as displayed, so a turn by 90 or 270 degrees swaps width and
        // height.
        QCOMPARE(QSize(input.mediaInfo.width, input.mediaInfo.height), size);
        QCOMPARE(firstFrame(input), displayed);

        // For 240x320 this is 60x80 at (123, 1), wholly inside the upper right quarter of the
        // displayed picture, so the result has one colour. Applied to the stored 320x240 picture,
        // the same rectangle would straddle the middle at 160 and mix two colours. The odd offsets
        // do not fall on the grid of 4:2:0 chroma.
        input.crop = {size.width() / 2 + 3, 1, size.width() / 4, size.height() / 4};
        const QImage cropped = firstFrame(input);
        // The cropped part is enlarged to the full size again.
        QCOMPARE(cropped.size(), size);
        COMPARE_COLOR(meanColor(cropped), colorAt(displayed, 0.75, 0.25));
    }

    // A 240x240 picture with a 60x60 square goes into 400x200. Full stretches each direction by
    // itself, giving 100x50. Letterbox scales by 200/240, so the square becomes 50. Pan and scan
    // scales by 400/240, so it becomes 100 and the picture loses its top and bottom. Medium lies
    // halfway, with a width of 300 and a scale of 1.25, so the square becomes 75.
    void zoomModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("pictureWidth");
        QTest::addColumn<QSize>("square");
        QTest::newRow("full") << int(ZoomMode::Full) << 400 << QSize(100, 50);
        QTest::newRow("letterbox") << int(ZoomMode::Letterbox) << 200 << QSize(50, 50);
        QTest::newRow("pan and scan") << int(ZoomMode::PanAndScan) << 400 << QSize(100, 100);
        QTest::newRow("medium") << int(ZoomMode::Medium) << 300 << QSize(75, 75);
    }

    void zoomModes()
    {
        QFETCH(int, mode);
        QFETCH(int, pictureWidth);
        QFETCH(QSize, square);
        QImage picture = filled(Qt::gray, {240, 240});
        // The painter is a temporary that ends with the statement, so the image is no longer being
        // painted on when it is saved.
        QPainter(&picture).fillRect(90, 90, 60, 60, Qt::white);
        CIInput input = inputOf(clipOf(picture, "square.mp4"));
        input.zoomMode = ZoomMode(mode);
        const QImage result = firstFrame(input, outputOfSize({400, 200}));
        // The grey has a level of 160, so 80 separates the picture from black bars and 208
        // separates the white square from the grey.
        QCOMPARE(boundsOf(result, [](QRgb pixel) { return qGray(pixel) > 80; }),
                 QRect(200 - pictureWidth / 2, 0, pictureWidth, 200));
        const QRect seen = boundsOf(result, [](QRgb pixel) { return qGray(pixel) > 208; });
        COMPARE_NEAR(seen.width(), square.width(), 2);
        COMPARE_NEAR(seen.height(), square.height(), 2);
    }

    void pixelShapesAreKeptOrMadeUpFor()
    {
        // 240x180 pixels shown as 16:9 have pixels 4/3 as wide as they are high. In 320x240 with
        // square pixels that fills 320x180, with bars of 30 rows.
        const CIInput wide =
            inputOf(clipOf(filled(Qt::white, {240, 180}), "wide.mp4", "-pix_fmt yuv420p -aspect 16:9"));
        QCOMPARE(probed(converted({wide}), "stream=display_aspect_ratio"), "16:9");
        QCOMPARE(boundsOf(firstFrame(wide, outputOfSize({320, 240})), isBright), QRect(0, 30, 320, 180));

        // Once the output itself is declared 16:9, its shape matches the source's and the bars
        // disappear.
        COOutput anamorphic = outputOfSize({320, 240});
        anamorphic.aspectNum = 16;
        anamorphic.aspectDen = 9;
        QCOMPARE(boundsOf(firstFrame(wide, anamorphic), isBright), QRect(0, 0, 320, 240));
        QCOMPARE(probed(targetOf(anamorphic), "stream=display_aspect_ratio"), "16:9");
    }

    // The settings are brightness, contrast, hue and saturation. The source (160, 80, 80) has a
    // luma of 104, which is what remains without saturation. The opposite hue mirrors each channel
    // around it: 160 becomes 48 and 80 becomes 128. Without contrast the luma falls to the middle
    // value 128, which is 130 in full-range RGB.
    void effects_data()
    {
        QTest::addColumn<QList<double>>("settings");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("brightness") << QList<double>{40, 0, 0, 0} << QColor(219, 139, 139);
        QTest::newRow("no contrast") << QList<double>{0, -100, 0, -100} << QColor(130, 130, 130);
        QTest::newRow("opposite hue") << QList<double>{0, 0, 100, 0} << QColor(48, 128, 128);
        QTest::newRow("grey") << QList<double>{0, 0, 0, -100} << QColor(104, 104, 104);
    }

    void effects()
    {
        QFETCH(QList<double>, settings);
        QFETCH(QColor, expected);
        CIInput input = inputOf(clipOf(filled({160, 80, 80}), "dull.mp4"));
        input.effect = {settings[0], settings[1], settings[2], settings[3], fullVolume, 0};
        // The effects must give the same colours with 8 and with 10 bits.
        for (const QString format : {"yuv420p", "yuv422p10le"}) {
            // The 320x240 source leaves bars of 80 columns at each side. They must stay black even
            // when the picture is brightened, so the effects may not touch them.
            COOutput output = outputOfSize({480, 240});
            setFieldText(output.extraParameters, "-preset ultrafast -qp 0 -pix_fmt " + format);
            const QImage result = firstFrame(input, output);
            QCOMPARE(probed(targetOf(output), "stream=pix_fmt"), format);
            QVERIFY2(isNear(colorAt(result, 0.5, 0.5), expected, 8), qPrintable(colorAt(result, 0.5, 0.5).name()));
            COMPARE_COLOR(colorAt(result, 0.05, 0.5), Qt::black);
        }
    }

    void deinterlacingRemovesTheComb()
    {
        // A bar that moves eight pixels from one field to the next.
        const QString source = generate("-f lavfi -i color=s=480x48:r=50:d=1,geq=lum='16+219*lt(X,8*N)':cb=128:cr=128,"
                                        "interlace=lowpass=0 -flags +ildct -c:v mpeg2video -q:v 1 comb.ts");
        // Picture 10 holds the fields made from source pictures 20 and 21, where the bar ends at
        // 160 and 168. Column 164 is therefore white in one field and black in the other, and
        // neighbouring rows differ strongly unless the comb is removed.
        const auto comb = [](const QImage &frame) {
            return std::abs(qGray(frame.pixel(164, 20)) - qGray(frame.pixel(164, 21)));
        };
        CIInput input = inputOf(source);
        // Probing an interlaced source switches deinterlacing on without the user's doing.
        QVERIFY(input.effect.deinterlace);
        const QList<QImage> smooth = frames(converted({input}));
        // The 50 source pictures were woven into 25 frames, and deinterlacing gives one picture
        // for each frame, not for each field.
        QCOMPARE(smooth.size(), 25);
        QVERIFY(comb(smooth[10]) < 30);
        input.effect.deinterlace = 0;
        QVERIFY(comb(frames(converted({input}))[10]) > 200);
    }

    void watermark()
    {
        QImage mark = filled(Qt::red, {16, 16});
        // The right half becomes fully transparent, so the video must show through there.
        for (int y = 0; y < 16; ++y)
            std::fill_n(reinterpret_cast<QRgb *>(mark.scanLine(y)) + 8, 8, 0);
        // The name is full of characters with a meaning in FFmpeg's filter syntax, such as quote,
        // brackets, colon and comma, plus one outside ASCII. A path pasted into a filter
        // description without escaping would fail.
        const QByteArray file = TestEnvironment::path("it's a [mark]: 100%,ü.png").toUtf8();
        QVERIFY(mark.save(QString::fromUtf8(file)));
        CIInput input = inputOf(clipOf(filled(Qt::blue), "blue.mp4"));
        for (const auto &[transparency, color] : {std::pair{0, QColor(Qt::red)}, {50, QColor(128, 0, 128)}}) {
            // Position and size are in pixels of the 640x480 output, not of the 320x240 source.
            // The 16x16 mark is stretched to 160x120, so its red half covers columns 320 to 399. A
            // transparency of 50 mixes red and blue evenly to (128, 0, 128).
            input.watermark = {file.constData(), 320, 240, 160, 120, transparency};
            const QImage result = firstFrame(input, outputOfSize({640, 480}));
            COMPARE_COLOR(meanColor(result, {324, 244, 60, 112}), color);
            COMPARE_COLOR(meanColor(result, {420, 244, 60, 112}), Qt::blue);
            QCOMPARE(boundsOf(result, [](QRgb pixel) { return qRed(pixel) > 90; }).topLeft(), QPoint(320, 240));
        }

        // Qt has no plug-in for JPEG 2000, which the watermark's file dialog offers.
        const QByteArray jpeg2000 =
            generate("-f lavfi -i color=red:s=16x16 -frames:v 1 -c:v jpeg2000 -pix_fmt rgb24 mark.jp2").toUtf8();
        QCOMPARE(MediaBridge::readPicture(QString::fromUtf8(jpeg2000)).size(), QSize(16, 16));
        input.watermark = {jpeg2000.constData(), 320, 240, 160, 120, 0};
        const QImage result = firstFrame(input, outputOfSize({640, 480}));
        // This mark has no transparent half, so nearly its whole width can be sampled.
        COMPARE_COLOR(meanColor(result, {324, 244, 152, 112}), Qt::red);
        // A file that does not exist gives a null image.
        QVERIFY(MediaBridge::readPicture(TestEnvironment::path("nothing.png")).isNull());
    }

    // Each row writes a subtitle file and muxes it with a black video. In the arguments %1 is the
    // subtitle file, while %2 in the test is the video. Text shows from 1 s to 7 s, like the
    // bitmap block, so all rows share the same checks.
    void subtitlesAreBurntIn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("arguments");
        const QByteArray text = "1\n00:00:01,000 --> 00:00:07,000\nHello, <b>world</b>\n";
        QTest::newRow("text in matroska") << "words.srt" << text << "-i %1 -c:v copy -c:s ass subtitled.mkv";
        QTest::newRow("text in mp4") << "words.srt" << text << "-i %1 -c:v copy -c:s mov_text subtitled.mp4";
        QTest::newRow("blu-ray pictures")
            << "block.sup" << bitmapSubtitles() << "-i %1 -c:v copy -c:s copy subtitled.mkv";
        QTest::newRow("broadcast pictures")
            << "block.sup" << bitmapSubtitles() << "-fix_sub_duration -i %1 -c:v copy -c:s dvbsub subtitled.ts";
        QTest::newRow("dvd pictures") << "block.sup" << bitmapSubtitles()
                                      << "-fix_sub_duration -i %1 -c:v copy -c:s dvdsub subtitled.mkv";
    }

    void subtitlesAreBurntIn()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, arguments);
        QVERIFY(writeFile(TestEnvironment::path(name), content));
        const QString video =
            makeClip("black.mp4", {.seconds = 9, .picture = "color", .sound = {}, .options = {"-g", "10"}});
        CIInput input = inputOf(generate("-copyts -i %2 " + arguments, {TestEnvironment::path(name), video}));
        QCOMPARE(input.mediaInfo.subtitleEntries().size(), 1U);
        // The cut starts at 6 s, five seconds after the subtitle appeared. The engine has to find
        // a subtitle that began before the cut, and must count its end from the new start.
        input = trimmed(input, 6, 2);
        // A subtitle track in the source is not drawn until it is chosen.
        QVERIFY(boundsOf(firstFrame(input), isBright).isEmpty());

        input.subtitleTrack = input.mediaInfo.subtitles[0].trackIndex;
        const QList<QImage> result = frames(converted({input}));
        QCOMPARE(result.size(), 50);
        const QRect shown = boundsOf(result[0], isBright);
        // The text or block has to lie in the lower part of the picture, centred on column 160.
        QVERIFY(shown.width() > 50 && shown.top() >= 195 && shown.bottom() < 235);
        COMPARE_NEAR(shown.center().x(), 160, 4);
        // The subtitle ends at 7 s, one second into the cut, so at 25 pictures per second picture
        // 24 still shows it and picture 25 does not.
        QCOMPARE(boundsOf(result[24], isBright), shown);
        QVERIFY(boundsOf(result[25], isBright).isEmpty());
    }

    // Size is that of the whole result and eye that of one view, for a source of 800x120. The half
    // modes squeeze both views into the source's size, the others double the width or the height.
    void splitScreenModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("eye");
        QTest::newRow("side by side") << 1 << QSize(1600, 120) << QSize(800, 120);
        QTest::newRow("half width") << 2 << QSize(800, 120) << QSize(400, 120);
        QTest::newRow("top and bottom") << 3 << QSize(800, 240) << QSize(800, 120);
        QTest::newRow("half height") << 4 << QSize(800, 120) << QSize(800, 60);
    }

    void splitScreenModes()
    {
        QFETCH(int, mode);
        QFETCH(QSize, size);
        QFETCH(QSize, eye);
        QImage picture = filled(Qt::black, {800, 120});
        QPainter(&picture).fillRect(400, 40, 40, 40, Qt::white);
        CIInput input = inputOf(clipOf(picture, "bar.mp4"));
        input.editKinds |= EditKind_3D;
        for (const int swapped : {0, 1}) {
            input.video3D = {Mode3D::Off, 0, 0, Mode3D(mode), 50, swapped};
            const QImage result = firstFrame(input);
            QCOMPARE(result.size(), size);
            // The second view always ends in the lower right corner, so one formula serves both
            // arrangements: it starts at (800, 0) side by side and at (0, 120) when stacked.
            const QRect second(QPoint(size.width() - eye.width(), size.height() - eye.height()), eye);
            // The distance between the white bar's left edges in the two views is the shift
            // between the eyes. At a depth of 50 it is 2.5% of a view's width, 20 pixels of 800 or
            // 10 of 400, and swapping the eyes turns its sign.
            const int apart =
                boundsOf(result.copy(second), isBright).left() - boundsOf(result.copy({{}, eye}), isBright).left();
            COMPARE_NEAR(apart, (swapped ? -0.025 : 0.025) * eye.width(), 1);
        }
    }

    void anaglyphModes()
    {
        QImage picture = filled(Qt::black, {800, 120});
        QPainter(&picture).fillRect(400, 0, 100, 60, Qt::white);
        // This strip is wide enough for column 400 to lie far from its ends, so the colour there
        // depends on how a mode mixes the two views and not on their shift.
        QPainter(&picture).fillRect(100, 60, 600, 60, QColor(200, 120, 40));
        CIInput input = inputOf(clipOf(picture, "anaglyph.mp4"));
        input.editKinds |= EditKind_3D;
        QSet<QPair<QRgb, QRgb>> looks;
        for (int mode = 10; mode <= 19; ++mode) {
            input.video3D = {Mode3D::Off, 0, 0, Mode3D(mode), 50, 0};
            const QImage result = firstFrame(input);
            QCOMPARE(result.size(), picture.size());
            // Each edge of the white block is seen by one eye only.
            const QColor left = mode <= 13 ? Qt::red : mode <= 16 ? Qt::green : Qt::yellow;
            COMPARE_COLOR(result.pixelColor(400, 30), left);
            // The other eye sees the complementary colour, which the exclusive or yields: red
            // turns into cyan and yellow into blue.
            COMPARE_COLOR(result.pixelColor(500, 30), QColor(left.rgb() ^ 0xffffff));
            looks.insert({left.rgb(), result.pixel(400, 90)});
        }
        // Modes that share an edge colour must still treat the strip differently. Two modes with
        // the same pair would collapse into one entry of the set.
        QCOMPARE(looks.size(), 10);
    }

    // The last column is the colour matrix expected in the result. A BT.709 source keeps its
    // matrix with libx264 but is converted for mpeg2video.
    void unusualSourcesKeepTheirColours_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("matrix");
        const QSize usual(320, 240);
        const QString bt709 = "-vf scale=out_color_matrix=bt709 -colorspace bt709 -pix_fmt yuv420p";
        QTest::newRow("odd size") << QSize(321, 241) << "-pix_fmt yuv444p"
                                  << "libx264"
                                  << "smpte170m";
        QTest::newRow("10 bits") << usual << "-pix_fmt yuv420p10le"
                                 << "libx264"
                                 << "smpte170m";
        QTest::newRow("full range") << usual << "-pix_fmt yuvj420p"
                                    << "libx264"
                                    << "smpte170m";
        // The pixel format yuvj420p implies full range by itself. Here the format is plain yuv420p
        // and only the tag tells, so ignoring it would shift the colours.
        QTest::newRow("full range by tag")
            << usual << "-vf scale=out_range=pc -color_range pc -pix_fmt yuv420p -c:v ffv1"
            << "libx264"
            << "smpte170m";
        QTest::newRow("rgb") << usual << "-c:v png -pix_fmt rgb24"
                             << "libx264"
                             << "smpte170m";
        QTest::newRow("matrix is kept") << usual << bt709 << "libx264"
                                        << "bt709";
        QTest::newRow("matrix is converted") << usual << bt709 << "mpeg2video"
                                             << "smpte170m";
    }

    void unusualSourcesKeepTheirColours()
    {
        QFETCH(QSize, size);
        QFETCH(QString, options);
        QFETCH(QString, encoder);
        QFETCH(QString, matrix);
        // A strong green exposes a wrong matrix: its luma is about 145 by the BT.601 weights and
        // 167 by those of BT.709, a gap well beyond the tolerance of 5.
        const QColor color(40, 215, 60);
        COOutput output = losslessOutput();
        setFieldText(output.videoCodec, encoder);
        const QImage result = firstFrame(inputOf(clipOf(filled(color, size), "unusual.mkv", options)), output);
        // 4:2:0 chroma needs even sides, so 321x241 comes out as 320x240.
        QCOMPARE(result.size(), QSize(320, 240));
        QVERIFY2(isNear(meanColor(result), color, 5), qPrintable(meanColor(result).name()));
        QCOMPARE(probed(targetOf(output), "stream=pix_fmt,color_range,color_space").split('\n'),
                 QStringList({"yuv420p", "tv", matrix}));
    }

    void hdrIsToneMappedUnlessTheOutputCanHoldIt()
    {
        const QColor color(150, 90, 60);
        // The still is converted to PQ in BT.2020 with its white at 203 cd/m², so tone mapping has
        // to bring back roughly the colour that was painted.
        const CIInput input = inputOf(clipOf(
            filled(color), "hdr.mp4",
            "-vf format=gbrp,zscale=tin=709:pin=709:t=smpte2084:p=2020:m=2020_ncl:r=tv:npl=203,format=yuv420p10le "
            "-color_trc smpte2084 -color_primaries bt2020 -colorspace bt2020nc"));
        COOutput output = losslessOutput();
        const QColor mapped = meanColor(firstFrame(input, output));
        QVERIFY2(isNear(mapped, color, 10), qPrintable(mapped.name()));
        QCOMPARE(probed(targetOf(output), "stream=color_transfer"), "bt709");

        // With ten bits the output can hold HDR, so the PQ transfer has to pass through unmapped.
        setFieldText(output.extraParameters, "-preset ultrafast -pix_fmt yuv420p10le");
        QCOMPARE(probed(converted({input}, output), "stream=color_transfer"), "smpte2084");
    }

    void theSizeMayChangeInMidStream()
    {
        const QString path = TestEnvironment::path("changing.ts");
        // MPEG transport streams can be joined by appending bytes. The result changes from 320x240
        // to 640x480 halfway, and its timestamps start over there.
        QVERIFY(writeFile(path, readFile(clipOf(quarters(), "first.ts"))
                                    + readFile(clipOf(quarters({640, 480}), "second.ts"))));
        CIInput input = inputOf(path);
        // Deinterlacing and a crop are both switched on so that the change of size has to pass
        // through them too.
        input.effect.deinterlace = 1;
        // The crop is the upper left quarter of the size probed, which is red in both parts.
        input.crop = {0, 0, input.mediaInfo.width / 2, input.mediaInfo.height / 2};
        const QList<QImage> result = frames(converted({input}));
        // Each part has 15 pictures, so 30 means that none were lost at the join.
        QCOMPARE(result.size(), 30);
        COMPARE_COLOR(meanColor(result.first()), Qt::red);
        COMPARE_COLOR(meanColor(result.last()), Qt::red);
    }
};

RECASTER_TEST_MAIN(PictureTest)
#include "tst_picture.moc"
