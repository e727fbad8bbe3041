/*
 * Drives a shown preview player through clicks on its controls and compares the result with the
 * picture pane. The video clips carry their frame number in the picture, so a position can be
 * checked against the frame on display: at 5 frames a second, second 150 starts at frame 750.
 * Player finds the controls by object name, and Workbench holds the model that the item comes
 * from. EVENTUALLY waits for what playback brings later, while a direct QCOMPARE or QVERIFY marks
 * what must hold at once.
 */
#include "preview/zvvideoplayer.h"
#include "support/testmain.h"
#include "support/workbench.h"
#include "widgetry/wkplayseekingbar.h"
#include "widgetry/wkvideofullscreenviewer.h"

#include <QLabel>
#include <QTime>

using namespace TestMedia;

namespace {

struct Player : ZvVideoPlayer
{
    Player()
    {
        resize(400, 360);
        show();
    }

    using ZvVideoPlayer::showRenderVideoFullScreen;

    WkVideoViewer *pane() const { return child<WkVideoViewer>(this, "wdgRender"); }
    // Gives -1 while the pane has no frame, so a test for an upper bound alone is also true
    // without a picture.
    int frame() const { return pane()->currentFrame().isNull() ? -1 : frameNumber(pane()->currentFrame()); }
    WkPlaySeekingBar *bar() const { return child<WkPlaySeekingBar>(this, "sliderPlayPos"); }
    QString shownTime() const { return child<QLabel>(this, "labelCurrentTime")->text(); }
    /// Where the handle of the bar is drawn for that value.
    QPoint handle(int second) const { return bar()->pointOf(second).toPoint(); }
};

QString clock(int seconds)
{
    return QTime(0, 0).addSecs(seconds).toString("hh:mm:ss");
}

} // namespace

class PlayerTest : public QObject
{
    Q_OBJECT

    /// Longer than any wait, so that no test sees it end.
    QString m_clip;

private slots:
    void initTestCase()
    {
        m_clip =
            makeClip("numbered.mkv",
                     {.seconds = 200, .size = {160, 120}, .frameRate = 5, .picture = numberedPicture, .sound = ""});
    }

    void playsSeeksStepsAndStops()
    {
        Workbench bench;
        const QModelIndex row = bench.add(m_clip);
        Player player;
        QVERIFY(!isOffered(player, "btnPlay"));
        player.setCurrentItem(row);
        QCOMPARE(child<QLabel>(&player, "labelTotalTime")->text(), "00:03:20");

        click(player, "btnPlay");
        EVENTUALLY(player.frame() > 0);
        QCOMPARE(bench.item(row)->playState(), ZvVideoModelItem::PlayState_Playing);
        click(player, "btnPause");
        EVENTUALLY(bench.item(row)->playState() == ZvVideoModelItem::PlayState_Paused);
        QCOMPARE(player.playerState(), ZvVideoPlayer::PlayerState_Paused);

        auto *bar = child<WkPlaySeekingBar>(&player, "sliderPlayPos");
        // The pixel may stand for a neighbouring second, so the value that the bar took is read
        // back. If it is 150, the seek must show frame 750 and the single step frame 751.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->pointOf(150).toPoint());
        const int second = bar->value();
        EVENTUALLY(player.frame() == second * 5);
        click(player, "btnStepFrame");
        EVENTUALLY(player.frame() == second * 5 + 1);

        click(player, "btnSnap");
        EVENTUALLY(filesIn(WkSettings::snapshotDir()).size() == 1);
        const QImage snapshot(WkSettings::snapshotDir() + '/' + filesIn(WkSettings::snapshotDir()).first());
        QCOMPARE(snapshot.size(), QSize(160, 120));
        QCOMPARE(frameNumber(snapshot), second * 5 + 1);

        // A key that cannot move the bar must not freeze the display.
        QTest::keyClick(bar, Qt::Key_Home);
        // The first press takes the bar to 0, so this one changes nothing. If it still counted as
        // a move in progress, the reports of playback would be held back and the wait below would
        // fail.
        QTest::keyClick(bar, Qt::Key_Home);
        click(player, "btnPlay");
        EVENTUALLY(bar->value() > 0);

        // The spy must exist before the item is cleared: previewStopped comes within that call,
        // and the count is read without waiting.
        const QSignalSpy stopped(&player, &ZvVideoPlayer::previewStopped);
        player.setCurrentItem({});
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(bench.item(row)->playState(), ZvVideoModelItem::PlayState_Stopped);
        QVERIFY(player.pane()->isShowStaticPicture() && !isOffered(player, "btnStop")
                && !isOffered(player, "btnPause"));
    }

