/*
 * Drives the clip editor as a user would, commits its segments to the media list, converts them,
 * and checks which parts of the source the files hold. The source tells its own time twice, by
 * numbered frames and by a pitch that rises each second, so a cut can be checked in picture and
 * sound. ClipDialog opens the editor on a row, seeks in it, and hands the result to the model in
 * commit(). The converted file then goes through verifyHoldsSeconds() or a direct look at its
 * frames. Segments are set in whole seconds, counted from the start of the item and not of the
 * file behind it.
 */
#include "editors/zvtrimeditdialog.h"
#include "editors/zvtrimpiecelistview.h"
#include "editors/zvtrimpiecewidget.h"
#include "editortest.h"
#include "support/medialist.h"
#include "support/mouse.h"
#include "support/testdiscs.h"
#include "support/testmain.h"
#include "widgetry/wktrimseekingbar.h"
#include "widgetry/wkvideoviewer.h"

#include <QLabel>
#include <QPushButton>

using namespace TestMedia;
using Ranges = QList<std::pair<int, int>>;

namespace {

// At this rate, second s of the clip starts at frame 10 * s, which the expected numbers in the
// tests build on.
constexpr int framesPerSecond = 10;
// Has to agree with the rate written into countingSound.
constexpr int sampleRate = 48000;

/// The pitch tells the time: 300 Hz, and 100 more for each whole second.
constexpr char countingSound[] = "aevalsrc='0.5*sin(2*PI*(300+100*floor(t))*t)':s=48000";

/// The second of the source that is heard in the twentieth of a second from this time on.
int secondHeardAt(const QList<float> &sound, double seconds)
{
    // A tone crosses zero twice in each cycle, so crossings in a twentieth of a second times 10
    // give its pitch. Second 5 sounds at 800 Hz: 80 crossings, and (800 - 300) / 100 = 5. One
    // miscounted crossing shifts the result by 0.1, which the rounding absorbs. Silence gives -3,
    // which matches no second.
    const QList<float> part = sound.mid(qsizetype(seconds * sampleRate), sampleRate / 20);
    int crossings = 0;
    for (qsizetype i = 1; i < part.size(); ++i)
        crossings += (part[i - 1] < 0) != (part[i] < 0);
    return qRound((crossings * 10 - 300) / 100.0);
}

// Checks that a file holds these seconds of the source, in this order and nothing more. For {5, 1,
// 2} the frames must be 50 to 59, then 10 to 29. Without video the expected list stays empty, so
// the file must have no picture at all.
void verifyHoldsSeconds(const QString &path, const QList<int> &seconds, bool withVideo = true)
{
    QVERIFY(!path.isEmpty());
    const QList<float> sound = samples(path);
    QList<int> expected;
    for (int i = 0; i < seconds.size(); ++i) {
        // Listens close to both ends of each second, at 0.03 to 0.08 and 0.92 to 0.97, so that
        // sound shifted by a tenth of a second is noticed at the joins.
        QCOMPARE(secondHeardAt(sound, i + 0.03), seconds[i]);
        QCOMPARE(secondHeardAt(sound, i + 0.92), seconds[i]);
        for (int frame = 0; withVideo && frame < framesPerSecond; ++frame)
            expected.append(seconds[i] * framesPerSecond + frame);
    }
    // The length may be off by less than a tenth of a second, 4800 samples.
    QVERIFY(std::abs(sound.size() - seconds.size() * sampleRate) < sampleRate / 10);

    QList<int> found;
    for (const QImage &frame : frames(path))
        found.append(frameNumber(frame));
    QCOMPARE(found, expected);
}

// The editor under test, opened on a row and ready for input. The constructor waits until the list
// has a current segment, which current() relies on when it dereferences the pointer.
struct ClipDialog : ZvTrimEditDialog
{
    explicit ClipDialog(const QModelIndex &row)
    {
        QVERIFY(init(row));
        adjuestDlgSizeAndShow(nullptr);
        EVENTUALLY(list()->currentItem());
    }

    ZvTrimPieceListView *list() const { return child<ZvTrimPieceListView>(this, "frmTrimPieceList"); }
    ZvTrimPieceWidget &current() const { return *list()->currentItem(); }
    WkTrimSeekingBar *bar() const { return child<WkTrimSeekingBar>(this, "trimSeekingBar"); }
    QString label(const QString &name) const { return child<QLabel>(this, name)->text(); }

