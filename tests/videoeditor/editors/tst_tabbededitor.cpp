/*
 * Drives the video editor window by clicks, typed values and direct slot calls, then checks what
 * the preview shows, what GetEditParams writes to the item and, in one test, the converted frames.
 * One generated 59 second clip, made before the first test, serves the video tests. A test adds
 * its clip to a Workbench and hands the row to Editor, whose constructor shows and initialises the
 * window. The preview catches up with an edit later, so checks on its picture wait with
 * EVENTUALLY.
 */
#include "editors/zvvideoeditor.h"
#include "editortest.h"
#include "model/zvwatermarkhelper.h"
#include "support/testmain.h"
#include "widgetry/wkvideoviewer.h"

#include <QTabWidget>

using namespace TestMedia;

namespace {

struct Editor : ZvVideoEditor
{
    Editor(const QModelIndex &row, EditorTab tab)
    {
        resize(900, 600);
        show();
        QVERIFY(Init(row, tab));
    }

    QTabWidget *tabs() const { return child<QTabWidget>(this, "tabVideoEdit"); }
    QImage output() const { return child<WkVideoViewer>(this, "wdgOutVideo")->currentFrame(); }
    // Gives just the seconds field, so 1:05 would come back as 5; the 59 second clip keeps the
    // values read here below a minute.
    int seconds(const QString &field) const { return child<QTimeEdit>(this, field)->time().second(); }
};

} // namespace

class TabbedEditorTest : public QObject
{
    Q_OBJECT

    QString m_clip;

private slots:
    void initTestCase()
    {
        // The blue quarter is red during the third and the fourth second.
        m_clip = makeQuarters("quarters.mp4", 59, ",drawbox=0:120:160:120:red:fill:enable='between(t,1.99,3.99)'");
    }

    void editsAllTabsWhileThePreviewRuns()
    {
        Workbench bench;
        const QModelIndex row = bench.add(m_clip);
        Editor editor(row, ZvVideoEditor::EditorTab_Effect);
        QVERIFY(!editor.isParamsChanged() && !isOffered(editor, "btnTrimStart"));
        auto *previewVolume = child<QSlider>(&editor, "previewVolume");
        QCOMPARE(previewVolume->toolTip(), QString("%1%").arg(previewVolume->value()));
        click(editor, "btnPlay");
        EVENTUALLY(shows(editor.output(), 0.25, 0.25, Qt::red));

        enter(editor, "spxSaturation", -100);
        click(editor, "chkApplyToAll");
        EVENTUALLY(colorAt(editor.output(), 0.25, 0.25).hsvSaturation() < 16);

        editor.tabs()->setCurrentIndex(ZvVideoEditor::EditorTab_Trim);
        enterSeconds(editor, "tmTrimStart", 2);
        enterSeconds(editor, "tmTrimLength", 2);

        editor.tabs()->setCurrentIndex(ZvVideoEditor::EditorTab_Crop);
        enter(editor, "spinCropWidth", 20);
        // The typed 20 is raised to 32, and the height follows in the picture's 4:3 as 24.
        QCOMPARE(zoneIn(editor, "spinCrop"), QRect(0, 0, 32, 24));
        enter(editor, "spinCropWidth", 160);
        enter(editor, "spinCropLeft", 80);
        enter(editor, "spinCropTop", 120);
        // The crop spans x 80 to 240 and y 120 to 240 of the 320 x 240 picture: its left half
        // comes from the quarter that turns red, its right half from the grey one.
        EVENTUALLY(shows(editor.output(), 0.75, 0.25, grey));

        editor.tabs()->setCurrentIndex(ZvVideoEditor::EditorTab_Watermark);
        click(editor, "chkWatermarkEnable");
        click(editor, "radioWatermarkPic");
        bench.dialogs.chooseFile(makePicture("logo.png", {400, 400}, Qt::yellow));
        click(editor, "btnWatermarkPicSel");
        enter(editor, "spinWatermarkLeft", 200);
        enter(editor, "spinWatermarkTop", 150);
        enter(editor, "spinWatermarkTransparent", 0);
        EVENTUALLY(shows(editor.output(), 0.75, 0.75, Qt::yellow));

        bool applyToAll = false;
        QVERIFY(editor.isParamsChanged() && editor.GetEditParams(row, applyToAll) && applyToAll);
        QVERIFY(!editor.isParamsChanged());
        const QList<QImage> converted = frames(bench.convert(row));
        // Two seconds give 10 frames, 0.2 s each. A trim one frame early or late would take in a
        // picture from outside the red period, hence the look at the first and the last frame.
        QCOMPARE(converted.size(), 10);
        // Without its colour, red keeps its luma: 0.299 x 255 = 76.
        const QColor redWithoutColor(76, 76, 76);
        for (const QImage &frame : {converted.first(), converted.last()}) {
            QVERIFY(shows(frame, 0.25, 0.25, redWithoutColor) && shows(frame, 0.75, 0.25, grey));
            QVERIFY(shows(frame, 0.75, 0.75, Qt::yellow) && shows(frame, 0.95, 0.75, grey));
        }
    }

