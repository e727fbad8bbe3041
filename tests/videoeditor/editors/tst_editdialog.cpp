/*
 * Drives the video edit dialog through its own widgets and compares what the fields show, what the
 * output pane paints and what a conversion writes. A Workbench supplies the model, the items and
 * the converter, and it also holds the queued answers for message boxes and file or colour
 * choosers. A typical test adds a clip, opens the dialog on its row, enters settings, applies them
 * and examines the first frame of the converted file. Settings reach the item only when they are
 * applied or saved, so converting has to come after that. Answers are queued before the click that
 * raises the question.
 */
#include "editors/watermarkrenderer.h"
#include "editors/zvvideoeditdialog.h"
#include "editors/zvvideoeditorex.h"
#include "editortest.h"
#include "support/mouse.h"
#include "support/testmain.h"
#include "widgetry/wkplayseekingbar.h"
#include "widgetry/wkvideooperationviewer.h"

#include <QColorDialog>
#include <QLabel>
#include <QTreeView>

using namespace TestMedia;

namespace {

// The dialog under test, already initialised, shown and with a current item once the constructor
// ends. The accessors find widgets by object name, so renaming one in the form breaks them.
struct EditDialog : ZvVideoEditDialog
{
    EditDialog(Workbench &bench, const QModelIndex &row, EditPage page)
    {
        // Has to precede init, so that tests start playback themselves with btnPlay. The last test
        // builds the plain dialog instead and expects playback to begin unasked.
        TestEnvironment::setProductParameters({{"isEditDialogAutoPreview", "0"}});
        init(&bench.model, row, page);
        adjuestDlgSizeAndShow(nullptr);
        EVENTUALLY(editor()->currentItem());
    }

    ZvVideoEditorEx *editor() const { return child<ZvVideoEditorEx>(this, "frmEditor"); }
    QTreeView *tree() const { return child<QTreeView>(this, "videoItemView"); }
    WkVideoOperationViewer *sourcePane() const { return child<WkVideoOperationViewer>(this, "frmOrgVideoViewer"); }
    WkVideoOperationViewer *outputPane() const { return child<WkVideoOperationViewer>(this, "frmOutVideoViewer"); }
    QImage output() const { return outputPane()->currentFrame(); }
    QString label(const QString &name) const { return child<QLabel>(this, name)->text(); }

    void clickRow(const QModelIndex &row, Qt::KeyboardModifiers modifiers = {}) const
    {
        // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
        // tree itself.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, modifiers, tree()->visualRect(row).center());
    }

    /// Pauses before the clip can end, whatever the load on the machine.
    void showPausedPicture() const
    {
        click(*this, "btnPlay");
        editor()->pausePreview();
        // Both panes must hold a frame, because tests go on to read or drag in either of them.
        EVENTUALLY(!output().isNull() && !sourcePane()->currentFrame().isNull());
    }