    int frame() const
    {
        const QImage shown = child<WkVideoViewer>(this, "wdgOrgVideo")->currentFrame();
        // No numbered frame gives -1, so a wait for a certain frame goes on while nothing is
        // shown.
        return shown.isNull() ? -1 : frameNumber(shown);
    }

    Ranges ranges() const
    {
        Ranges all;
        for (const ZvTrimPieceWidget *piece : list()->items())
            all.append({piece->trimStart(), piece->trimEnd()});
        return all;
    }

    // Clicks the bar at a second below 60 and waits for the time label. The label can be ahead of
    // the picture, so a test that needs the picture calls seekToFrame().
    void seek(int second) const
    {
        QTest::mouseClick(bar(), Qt::LeftButton, {}, bar()->pointOf(second).toPoint());
        EVENTUALLY(label("labelCurrentTime") == QString::asprintf("00:00:%02d", second));
    }

    void seekToFrame(int second) const
    {
        seek(second);
        // Holds only for a source at 10 frames a second whose numbers start at 0: second 3 shows
        // frame 30.
        EVENTUALLY(frame() == second * framesPerSecond);
    }

    /// Presses OK, and does with the result what the list page does.
    ZvVideoModelItem *commit(Workbench &bench, const QModelIndex &profile)
    {
        child<QDialogButtonBox>(this, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        ZvVideoModelItem *trim = nullptr;
        bool wasTrimItem = false;
        // The order counts: an item is built only after the dialog was accepted and reports a
        // modification. A null result therefore stands for a refusal at any of these steps or by
        // the model.
        if (result() != Accepted || !isModified(false) || !createNewTrimItem(&trim, wasTrimItem, profile))
            return nullptr;
        // An item that was already a clip is replaced in its place; a new one is added to the
        // list.
        const bool listed =
            wasTrimItem ? bench.model.editTrimItem(editTrimItem(), trim) : bench.model.appendTrimItem(trim);
        return listed ? trim : nullptr;
    }
};

} // namespace

class ClipEditorTest : public QObject
{
    Q_OBJECT

    QString m_clip; ///< Eight seconds and a half.

private slots:
    void initTestCase()
    {
        // Makes 85 frames, 0 to 84. The half second past the last whole one is there on purpose:
        // the controls stop at 8, and noSegmentIsShorterThanASecond() checks what becomes of the
        // rest.
        m_clip = makeClip("clock.mp4", {.seconds = 8.5,
                                        .size = {160, 120},
                                        .frameRate = framesPerSecond,
                                        .picture = numberedPicture,
                                        .sound = countingSound});
    }

    void cutsOnTheRightFrames_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::newRow("separate files") << false;
        QTest::newRow("one file") << true;
    }

    void cutsOnTheRightFrames()
    {
        QFETCH(bool, merge);
        Workbench bench;
        ClipDialog dialog(bench.add(m_clip));
        dialog.seekToFrame(1);
        click(dialog, "btnTrimStart");
        dialog.seekToFrame(3);
        click(dialog, "btnPieceSplit");
        // The split at 3 ends the first segment there and starts the second, which becomes the
        // current one. The end is 8, although the clip lasts 8.5 s.
        QCOMPARE(dialog.ranges(), Ranges({{1, 3}, {3, 8}}));

        enterSeconds(dialog.current(), "tmTrimStart", 5);
        // The thumbnail has to follow the new start: second 5 is frame 50.
        EVENTUALLY(frameNumber(dialog.current().thumbnail()) == 50);
        dialog.seekToFrame(6);
        click(dialog, "btnTrimEnd");
        // The current segment is now 5 to 6. Moved up, it comes before 1 to 3, so the output order
        // differs from the order in the source, and the total is 1 + 2 = 3 s.
        click(dialog, "btnPieceMoveUp");
        QCOMPARE(dialog.label("labelPiecesInfo"), "2 Segment(s) / Total Duration 00:00:03");
        if (merge)
            click(dialog, "chkMerge");

        const ZvVideoModelItem *trim = dialog.commit(bench, bench.profile());
        QVERIFY(trim);
        QCOMPARE(frameNumber(trim->item(0)->thumbnail()), 50);
        QCOMPARE(frameNumber(trim->item(1)->thumbnail()), 10);
        // Merged, the clip's own row converts to a single file. Otherwise each segment is an item
        // under that row and gives a file of its own.
        if (merge) {
            verifyHoldsSeconds(bench.convert(bench.lastRow()), {5, 1, 2});
        } else {
            verifyHoldsSeconds(bench.convert(bench.model.itemIndex(trim->item(0))), {5});
            verifyHoldsSeconds(bench.convert(bench.model.itemIndex(trim->item(1))), {1, 2});
        }
    }