    void discardedTextLeavesTheItemsPicture()
    {
        Workbench bench;
        const QModelIndex row = bench.add(m_clip);
        const CIInput *input = bench.item(row)->input();
        const auto writeText = [&row](const QString &text, bool keep) {
            Editor editor(row, ZvVideoEditor::EditorTab_Watermark);
            QVERIFY(!editor.isParamsChanged());
            editor.on_chkWatermarkEnableStateChanged(Qt::Checked);
            typeWatermark(editor, text);
            bool applyToAll = false;
            QVERIFY(!keep || editor.GetEditParams(row, applyToAll));
        };

        writeText("kept", true);
        // Read into memory before the second editor opens, so the comparison below also notices a
        // file overwritten under the same name.
        const QImage kept(QString::fromUtf8(input->watermark.file));
        QVERIFY(!kept.isNull());
        writeText("thrown away", false);
        QCOMPARE(QImage(QString::fromUtf8(input->watermark.file)), kept);
        QCOMPARE(filesIn(WkSettings::outputTempDir()).size(), 1);
    }

    void setsTheTrimFromThePlayPosition()
    {
        Workbench bench;
        Editor editor(bench.add(m_clip), ZvVideoEditor::EditorTab_Trim);
        enterSeconds(editor, "tmTrimStart", 20);
        // Nothing has played yet, so the end goes to the clip's end: 59 - 20 = 39.
        editor.on_trimEnd();
        QCOMPARE(editor.seconds("tmTrimLength"), 39);

        click(editor, "btnPlayTrim");
        editor.on_pause();
        auto *bar = child<QSlider>(&editor, "trimSeekingBar");
        QCOMPARE(bar->value(), 20);
        EVENTUALLY(!editor.output().isNull());
        // One page step moves the bar from 20 to 30, where the button then puts the trim's end.
        QTest::keyClick(bar, Qt::Key_PageUp);
        EVENTUALLY(isOffered(editor, "btnTrimEnd"));
        click(editor, "btnTrimEnd");
        QCOMPARE(editor.seconds("tmTrimEnd"), 30);

        click(editor, "btnStop");
        QVERIFY(editor.output().isNull() && isOffered(editor, "btnPlayTrim") && !isOffered(editor, "btnTrimStart"));
    }

    void offersOnlySoundAndTrimForAudio()
    {
        Workbench bench;
        const QModelIndex row = bench.add(makeClip("sound.wav", {.seconds = 4, .picture = ""}), bench.profile("MP3"));
        Editor editor(row, ZvVideoEditor::EditorTab_Effect);
        QVERIFY(!editor.tabs()->isTabEnabled(ZvVideoEditor::EditorTab_Crop) && !isOffered(editor, "sliderHue"));
        editor.setAudioMode();
        QCOMPARE(editor.tabs()->count(), 2);

        enter(editor, "spxOutputVolume", 117);
        editor.on_trimStartChanged({0, 0, 1});
        editor.tabs()->setCurrentIndex(ZvVideoEditor::EditorTab_Trim);
        // The reset acts on the page in front: the trim start returns to 0, while the volume set
        // on another page stays.
        editor.resetCurrentPage();
        // Starts as true, so that the false checked below has to come from GetEditParams.
        bool applyToAll = true;
        QVERIFY(editor.GetEditParams(row, applyToAll) && !applyToAll);
        QCOMPARE(bench.item(row)->input()->effect.volume, 300);
        QCOMPARE(bench.item(row)->input()->trimStart, 0.0);

        editor.resetAll();
        QVERIFY(editor.isParamsChanged());
        bench.model.removeAll();
        QVERIFY(!editor.isParamsChanged() && !editor.Init({}, 0));
    }
};

RECASTER_TEST_MAIN(TabbedEditorTest)
#include "tst_tabbededitor.moc"