    QList<int> enabledPages() const
    {
        QList<int> pages;
        // The scan begins at EditPage_None and ends one past EditPage_Audio, so a number outside
        // the real pages that was reported as enabled would turn up in the list and fail the
        // comparison.
        for (int page = EditPage_None; page <= EditPage_Audio + 1; ++page) {
            if (editor()->isPageEnabled(page))
                pages.append(page);
        }
        return pages;
    }
};

/// The mean difference of the colour channels, on a coarse grid.
double difference(const QImage &a, const QImage &b)
{
    // Shrinking both pictures to one small grid lets frames of different sizes be compared and
    // averages out coding noise.
    constexpr QSize grid(32, 24);
    const QImage smallA = a.scaled(grid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage smallB = b.scaled(grid, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < grid.height(); ++y) {
        for (int x = 0; x < grid.width(); ++x) {
            const QRgb p = smallA.pixel(x, y);
            const QRgb q = smallB.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Divides by 3 * 32 * 24 = 2304 channel values, so the result runs from 0 for equal pictures
    // to 255 for black against white. Plain red against black gives 85.
    return sum / (3 * grid.width() * grid.height());
}

/// Applies and converts. The paused output pane must have come to show the same picture.
void applyAndConvert(const Workbench &bench, const EditDialog &dialog, QImage &frame)
{
    // The frame goes back through a parameter because QVERIFY contains a bare return, which needs
    // a void function.
    click(dialog, "btnApply");
    QVERIFY(!isOffered(dialog, "btnApply"));
    // The conversion is given only the item's index and knows nothing of the dialog's fields, so
    // the settings must have been applied by now.
    frame = frameAt(bench.convert(dialog.lastEditItem()), 0);
    QVERIFY(!frame.isNull());
    // The pane may repaint later than the click, hence the wait. A mean of 4 out of 255 leaves
    // room for lossy coding but not for a misplaced crop or watermark.
    EVENTUALLY(difference(dialog.output(), frame) < 4);
}

} // namespace

// The generated clips are shared by the tests. Models, items and dialogs are local to a test, so
// settings stored in one item do not carry over to the next test.
class EditDialogTest : public QObject
{
    Q_OBJECT

    QString m_clip;
    QString m_otherClip;
    QString m_sound;

private slots:
    void initTestCase()
    {
        // A 320 by 240 picture with red at the top left, green at the top right, blue at the
        // bottom left and grey at the bottom right. The colour checks below rely on this layout.
        m_clip = makeQuarters("quarters.mp4", 2);
        // Differs from the first clip in size as well as colour, which shows whether settings
        // carried from one item to another are scaled.
        m_otherClip = makeClip("black.mp4", {.seconds = 1, .size = {640, 480}, .picture = "color=c=black"});
        m_sound = makeClip("sound.wav", {.picture = ""});
    }

    void cropsAndZooms_data()
    {
        // The column "red" is where the red part must lie in the converted frame. Letterbox scales
        // by the smaller ratio, 320 / 240 = 4/3: the area becomes 320 by 160 with 40 empty rows
        // above, and red is 160 * 4/3 = 213 wide.
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QRect>("red");

        // The area is 240 by 120, of which the left 160 are red. It goes into 320 by 240.
        QTest::newRow("letterbox") << "Letterbox" << QRect(0, 40, 213, 160);
        // Halfway between the other two scales, 5/3: the area becomes 400 by 200, 40 columns are
        // lost on each side, and red keeps 267 - 40 = 227.
        QTest::newRow("medium") << "Medium" << QRect(0, 20, 227, 200);
        // Scales by the larger ratio, 2: the area becomes 480 by 240, 80 columns are lost on each
        // side, and red keeps 320 - 80 = 240.
        QTest::newRow("pan and scan") << "Pan & Scan" << QRect(0, 0, 240, 240);
        // Stretches each direction by its own ratio, 4/3 across and 2 down, so nothing is cut and
        // no bars appear.
        QTest::newRow("full") << "Full" << QRect(0, 0, 213, 240);
    }

    void cropsAndZooms()
    {
        QFETCH(QString, zoom);
        QFETCH(QRect, red);
        Workbench bench;
        const EditDialog dialog(bench, bench.add(m_clip), EditPage_Crop);
        dialog.showPausedPicture();
        // The ratio is kept by default, so it has to be switched off first. Otherwise a width of
        // 240 would bring a height of 180 with it.
        click(dialog, "chkKeepAspectRatio");
        enter(dialog, "spinCropWidth", 240);
        enter(dialog, "spinCropHeight", 120);
        choose(dialog, "cmbZoomMode", zoom);

        QImage frame;
        applyAndConvert(bench, dialog, frame);
        const QRect found = boundsOf(frame, Qt::red);
        // Scaling and lossy coding blur the edges by a pixel or two, so the corners are compared
        // with a small tolerance.
        QVERIFY2((found.topLeft() - red.topLeft()).manhattanLength() <= 3
                     && (found.bottomRight() - red.bottomRight()).manhattanLength() <= 5,
                 qPrintable(QDebug::toString(found)));
        QVERIFY(shows(frame, 0.9, 0.5, Qt::green));
    }

    void cropAreaFollowsFieldsMouseAndKeys()
    {
        Workbench bench;
        const EditDialog dialog(bench, bench.add(m_clip), EditPage_Crop);
        const auto area = [&dialog] { return zoneIn(dialog, "spinCrop"); };
        WkVideoOperationViewer *pane = dialog.sourcePane();

        // Only the width is entered; the kept 4:3 ratio supplies the height of 120.
        enter(dialog, "spinCropWidth", 160);
        QCOMPARE(area(), QRect(0, 0, 160, 120));
        // With a width of 160 the left edge can be at most 320 - 160 = 160, so 161 ends there. The
        // Right key cannot push it further, while Down still moves the area by one row.
        enter(dialog, "spinCropLeft", 161);
        QTest::keyClick(pane, Qt::Key_Right);
        QTest::keyClick(pane, Qt::Key_Down);
        QCOMPARE(area(), QRect(160, 1, 160, 120));

        dialog.showPausedPicture();
        const QRect video = pane->videoRect();
        // The press lands at about (240, 60) of the source, inside the area. The drag asks for 240
        // to the left and 180 down, and the area stops at the picture's edges, at left 0 and top
        // 240 - 120 = 120.
        dragMouse(pane, video.center() + QPoint(video.width(), -video.height()) / 4, video.bottomLeft());
        QCOMPARE(area(), QRect(0, 120, 160, 120));
        EVENTUALLY(shows(dialog.output(), 0.9, 0.1, Qt::blue));

        choose(dialog, "cmbAspectRatioMode", "16:9");
        // The width stays and the height becomes 160 * 9 / 16 = 90. The area shrinks about its
        // centre, so the top moves from 120 to 120 + 30 / 2 = 135.
        QCOMPARE(area(), QRect(0, 135, 160, 90));
        click(dialog, "chkKeepAspectRatio");
        enter(dialog, "spinCropWidth", 10);
        // 16 is the smallest width accepted. The height keeps its 90 because the ratio is no
        // longer tied.
        QCOMPARE(area(), QRect(0, 135, 16, 90));

        click(dialog, "btnRestoreDefaults");
        QCOMPARE(pane->focusRect(), QRect(0, 0, 320, 240));
        // Nothing was applied in this test, so the defaults equal what the item holds and there is
        // nothing left to apply.
        QVERIFY(!isOffered(dialog, "btnApply"));
    }

    void changesColorsAndVolume()
    {
        Workbench bench;
        const QModelIndex row = bench.add(m_clip);
        const EditDialog dialog(bench, row, EditPage_Effect);
        dialog.showPausedPicture();
        enter(dialog, "spinSaturation", -100);
        child<QSlider>(&dialog, "sliderBrightness")->setValue(40);
        QCOMPARE(child<QSpinBox>(&dialog, "spinBrightness")->value(), 40);
        click(dialog, "btnAudio");
        enter(dialog, "spinOutputVolume", 50);

        QImage frame;
        applyAndConvert(bench, dialog, frame);
        QVERIFY(colorAt(frame, 0.25, 0.25).hsvSaturation() < 16);
        // The bottom right quarter is grey already, so it shows the brightness change apart from
        // the loss of saturation.
        QVERIFY(colorAt(frame, 0.75, 0.75).value() > grey.value() + 20);
        // The source pane must keep showing the unedited picture.
        QVERIFY(shows(dialog.sourcePane()->currentFrame(), 0.25, 0.25, Qt::red));
        // A volume of 50 must halve the loudness measured in the source clip.
        QVERIFY(std::abs(loudness(samples(bench.convert(row))) / loudness(samples(m_clip)) - 0.5) < 0.05);
    }

    void drawsATextWatermarkOnAnOutputOfTheSourcesSize()
    {
        Workbench bench;
        const QModelIndex row = bench.add(m_otherClip);
        // A precondition: the output has no size of its own, so the 640*480 in the label must come
        // from the source.
        QVERIFY(bench.item(row)->output(0, false)->keepsSourceSize());
        const EditDialog dialog(bench, row, EditPage_Watermark);
        QCOMPARE(dialog.label("labelOutResolution"), "Resolution: 640*480");
        QCOMPARE(dialog.label("labelOutAspectRatio"), "Aspect Ratio: 4:3");
        dialog.showPausedPicture();

        click(dialog, "chkWatermarkEnable");
        typeWatermark(dialog, "HHH");
        enter(dialog, "spinWatermarkLeft", 320);
        enter(dialog, "spinWatermarkTop", 120);
        enter(dialog, "spinWatermarkWidth", 200);
        // Watermarks are half transparent unless told otherwise, as the picture test shows, and
        // blended text would not be found as pure yellow.
        enter(dialog, "spinWatermarkTransparent", 0);
        const QRect place = zoneIn(dialog, "spinWatermark");
        bench.dialogs.expect<QColorDialog>([](QColorDialog *colors) {
            colors->setCurrentColor(Qt::yellow);
            colors->accept();
        });
        click(dialog, "btnWatermarkTextColor");
        // Neither the new colour nor Return in the text field may move or resize the watermark.
        QTest::keyClick(child<QWidget>(&dialog, "edtWatermarkText"), Qt::Key_Return);
        QCOMPARE(zoneIn(dialog, "spinWatermark"), place);
        EVENTUALLY(boundsOf(dialog.output(), Qt::yellow).isValid());

        QImage frame;
        applyAndConvert(bench, dialog, frame);
        const QRect text = boundsOf(frame, Qt::yellow);
        // The text must fill nearly all of the 200 columns entered and stay inside its zone.
        QVERIFY2(place.contains(text) && text.width() > 180, qPrintable(QDebug::toString(text)));
        // Positions are stored as fractions of the frame: 320 of 640 is 0.5.
        QCOMPARE(bench.item(row)->zvWatermarkHelper()->left, 0.5);
    }

    void drawsAPictureWatermarkAndAppliesItToAll()
    {
        Workbench bench;
        // Another row is added after this one, so the index has to be persistent.
        const QPersistentModelIndex other = bench.add(m_otherClip);
        const EditDialog dialog(bench, bench.add(m_clip), EditPage_Watermark);
        dialog.showPausedPicture();
        click(dialog, "chkWatermarkEnable");
        click(dialog, "radioWatermarkPic");
        bench.dialogs.chooseFile(makePicture("logo.png", {200, 40}, Qt::white));
        click(dialog, "btnWatermarkPicSel");
        enter(dialog, "spinWatermarkTop", 160);
        // 241 plus the width of 80 is one column more than the frame's 320. The expected left is
        // 0, not the nearest fitting 240. The 80 is a quarter of the frame's width, to which the
        // 200 wide picture was limited.
        child<QSpinBox>(&dialog, "spinWatermarkLeft")->setValue(241);
        QCOMPARE(zoneIn(dialog, "spinWatermark"), QRect(0, 160, 80, 40));
        // Typed numbers that do not fit are refused whole, not cut to the digits that do.
        enter(dialog, "spinWatermarkLeft", 241);
        // From top 160 a height of 90 would reach 250 in a frame of 240 rows, so the field keeps
        // 40.
        enter(dialog, "spinWatermarkHeight", 90);
        QCOMPARE(zoneIn(dialog, "spinWatermark"), QRect(0, 160, 80, 40));

        QImage frame;
        applyAndConvert(bench, dialog, frame);
        // The point is pixel (64, 180), inside the zone, where half transparent white over blue
        // gives (128, 128, 255). The next two points lie just right of the zone and above it and
        // must remain blue.
        QVERIFY(shows(frame, 0.2, 0.75, QColor(128, 128, 255)));
        QVERIFY(shows(frame, 0.3, 0.75, Qt::blue) && shows(frame, 0.2, 0.6, Qt::blue));

        bench.dialogs.answer(QMessageBox::Yes);
        click(dialog, "btnApplyToAll");
        // The point is pixel (128, 360) of the 640 by 480 frame. It is covered only if the
        // watermark grew with the frame; at its old width of 80 pixels it would miss.
        QVERIFY(shows(frameAt(bench.convert(other), 0), 0.2, 0.75, grey));
    }

    void measuresTheWatermarkInAnOutputOfItsOwnSize()
    {
        Workbench bench;
        const EditDialog dialog(bench, bench.add(m_clip, bench.profile("DVD (PAL)")), EditPage_Watermark);
        QCOMPARE(dialog.label("labelOutResolution"), "Resolution: 720*576");
        click(dialog, "chkWatermarkEnable");
        click(dialog, "radioWatermarkPic");
        bench.dialogs.chooseFile(makePicture("large.png", {1000, 1000}, Qt::yellow));
        click(dialog, "btnWatermarkPicSel");
        enter(dialog, "spinWatermarkTransparent", 0);
        dialog.showPausedPicture();
        const QRect video = dialog.outputPane()->videoRect();
        // The press lands on the watermark in the top left corner. The drag asks for more than
        // there is room for, so the zone stops at 720 - 180 = 540 and 576 - 144 = 432.
        dragMouse(dialog.outputPane(), video.topLeft() + QPoint(20, 20), video.bottomRight());
        QCOMPARE(zoneIn(dialog, "spinWatermark"), QRect(540, 432, 180, 144));

        QImage frame;
        applyAndConvert(bench, dialog, frame);
        QVERIFY(shows(frame, 0.77, 0.77, Qt::yellow) && shows(frame, 0.73, 0.77, grey));
    }

    void fitsAWatermarkToItsFrame()
    {
        // Each side is limited separately to a quarter of the frame, 1920 / 4 and 1080 / 4, so the
        // picture's own proportions are not kept. In the next case only 1920 - 1700 = 220 columns
        // remain to the right.
        QCOMPARE(fitWatermarkPictureSize({1000, 500}, {0, 0}, {1920, 1080}), QSize(480, 270));
        QCOMPARE(fitWatermarkPictureSize({1000, 500}, {1700, 0}, {1920, 1080}), QSize(220, 270));
        const PictureFrame anamorphic{{720, 576}, 16, 9};
        // A 720 by 576 frame shown at 16:9 has pixels about 1.42 times as wide as high, so 300
        // becomes 210 columns. The height is cut to the 576 - 540 = 36 rows left, without
        // narrowing the text again.
        QCOMPARE(fitWatermarkTextSize({300, 50}, anamorphic.pixelAspect(), {0, 540}, anamorphic.size), QSize(210, 36));
    }

    void writesSplitScreenAndAnaglyph()
    {
        Workbench bench;
        const EditDialog dialog(bench, bench.add(m_clip), EditPage_3D);
        for (const char *slider : {"slider3DDepth", "sliderBrightness", "sliderHue", "outputVolume"})
            QCOMPARE(child<QSlider>(&dialog, slider)->tickInterval(), 25);
        dialog.showPausedPicture();
        click(dialog, "chk3DEnable");
        // The first 3D layout puts both eyes side by side in the unchanged 320 by 240 frame, so
        // each gets half the width. Top and bottom instead doubles the height to 480.
        QCOMPARE(dialog.label("labelOutLREyeResolution"), "Left/Right Eye Size: 160*240");
        click(dialog, "radioTopBottom");
        QCOMPARE(dialog.label("labelOutResolution"), "Resolution: 320*480");

        QImage frame;
        applyAndConvert(bench, dialog, frame);
        QCOMPARE(frame.size(), QSize(320, 480));
        // Both points fall on the same spot of the red quarter, once in the upper eye's picture
        // and once in the lower's.
        QVERIFY(shows(frame, 0.25, 0.12, Qt::red) && shows(frame, 0.25, 0.62, Qt::red));

        click(dialog, "radio3DAnaglyph");
        choose(dialog, "cmb3DAnaglyph", "Red/cyan anaglyph, monochrome");
        enter(dialog, "spin3DDepth", 50);
        applyAndConvert(bench, dialog, frame);
        // An anaglyph lays both eyes over each other, so the frame returns to the size of the
        // source.
        QCOMPARE(frame.size(), QSize(320, 240));
        // Flat areas turn grey, and the eyes disagree at the edge between them.
        QVERIFY(colorAt(frame, 0.25, 0.25).hsvSaturation() < 32);
        QVERIFY(colorAt(frame, 0.5, 0.25).hsvSaturation() > 64);
    }

    void aLanguageChangeLeavesTheSettingsAlone()
    {
        Workbench bench;
        const EditDialog dialog(bench, bench.add(m_clip), EditPage_3D);
        click(dialog, "chk3DEnable");
        click(dialog, "radio3DAnaglyph");
        click(dialog, "btnCrop");
        choose(dialog, "cmbZoomMode", "Full");
        choose(dialog, "cmbAspectRatioMode", "16:9");
        // Applying first makes the editor unmodified, so a setting disturbed by the language
        // change would show in isModified.
        click(dialog, "btnApply");

        QEvent languageChange(QEvent::LanguageChange);
        // sendEvent delivers before it returns, so the results can be checked at once and the
        // event may live on the stack.
        QCoreApplication::sendEvent(dialog.editor(), &languageChange);
        QVERIFY(!dialog.editor()->isModified());
        QCOMPARE(child<QComboBox>(&dialog, "cmbZoomMode")->currentText(), "Full");
    }

    void asksBeforeClosing_data()
    {
        QTest::addColumn<bool>("byWindowButton");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        for (const auto answer : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            QTest::addRow("Close, %x", answer) << false << answer;
            QTest::addRow("window, %x", answer) << true << answer;
        }
    }

    void asksBeforeClosing()
    {
        QFETCH(bool, byWindowButton);
        QFETCH(QMessageBox::StandardButton, answer);
        Workbench bench;
        const QModelIndex row = bench.add(m_clip);
        const ZvVideoModelItem *item = bench.item(row);
        // Copies the raw bytes of the item's settings at each call, so a change in any field of
        // the record shows without naming the fields.
        const auto record = [item] { return QByteArray(reinterpret_cast<char *>(item->input()), sizeof(CIInput)); };
        const QByteArray before = record();

        EditDialog dialog(bench, row, EditPage_Watermark);
        click(dialog, "chkWatermarkEnable");
        typeWatermark(dialog, "draft");
        bench.dialogs.answer(answer);
        if (byWindowButton)
            dialog.close();
        else
            click(dialog, "btnClose");

        // Yes alone may store the draft. No closes without storing, and Cancel leaves the dialog
        // open with the item still untouched.
        const bool saved = answer == QMessageBox::Yes;
        QCOMPARE(bench.dialogs.messages().size(), 1);
        QCOMPARE(dialog.isVisible(), answer == QMessageBox::Cancel);
        QCOMPARE(dialog.result() == QDialog::Accepted, saved);
        QCOMPARE(record() != before, saved);
        QCOMPARE(item->zvWatermarkHelper()->textImagePath.isEmpty(), !saved);
    }

    void movesFromItemToItem()
    {
        Workbench bench;
        const QPersistentModelIndex first = bench.add(m_clip);
        const QPersistentModelIndex second = bench.add(m_sound, bench.profile("MP3"));
        const EditDialog dialog(bench, first, EditPage_Effect);
        QCOMPARE(dialog.enabledPages(), QList<int>({1, 2, 3, 4, 5}));
        enter(dialog, "spinHue", 30);

        // Clearing the selection chooses no other item, so the pending hue must not raise a
        // question yet.
        dialog.clickRow(first, Qt::ControlModifier);
        QVERIFY(!dialog.tree()->selectionModel()->hasSelection());
        QVERIFY(bench.dialogs.messages().isEmpty());
        // Cancel must undo the move: the first row is selected again and the unsaved hue stays in
        // its field.
        bench.dialogs.answer(QMessageBox::Cancel);
        dialog.clickRow(second);
        QVERIFY(dialog.tree()->selectionModel()->isSelected(first));
        QCOMPARE(child<QSpinBox>(&dialog, "spinHue")->value(), 30);

        bench.dialogs.answer(QMessageBox::Yes);
        dialog.clickRow(second);
        QCOMPARE(bench.item(first)->input()->effect.hue, 30.0);
        QCOMPARE(dialog.lastEditItem(), second);
        QCOMPARE(dialog.enabledPages(), QList<int>{EditPage_Audio});
        // The sound has no effect page, so the dialog has to switch to the one page that is
        // enabled.
        QCOMPARE(dialog.showPage(), EditPage_Audio);
        QVERIFY(dialog.outputPane()->isShowStaticPicture());

        dialog.clickRow(first);
        click(dialog, "btnRestoreAll");
        click(dialog, "btnApply");
        QCOMPARE(bench.item(first)->input()->effect.hue, 0.0);
        // One question was cancelled and one answered with Yes. Returning to the first item added
        // none, as nothing had been edited on the second.
        QCOMPARE(bench.dialogs.messages().size(), 2);
    }

    void tellsTheOutputsChannels_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("sourceChannels");
        QTest::addColumn<QString>("profile");
        // 0 makes the output take the source's channel count, and -1 leaves the profile's setting
        // as it is.
        QTest::addColumn<int>("outputChannels");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the profile's own") << "mono.mp4" << 1 << "" << 2 << "Channels: 2";
        QTest::newRow("the source's, in a video") << "mono.mp4" << 1 << "" << 0 << "Channels: 1";
        QTest::newRow("the source's, in ALAC") << "six.wav" << 6 << "M4A (ALAC)" << -1 << "Channels: 6";
        QTest::newRow("no sound to keep") << "silent.mp4" << 0 << "" << 0 << "Channels: -";
    }

    void tellsTheOutputsChannels()
    {
        QFETCH(QString, source);
        QFETCH(int, sourceChannels);
        QFETCH(QString, profile);
        QFETCH(int, outputChannels);
        QFETCH(QString, shown);
        Workbench bench;
        const bool video = source.endsWith(".mp4");
        // The channel count is kept at 1 or more even for the clip that gets no sound.
        const QString path = makeClip(source, {.picture = video ? "testsrc2" : "",
                                               .sound = sourceChannels > 0 ? "sine=f=440" : "",
                                               .channels = std::max(sourceChannels, 1)});
        const QModelIndex row = bench.add(path, profile.isEmpty() ? bench.profile() : bench.profile(profile));
        if (outputChannels >= 0)
            bench.item(row)->output(0, false)->channels = outputChannels;
        const EditDialog dialog(bench, row, EditPage_Audio);
        QCOMPARE(dialog.label("labelOrgChannels"),
                 sourceChannels > 0 ? QString("Channels: %1").arg(sourceChannels) : "Channels: -");
        QCOMPARE(dialog.label("labelOutChannels"), shown);

        // The label is a forecast, so it is held against the channels in the file actually
        // written.
        const int written = inspect(bench.convert(row)).channels;
        QCOMPARE(written > 0 ? QString("Channels: %1").arg(written) : "Channels: -", shown);
    }

    void clearsThePagesOfAnItemThatItCannotEdit()
    {
        Workbench bench;
        const EditDialog dialog(bench, bench.add(m_clip), EditPage_Effect);
        enter(dialog, "spinHue", 30);
        click(dialog, "btnAudio");
        enter(dialog, "spinOutputVolume", 150);
        click(dialog, "btnCrop");
        enter(dialog, "spinCropLeft", 40);

        // Edits are pending on three pages here. Loading nothing must fail and still put the
        // fields back to neutral values, 0 for hue and 100 for volume, without counting as a
        // change.
        QVERIFY(!dialog.editor()->loadItem(nullptr));
        QVERIFY(dialog.enabledPages().isEmpty());
        QCOMPARE(child<QSpinBox>(&dialog, "spinHue")->value(), 0);
        QCOMPARE(child<QSpinBox>(&dialog, "spinOutputVolume")->value(), 100);
        QCOMPARE(zoneIn(dialog, "spinCrop"), QRect());
        QCOMPARE(dialog.label("labelOrgResolution"), "Resolution:");
        QCOMPARE(dialog.label("labelOutChannels"), "Channels: -");
        QVERIFY(!dialog.editor()->isModified());
    }

    void givesAllChildrenOfAMergedItemThe3DSettings()
    {
        Workbench bench;
        const QPersistentModelIndex first = bench.add(m_clip);
        QVERIFY(bench.model.appendMergedItem({first, bench.add(m_otherClip)}));
        const QPersistentModelIndex merged = bench.lastRow();
        QVERIFY(bench.model.addItemOutput(merged));

        const EditDialog dialog(bench, merged, EditPage_Crop);
        // The crop page was asked for, but a merged item offers only the 3D page.
        QCOMPARE(dialog.enabledPages(), QList<int>{EditPage_3D});
        QCOMPARE(child<QComboBox>(&dialog, "cmbChildItem")->count(), 2);
        click(dialog, "chk3DEnable");
        choose(dialog, "cmbChildItem", "black");
        dialog.showPausedPicture();
        // This corner is red in the first child, so black proves that the preview followed the
        // choice of child.
        QVERIFY(shows(dialog.output(), 0.1, 0.1, Qt::black));
        click(dialog, "btnApply");
        // 3D was switched on while the first child was chosen, yet both must have received it.
        for (const int row : {0, 1})
            QCOMPARE(bench.item(merged)->item(row)->input()->output3DMode(), Mode3D::SideBySideHalf);

        // Leaves an edit pending while its item is removed. The editor must then forget the edit
        // and refuse to save, as there is no item to write to.
        enter(dialog, "spin3DDepth", 9);
        bench.model.removeAll();
        QVERIFY(!dialog.editor()->isModified() && !dialog.editor()->saveToItem());
    }

    void aHeldBarShowsTheHandAndTheTrimStartOnlyAfterItsRelease()
    {
        Workbench bench;
        const QModelIndex row = bench.add(
            makeClip("numbered.mp4", {.seconds = 5, .size = {160, 120}, .frameRate = 5, .picture = numberedPicture}));
        // Plays seconds 1 to 5 of the clip, which is why the position starts at 00:00:01.
        bench.item(row)->input()->trimStart = 1;
        bench.item(row)->input()->trimLength = 4;
        const EditDialog dialog(bench, row, EditPage_Effect);
        auto *bar = child<WkPlaySeekingBar>(&dialog, "playSeekingBar");
        QCOMPARE(dialog.label("labelPlayPosition"), "00:00:01/00:00:05");
        click(dialog, "btnPlay");
        EVENTUALLY(bar->isEnabled());

        // Held on the handle while playback runs on for seconds, then moved, and held across the end.
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->pointOf(bar->value()).toPoint());
        const QString held = dialog.label("labelPlayPosition");
        // At 5 frames a second, number 15 is about three seconds into the clip, well past the trim
        // start. The label must not have followed playback there.
        EVENTUALLY(!dialog.output().isNull() && frameNumber(dialog.output()) >= 15);
        QCOMPARE(dialog.label("labelPlayPosition"), held);
        QTest::mouseMove(bar, bar->pointOf(4).toPoint());
        QCOMPARE(dialog.label("labelPlayPosition"), "00:00:04/00:00:05");
        // The play button is offered again once playback has reached the end. The bar must stay
        // enabled and at 4 as long as it is held.
        EVENTUALLY(isOffered(dialog, "btnPlay"));
        QVERIFY(bar->isEnabled() && bar->isSliderDown());
        QCOMPARE(bar->value(), 4);
        QCOMPARE(dialog.label("labelPlayPosition"), "00:00:04/00:00:05");

        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->pointOf(4).toPoint());
        // Only the release lets the bar return to the trim start and become disabled.
        QCOMPARE(dialog.label("labelPlayPosition"), "00:00:01/00:00:05");
        QCOMPARE(bar->value(), 1);
        QVERIFY(!bar->isEnabled());
    }

    void startsByItselfAndFitsASmallScreen()
    {
        Workbench bench;
        ZvVideoEditDialog dialog;
        QVERIFY(!dialog.init(nullptr, {}, EditPage_Crop));
        QVERIFY(dialog.init(&bench.model, bench.add(m_clip), EditPage_Effect));
        // The spy is connected before the dialog is shown, so that the first movement of the bar
        // cannot be missed.
        const QSignalSpy started(child<QSlider>(&dialog, "playSeekingBar"), &QSlider::valueChanged);
        dialog.show();
        EVENTUALLY(!started.isEmpty());

        // What a panel and the window's title bar leave of 1366 by 768.
        QVERIFY2(QRect(0, 0, 1366, 700).contains(dialog.rect()), qPrintable(QDebug::toString(dialog.size())));
    }
};

RECASTER_TEST_MAIN(EditDialogTest)
#include "tst_editdialog.moc"