    void editingAgainKeepsPlaceAndOutputSettings()
    {
        Workbench bench;
        ClipDialog first(bench.add(m_clip));
        first.seekToFrame(4);
        // Leaves the segments 0 to 4 and 4 to 8; the second is the one edited again below.
        click(first, "btnPieceSplit");
        ZvVideoModelItem *trim = first.commit(bench, bench.profile());
        QVERIFY(trim);
        const QString name = trim->name();
        QString error;
        QVERIFY(trim->item(1)->setProfileIndex(bench.profile("WAV"), nullptr, false, true, error));
        // Puts a row behind the clip. If the second commit appended its item instead of replacing
        // the old one, the index and the row count below would differ.
        bench.add(makeClip("later.mp4"));

        ClipDialog again(bench.model.itemIndex(trim->item(1)));
        QCOMPARE(again.currentSelItemIndex(), 1);
        // A segment added and deleted again must leave the dialog unmodified.
        click(again, "btnPieceNew");
        QTest::keyClick(&again, Qt::Key_Delete);
        QVERIFY(!again.isModified(true));
        enterSeconds(again.current(), "tmTrimDuration", 2);

        // The default profile is passed here, yet the result must still be a WAV: the segment's
        // own output settings win. Its range is now 4 to 6, hence the seconds 4 and 5.
        trim = again.commit(bench, bench.profile());
        QVERIFY(trim);
        QCOMPARE(trim->index(), 1);
        QCOMPARE(trim->name(), name);
        QCOMPARE(bench.model.rowCount(), 3);
        const QString path = bench.convert(bench.model.itemIndex(trim->item(1)));
        QVERIFY(path.endsWith(".wav"));
        verifyHoldsSeconds(path, {4, 5}, false);
    }

    void editingAMergedClipAgainKeepsIts3D()
    {
        Workbench bench;
        ClipDialog first(bench.add(m_clip));
        click(first, "chkMerge");
        const ZvVideoModelItem *trim = first.commit(bench, bench.model.profileModel()->homeIndex(Anaglyph));
        QVERIFY(trim);
        const Mode3D mode = trim->item(0)->input()->output3DMode();
        QVERIFY(mode != Mode3D::Off);

        ClipDialog again(bench.model.itemIndex(trim));
        enterSeconds(again.current(), "tmTrimDuration", 2);
        // Commits with the default profile instead of the anaglyph one, so the 3D mode can only
        // come from the earlier item.
        trim = again.commit(bench, bench.profile());
        QVERIFY(trim);
        QCOMPARE(trim->item(0)->input()->output3DMode(), mode);
    }

    void noSegmentIsShorterThanASecond()
    {
        Workbench bench;
        ClipDialog dialog(bench.add(m_clip));
        // The segment starts as 0 to 8 and becomes 0 to 5. A start of 7 would lie behind that end,
        // so it is held at 4, one second before it.
        enterSeconds(dialog.current(), "tmTrimEnd", 5);
        enterSeconds(dialog.current(), "tmTrimStart", 7);
        QCOMPARE(dialog.ranges(), Ranges({{4, 5}}));
        // 30 s from 4 would pass the end, so the segment stops at 8. A duration of 0 becomes one
        // second.
        enterSeconds(dialog.current(), "tmTrimDuration", 30);
        QCOMPARE(dialog.ranges(), Ranges({{4, 8}}));
        enterSeconds(dialog.current(), "tmTrimDuration", 0);
        QCOMPARE(dialog.ranges(), Ranges({{4, 5}}));
        // enterSeconds() presses Return in the fields, and that must not set off the dialog's OK
        // button.
        QVERIFY(dialog.isVisible());

        // The start handle goes to 2, giving 2 to 5. The end handle is pulled to 0 but stops at 3,
        // a second after the start.
        dragMouse(dialog.bar(), dialog.bar()->startHandleRect().center(), dialog.bar()->pointOf(2));
        dragMouse(dialog.bar(), dialog.bar()->endHandleRect().center(), dialog.bar()->pointOf(0));
        // At the very end there is no room for a second after the position, so the new segment is
        // 7 to 8.
        dialog.seek(8);
        click(dialog, "btnPieceNew");
        QCOMPARE(dialog.ranges(), Ranges({{2, 3}, {7, 8}}));

        // The half second that no control can select is not lost.
        const ZvVideoModelItem *trim = dialog.commit(bench, bench.profile());
        QVERIFY(trim);
        const QList<QImage> last = frames(bench.convert(bench.model.itemIndex(trim->item(1))));
        // The segment 7 to 8 also takes the rest of the clip: frames 70 to 84, which are 15.
        QCOMPARE(last.size(), 15);
        QCOMPARE(frameNumber(last.last()), 84);
    }