    void aHeldBarShowsTheHandUntilItLetsGo()
    {
        Workbench bench;
        Player player;
        player.setCurrentItem(bench.add(m_clip));
        click(player, "btnPlay");
        WkPlaySeekingBar *bar = player.bar();
        EVENTUALLY(bar->value() >= 1);

        // Pressed on the handle and held without moving, while playback runs on for seconds.
        const int held = bar->value();
        QTest::mousePress(bar, Qt::LeftButton, {}, player.handle(held));
        QCOMPARE(bar->value(), held);
        // With held at 1 this waits for frame 20, the start of second 4. Playback has then run
        // well past the handle, so an unchanged bar shows that its reports do not move it.
        EVENTUALLY(player.frame() >= (held + 3) * 5);
        QCOMPARE(bar->value(), held);
        QCOMPARE(player.shownTime(), clock(held));

        // Let go where it was pressed: playback goes back there, and its reports move the display again.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, player.handle(held));
        // The pane had reached second held + 3, so a picture from before held + 2 must come from
        // the seek at the release, not from playback running on.
        EVENTUALLY(player.frame() < (held + 2) * 5);
        EVENTUALLY(bar->value() > held);
        QCOMPARE(player.shownTime(), clock(bar->value()));

        // Moved and held: playback goes on from the hand, and the display stays with the hand.
        QTest::mousePress(bar, Qt::LeftButton, {}, player.handle(bar->value()));
        QTest::mouseMove(bar, player.handle(150));
        const int hand = bar->value();
        QVERIFY(std::abs(hand - 150) <= 1);
        QCOMPARE(player.shownTime(), clock(hand));
        // For 150 this is frame 760, which shows that the drag sought without waiting for the
        // release.
        EVENTUALLY(player.frame() >= (hand + 2) * 5);
        QCOMPARE(bar->value(), hand);
        QCOMPARE(player.shownTime(), clock(hand));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, player.handle(hand));
        EVENTUALLY(bar->value() > hand);
        QCOMPARE(player.shownTime(), clock(bar->value()));
    }

    void aBarHeldAcrossTheEndShowsTheStopAtItsRelease()
    {
        Workbench bench;
        Player player;
        // The end has to come while the bar is held, so this test needs a clip of three seconds
        // instead of m_clip.
        player.setCurrentItem(bench.add(
            makeClip("short.mkv", {.seconds = 3, .size = {160, 120}, .frameRate = 5, .picture = numberedPicture})));
        const QSignalSpy stopped(&player, &ZvVideoPlayer::previewStopped);
        click(player, "btnPlay");
        WkPlaySeekingBar *bar = player.bar();
        EVENTUALLY(bar->isEnabled());

        QTest::mousePress(bar, Qt::LeftButton, {}, player.handle(bar->value()));
        QTest::mouseMove(bar, player.handle(2));
        QCOMPARE(player.shownTime(), "00:00:02");
        EVENTUALLY(!stopped.isEmpty());
        QVERIFY(isOffered(player, "btnPlay"));
        // The buttons already show the stop, but the bar stays enabled and down, so the drag goes
        // on until the user lets go.
        QVERIFY(bar->isEnabled() && bar->isSliderDown());
        QCOMPARE(bar->value(), 2);
        QCOMPARE(player.shownTime(), "00:00:02");

        // The release must not seek in a preview that has ended. It lets the stop through to the
        // display instead: time and bar go to 0 and the bar is disabled, without waiting.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, player.handle(2));
        QCOMPARE(player.shownTime(), "00:00:00");
        QCOMPARE(bar->value(), 0);
        QVERIFY(!bar->isEnabled());
        click(player, "btnPlay");
        // Frames 0 to 4 are the first second. Frame 10 would mean that the replay began at the
        // released position 2.
        EVENTUALLY(player.frame() >= 0 && player.frame() < 5);
    }

    void outlivesItsItem()
    {
        Workbench bench;
        Player player;
        player.setCurrentItem(bench.add(m_clip));
        player.startPreview();
        EVENTUALLY(player.frame() >= 0 && isOffered(player, "btnSnap"));

        // Takes the item away under a running preview. The controls used next must cope without
        // it, and a new start must leave the player stopped.
        bench.model.removeAll();
        click(player, "btnSnap");
        player.setPreviewVolume(true, 30);
        click(player, "btnPause");
        EVENTUALLY(isOffered(player, "btnPlay"));
        click(player, "btnStop");
        QVERIFY(!isOffered(player, "btnStop"));
        player.startPreview();
        QCOMPARE(player.playerState(), ZvVideoPlayer::PlayerState_Stopped);
    }

    void endsByItself_data()
    {
        QTest::addColumn<bool>("vanished");
        QTest::newRow("at the end of a sound") << false;
        QTest::newRow("without its file") << true;
    }

    void endsByItself()
    {
        QFETCH(bool, vanished);
        Workbench bench;
        const QString path = makeClip("short.wav", {.seconds = 0.6, .picture = ""});
        Player player;
        player.setCurrentItem(bench.add(path, bench.profile("MP3")));
        // The file goes after the item was added, so the model accepts it and the failure comes
        // when the preview starts.
        if (vanished)
            QFile::remove(path);

        const QSignalSpy stopped(&player, &ZvVideoPlayer::previewStopped);
        player.startPreview();
        EVENTUALLY(!stopped.isEmpty());
        // The argument of previewStopped tells the two ends apart: false after a normal end, true
        // when the file was gone.
        QCOMPARE(stopped.first().first().toBool(), vanished);
        QVERIFY(isOffered(player, "btnPlay"));
    }

    void soundOffersNoPictureControlsAndPlaysAgainAfterAStop()
    {
        Workbench bench;
        const QString sound = makeClip("long.wav", {.seconds = 200, .picture = ""});
        Player player;
        player.setCurrentItem(bench.add(sound, bench.profile("MP3")));
        // The second pass shows that a stop leaves the player ready to start again. The long sound
        // keeps the end from coming before the click on Stop.
        for (int pass = 0; pass < 2; ++pass) {
            click(player, "btnPlay");
            EVENTUALLY(isOffered(player, "btnStop"));
            QVERIFY(isOffered(player, "btnPause") && isOffered(player, "sliderPlayPos"));
            QVERIFY(!isOffered(player, "btnStepFrame") && !isOffered(player, "btnSnap"));
            QVERIFY(player.pane()->isShowStaticPicture());
            QCOMPARE(player.playerState(), ZvVideoPlayer::PlayerState_Playing);

            click(player, "btnStop");
            QVERIFY(isOffered(player, "btnPlay") && !isOffered(player, "btnStop")
                    && !isOffered(player, "sliderPlayPos"));
            QCOMPARE(player.playerState(), ZvVideoPlayer::PlayerState_Stopped);
        }
    }

    void fullScreenMirrorsThePane()
    {
        Workbench bench;
        Player player;
        player.setCurrentItem(bench.add(m_clip));
        player.setPreviewVolume(false, 30);
        player.startPreview();
        player.showRenderVideoFullScreen();
        WkVideoFullScreenViewer *screen = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            screen = screen ? screen : qobject_cast<WkVideoFullScreenViewer *>(window);
        QVERIFY(screen);
        EVENTUALLY(!screen->currentFrame().isNull());

        auto *slider = child<QSlider>(screen, "previewVolume");
        QCOMPARE(slider->value(), 30);
        child<QAbstractButton>(screen, "btnSpeakerOff")->click();
        // 300 is out of range, so both sides must settle at 100. The player is asked too, since
        // the slider's own value does not prove what the player received.
        slider->setValue(300);
        int volume = 0;
        QVERIFY(player.previewVolume(volume));
        QCOMPARE(volume, 100);
        QCOMPARE(slider->value(), 100);

        player.stopPreview();
        QVERIFY(screen->isHidden());
    }
};

RECASTER_TEST_MAIN(PlayerTest)
#include "tst_player.moc"