    void playsASectionAndIsReadyAgain()
    {
        Workbench bench;
        const ClipDialog dialog(bench.add(m_clip));
        EVENTUALLY(dialog.current().isThumbnailValid());
        enterSeconds(dialog.current(), "tmTrimStart", 2);
        enterSeconds(dialog.current(), "tmTrimEnd", 3);
        // Entering the end moves the preview there, so playback has to go back to 2 first.
        EVENTUALLY(dialog.frame() == 30);

        const QSignalSpy positions(dialog.bar(), &QSlider::valueChanged);
        click(dialog, "btnPlayTrim");
        QVERIFY(!isOffered(dialog, "btnPieceNew"));
        EVENTUALLY(isOffered(dialog, "btnPieceNew") && dialog.bar()->value() == 0);
        // Fits a bar that goes from 3 to 2, reaches 3 and returns to 0. A position reported late
        // or twice over would add changes.
        QCOMPARE(positions.size(), 3);
        QVERIFY(isOffered(dialog, "btnPlayTrim"));
        dialog.seekToFrame(6);
    }

    void aHeldBarShowsTheHandAcrossTheEndAndSeeksThereAtItsRelease()
    {
        Workbench bench;
        const ClipDialog dialog(bench.add(m_clip));
        WkTrimSeekingBar *bar = dialog.bar();
        click(dialog, "btnPlay");
        EVENTUALLY(isOffered(dialog, "btnPause"));

        // Takes hold of the handle where it is while the preview plays, then moves it to 5 without
        // letting go.
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->pointOf(bar->value()).toPoint());
        QTest::mouseMove(bar, bar->pointOf(5).toPoint());
        QCOMPARE(dialog.label("labelCurrentTime"), "00:00:05");
        // Frame 70 is well past the hand at second 5, so playback has run on while the label stays
        // with the hand.
        EVENTUALLY(dialog.frame() >= 70);
        QCOMPARE(dialog.label("labelCurrentTime"), "00:00:05");
        // Past the end: the preview stops and shows its start again, and the display still does not move.
        EVENTUALLY(isOffered(dialog, "btnPlay") && dialog.frame() < 10);
        QCOMPARE(dialog.label("labelCurrentTime"), "00:00:05");
        QCOMPARE(bar->value(), 5);

        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->pointOf(5).toPoint());
        // Only the release seeks: second 5 is frame 50.
        EVENTUALLY(dialog.frame() == 50);
        QCOMPARE(dialog.label("labelCurrentTime"), "00:00:05");
        QCOMPARE(bar->value(), 5);
        // Playing on to 6 shows that the engine itself is at second 5, and not just the bar and
        // the label.
        click(dialog, "btnPlay");
        EVENTUALLY(dialog.label("labelCurrentTime") == "00:00:06");
    }

    void countsFromTheStartOfACueTrack()
    {
        Workbench bench;
        // The name and the folder must match the FILE line of the sheet below.
        makeClip("album.wav", {.seconds = 8, .picture = "", .sound = countingSound});
        const QString sheet = TestEnvironment::path("album.cue");
        QVERIFY(writeFile(sheet, "FILE \"album.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                 "  TRACK 02 AUDIO\n    INDEX 01 00:03:00\n"));
        const QModelIndex wav = bench.profile("WAV");
        // Child 1 is the second track. It starts at 3 s of an 8 s file, so its own time runs from
        // 0 to 5.
        ClipDialog dialog(bench.model.index(1, 0, bench.add(sheet, wav)));
        QCOMPARE(dialog.ranges(), Ranges({{0, 5}}));
        QVERIFY(!isOffered(dialog, "btnStepFrame"));
        dialog.seek(2);
        // The labels follow the hand; the point buttons follow the engine's next report.
        EVENTUALLY(isOffered(dialog, "btnTrimStart"));
        click(dialog, "btnTrimStart");
        enterSeconds(dialog.current(), "tmTrimEnd", 4);

        const ZvVideoModelItem *trim = dialog.commit(bench, wav);
        QVERIFY(trim);
        // 2 to 4 in the track is 5 to 7 in the file, so the seconds 5 and 6 must be heard.
        verifyHoldsSeconds(bench.convert(bench.model.itemIndex(trim->item(0))), {5, 6}, false);
    }

    void cutsDiscItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("firstFrame");
        // 2 s at 25 frames a second is frame 50. The cut runs to frame 74, across the chapter that
        // starts at 60.
        QTest::newRow("DVD title, across chapters") << "Title_1" << 2 << 50;
        // The third chapter starts at frame 110, and one second into it is 110 + 25 = 135.
        QTest::newRow("DVD chapter") << "Chapter_1_3" << 1 << 135;
        // 3 s is frame 75. The cut runs to frame 99, while the first file ends with frame 79.
        QTest::newRow("Blu-ray playlist, across files") << "Playlist_800" << 3 << 75;
    }

    void cutsDiscItems()
    {
        QFETCH(QString, name);
        QFETCH(int, second);
        QFETCH(int, firstFrame);
        Workbench bench;
        ZvVideoModel &model = bench.model;
        QVERIFY(name.startsWith("Playlist")
                    ? model.appendBD(TestDiscs::bluRay(), false, bench.profile(), nullptr,
                                     ZvVideoModel::BDLoadMode_Playlists, false)
                    : model.appendDVDFolder(TestDiscs::dvd() + '/', false, bench.profile(), nullptr, false, 1));
        // Searches below the top rows too, as chapters are nested. A name that is not found gives
        // an invalid index, which init() refuses, and the test fails there.
        ClipDialog dialog(model.match(model.index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchRecursive).value(0));
        QVERIFY(dialog.list()->currentItem());
        enterSeconds(dialog.current(), "tmTrimStart", second);
        EVENTUALLY(dialog.frame() == firstFrame);
        enterSeconds(dialog.current(), "tmTrimDuration", 1);

        const ZvVideoModelItem *trim = dialog.commit(bench, bench.profile());
        QVERIFY(trim);
        const QList<QImage> cut = frames(bench.convert(model.itemIndex(trim->item(0))));
        // A frame lost or repeated where chapters or files meet would change the count or the last
        // number.
        QCOMPARE(cut.size(), 25);
        QCOMPARE(frameNumber(cut.first()), firstFrame);
        QCOMPARE(frameNumber(cut.last()), firstFrame + 24);
    }

    void asksOnlyAboutChanges()
    {
        Workbench bench;
        const QModelIndex row = bench.add(m_clip);
        ClipDialog untouched(row);
        // A new clip counts as modified even when nothing was touched, which lets commit() accept
        // it. Escape must still close the dialog without a question.
        QVERIFY(untouched.isModified(false));
        QTest::keyClick(&untouched, Qt::Key_Escape);
        QVERIFY(untouched.isHidden() && bench.dialogs.messages().isEmpty());

        ClipDialog changed(row);
        click(changed, "chkMerge");
        // The answer has to be in place before close(), because the check right after it expects
        // the question to be settled.
        bench.dialogs.answer(QMessageBox::Cancel);
        changed.close();
        QVERIFY(changed.isVisible());
        bench.dialogs.answer(QMessageBox::Yes);
        changed.close();
        // Yes to the question on closing has the same result as pressing OK.
        QCOMPARE(changed.result(), QDialog::Accepted);
    }

    void buildsNothingWithoutAnItem()
    {
        ZvTrimEditDialog dialog;
        QVERIFY(!dialog.init({}));
        ZvVideoModelItem *trim = nullptr;
        bool wasTrimItem = false;
        // A refused build must leave the caller's pointer null, as commit() and its callers take a
        // pointer that is set for a finished item.
        QVERIFY(!dialog.isModified(false) && !dialog.createNewTrimItem(&trim, wasTrimItem, {}) && !trim);
    }
};

RECASTER_TEST_MAIN(ClipEditorTest)
#include "tst_clipeditor.moc"
