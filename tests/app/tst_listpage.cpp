/*
 * Drives the list page by its buttons, keys and menus, and checks the rows, the panel for the
 * current item, the preview and the files that result. Dropping or adding clips makes the last one
 * current, and many tests build on that row without selecting it. Loading, playing and some
 * updates finish in the event loop, so such states are awaited rather than read at once. The last
 * tests use the batch commands, which have key combinations and ask for their folders in file
 * dialogs.
 */
#include "app/appdriver.h"
#include "editors/zvtrimeditdialog.h"
#include "editors/zvvideoeditdialog.h"
#include "listpage/zvmissingfilesdlg.h"
#include "preview/zvconvertfileoverwritedlg.h"
#include "preview/zvvideoplayer.h"
#include "profile/zvprofilebox.h"
#include "profile/zvprofilemodel.h"
#include "shell/settings.h"
#include "support/testmain.h"
#include "support/testmedia.h"
#include "view/zvvideoitempropertydlg.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

using namespace TestMedia;

namespace {

// Shared by the batch commands, which differ in the letter pressed along with these.
constexpr Qt::KeyboardModifiers batchModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

QStringList entriesOf(const QComboBox *box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries.append(box->itemText(i));
    return entries;
}

} // namespace

class ListPageTest : public QObject
{
    Q_OBJECT

    QStringList m_clips;

private slots:
    void initTestCase()
    {
        // The third clip lies in a subfolder, so adding or reporting on "clips" also shows whether
        // subfolders are searched.
        for (const char *name : {"clips/a.mp4", "clips/b.mp4", "clips/deeper/c.mp4"})
            m_clips.append(makeClip(name, {.seconds = 4}));
    }

    void init() { TestEnvironment::reset(); }

    void addCommandsFillTheListAndClearEmptiesIt()
    {
        AppDriver app;
        app.dialogs.chooseFile(m_clips[1]);
        app.click("btnAddVideo");
        // Clips load in the background, so the list is complete only after this.
        app.waitUntilLoaded();
        QCOMPARE(readEditLastVideoFilePath(), m_clips[1]);
        app.dialogs.chooseFile(TestEnvironment::path("clips"));
        app.trigger("actionAddFolder");
        app.waitUntilLoaded();

        // The folder brings b a second time: a clip already listed is added again.
        QCOMPARE(app.names(), QStringList({"b", "a", "b", "c"}));
        QCOMPARE(app.view()->currentItem().row(), 3);
        app.click("btnRemoveAll");
        QVERIFY(app.find("frmGettingStarted")->isVisible());
        // The button follows the emptied list with a delay, hence the retry.
        QTRY_VERIFY(!app.find("btnRemoveAll")->isEnabled());
        QCOMPARE(app.find<QComboBox>("cmbAudioTrack")->count(), 0);
    }

    void keysFollowTheSelection()
    {
        AppDriver app;
        // A view that cannot start editing warns with "edit: editing failed", which would
        // otherwise pass unseen.
        QTest::failOnWarning(QRegularExpression("edit: "));
        emit app.find<QMenu>("menuEdit")->aboutToShow(); // Leaves both commands disabled.
        app.drop(m_clips);

        app.select({0});
        // The keys are meant for the list, so it needs the focus.
        app.view()->setFocus();
        app.press(Qt::Key_Delete);
        QCOMPARE(app.names(), QStringList({"b", "c"}));

        // Deleting row 0 leaves b as the first row, which F2 then renames.
        app.press(Qt::Key_F2);
        auto *editor = app.view()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, "holiday");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(app.item(0)->data(ZvVideoModelItem::zvvideo_column_output, Qt::DisplayRole), "holiday.mp4");
    }

    void renameAndPropertiesActOnTheCurrentRow()
    {
        AppDriver app;
        app.drop({m_clips[0], m_clips[1]});
        app.select({0});
        QString shownName;
        // The handler can run only while the click below is blocked by the dialog, so the text is
        // copied out for the check afterwards.
        app.dialogs.expect<ZvVideoItemPropertyDlg>([&shownName](ZvVideoItemPropertyDlg *dialog) {
            shownName = child<QLabel>(dialog, "lblResolution")->text();
            dialog->accept();
        });
        app.click("btnProperties");
        QCOMPARE(shownName, "320*240");
        app.click("btnRename");
        QVERIFY(app.view()->findChild<QLineEdit *>());
    }

    void nameThatIsBeingTypedIsTheOneConverted()
    {
        AppDriver app;
        app.drop({m_clips[0]});
        app.press(Qt::Key_F2);
        QTest::keyClicks(app.view()->findChild<QLineEdit *>(), "holiday");
        // No Return is pressed: the click itself has to close the editor and take the name over
        // before the output is named.
        QTest::mouseClick(app.find("btnConvert"), Qt::LeftButton);
        QCOMPARE(filesIn(app.destination), QStringList{"holiday.mp4"});
    }

    // Moving a row must not reset what belongs to it: it stays current, a merged row stays
    // expanded, and a paused preview stays paused. Removing the row, by contrast, stops the
    // player.
    void moveKeepsTheRowCurrentExpandedAndPlaying()
    {
        AppDriver app;
        app.drop(m_clips);
        // With one row selected there is nothing to merge, so a message comes up instead.
        app.click("btnMerge");
        QCOMPARE(app.dialogs.messages(), QStringList{"Please select two or more files and click \"Merge\"."});
        app.select({0, 1});
        // The profile and the editor are not offered while two rows are selected.
        QVERIFY(!app.find("cmbProfile")->isEnabled() && !app.find("btnEdit")->isEnabled());
        app.click("btnMerge");
        app.click("btnMoveUp");
        // The merged row was added as row 3 below the three clips, and one step up makes it 2.
        QCOMPARE(app.view()->currentItem().row(), 2);
        QVERIFY(app.view()->isExpanded(app.view()->currentItem()));

        app.select({0});
        QVERIFY(!app.find("btnMoveUp")->isEnabled());
        auto *player = app.find<ZvVideoPlayer>("zvVideoPlayer");
        player->startPreview();
        QTRY_COMPARE(app.item(0)->playState(), ZvVideoModelItem::PlayState_Playing);
        player->pausePreview();
        QTRY_COMPARE(app.item(0)->playState(), ZvVideoModelItem::PlayState_Paused);
        app.click("btnMoveDown");
        QCOMPARE(app.item(1)->name(), "a");
        QCOMPARE(player->playerState(), ZvVideoPlayer::PlayerState_Paused);

        // Row a is still current after its move, so this removes the clip that the player holds.
        app.click("btnRemove");
        QCOMPARE(player->playerState(), ZvVideoPlayer::PlayerState_Stopped);
    }

    void outputPanelShowsAndChangesTheCurrentItem()
    {
        const QString subtitles = TestEnvironment::path("words.srt");
        const QString film = TestEnvironment::path("film.mkv");
        QVERIFY(writeFile(subtitles, "1\n00:00:00,000 --> 00:00:01,000\nHello\n"));
        // The maps give the video as stream 0, the sound as 1 and again as 2, and the subtitles as
        // 3. These are the numbers behind 0x1, 0x2 and 0x3 in the boxes below.
        QVERIFY(ffmpeg({"-i", m_clips[0], "-i", subtitles, "-map", "0", "-map", "0:a", "-map", "1", "-c", "copy",
                        "-metadata:s:a:1", "language=fre", "-metadata:s:s:0", "language=ger", film}));
        AppDriver app;
        app.drop({m_clips[0], film});

        auto *audio = app.find<QComboBox>("cmbAudioTrack");
        auto *subtitle = app.find<QComboBox>("cmbSubtitle");
        QCOMPARE(entriesOf(audio), QStringList({"aac stereo (0x1)", "French aac stereo (0x2)", "No Audio"}));
        QCOMPARE(entriesOf(subtitle), QStringList({"German (0x3)", "No Subtitle"}));
        QTest::keyClick(audio, Qt::Key_Down);
        // "No Subtitle" is selected at first and comes last, so one step up reaches the German
        // track.
        QTest::keyClick(subtitle, Qt::Key_Up);
        QCOMPARE(app.item(1)->input()->audioTrack, audio->itemData(1).toInt());
        QCOMPARE(app.item(1)->input()->subtitleTrack, subtitle->itemData(0).toInt());

        app.chooseProfile("PSP");
        // Changing the profile refills the box, here without the choice to drop the sound.
        QVERIFY(!entriesOf(audio).contains("No Audio"));
        auto *profile = app.find<ZvProfileBox>("cmbProfile");
        const QModelIndex psp = profile->currentItemIndex();
        app.chooseProfile("AC-3 5.1"); // Refused: the source is stereo.
        QCOMPARE(profile->currentItemIndex(), psp);

        // The first clip has not been touched so far, so it can only get the profile from this
        // command.
        app.click("btnProfileApplyToAll");
        QCOMPARE(app.item(0)->profileIndex(), psp);
    }

    void previewGoesOnWithTheOtherTrackOnlyWhenItPlayed_data()
    {
        QTest::addColumn<bool>("pausedFirst");
        QTest::addColumn<ZvVideoModelItem::PlayState>("after");
        QTest::newRow("playing") << false << ZvVideoModelItem::PlayState_Playing;
        QTest::newRow("paused") << true << ZvVideoModelItem::PlayState_Stopped;
    }

    // Changing the track stops the preview at once, and a preview that was playing starts again
    // later from the event loop. A paused one has to stay stopped.
    void previewGoesOnWithTheOtherTrackOnlyWhenItPlayed()
    {
        QFETCH(bool, pausedFirst);
        QFETCH(ZvVideoModelItem::PlayState, after);
        AppDriver app;
        app.drop({m_clips[0]});
        auto *player = app.find<ZvVideoPlayer>("zvVideoPlayer");
        player->startPreview();
        QTRY_COMPARE(app.item(0)->playState(), ZvVideoModelItem::PlayState_Playing);
        if (pausedFirst) {
            player->pausePreview();
            QTRY_COMPARE(app.item(0)->playState(), ZvVideoModelItem::PlayState_Paused);
        }

        QTest::keyClick(app.find<QComboBox>("cmbAudioTrack"), Qt::Key_Down);
        // The clip has a single sound track, so one step down selects "No Audio".
        QCOMPARE(app.item(0)->input()->audioTrack, noTrack);
        QCOMPARE(app.item(0)->playState(), ZvVideoModelItem::PlayState_Stopped);
        bool restartHadItsTurn = false; // The restart waits for the event loop.
        // Waiting for this timer gives a restart the chance to happen. Without it the "paused" row
        // would pass simply because the check came too early.
        QTimer::singleShot(1, [&restartHadItsTurn] { restartHadItsTurn = true; });
        QTRY_VERIFY(restartHadItsTurn);
        QTRY_COMPARE(app.item(0)->playState(), after);
        QCOMPARE(player->playerState() == ZvVideoPlayer::PlayerState_Playing, !pausedFirst);
    }

    void editorsOpenOnTheCurrentRow()
    {
        AppDriver app;
        app.drop({m_clips[0]});
        int shownPage = EditPage_None;
        app.dialogs.expect<ZvVideoEditDialog>([&](ZvVideoEditDialog *editor) {
            // Lets the event loop run, so the page is read after the editor has finished opening.
            QTest::qWait(20);
            shownPage = editor->showPage();
            editor->setPreviewVolume(false, 30);
            editor->reject();
        });
        app.trigger("actionWatermark");
        QCOMPARE(shownPage, EditPage_Watermark);
        int volume = 0;
        // The volume set in the editor has to reach the player of the main window, even though the
        // editor is rejected.
        QVERIFY(!app.find<ZvVideoPlayer>("zvVideoPlayer")->previewVolume(volume));
        QCOMPARE(volume, 30);

        for (int pass = 0; pass < 2; ++pass) { // The second one opens the new clip, and changes nothing.
            app.dialogs.expect<ZvTrimEditDialog>(&QDialog::accept);
            app.click("btnTrim");
            // The first pass adds the trimmed clip as a second row. The next one opens that row
            // and accepts it unchanged, so the count stays at 2.
            QCOMPARE(app.page()->rowCount(), 2);
            QCOMPARE(app.model()->itemByModelIndex(app.view()->currentItem()), app.item(1)->item(0));
        }
    }

    // One command adds the clip once for each built-in profile, so a single run covers them all.
    // Then one output is deleted and a second command has to name exactly that one.
    void everyProfileConvertsAndAMissingOutputIsFound()
    {
        // Six channels, because a profile with 5.1 sound refuses a stereo source; short, because
        // it is converted once per profile.
        const QString clip = makeClip("tiny.mp4", {.seconds = 0.6, .channels = 6});
        AppDriver app;
        app.dialogs.chooseFile(clip);
        app.press(Qt::Key_P, batchModifiers);
        app.waitUntilLoaded();
        const int profiles = app.model()->profileModel()->groupAll()->itemCount();
        QCOMPARE(app.page()->rowCount(), profiles);

        app.click("btnConvert");
        QCOMPARE(app.dialogs.messages(), QStringList{"Conversion is completed."});
        const QStringList outputs = filesIn(app.destination);
        QCOMPARE(outputs.size(), profiles);
        // Each output has to carry audible sound, not merely exist.
        for (const QString &name : outputs)
            QVERIFY2(loudness(samples(app.output(name))) > 0.005, qPrintable(name));

        QVERIFY(QFile::remove(app.output(outputs[3])));
        QStringList shown;
        app.dialogs.chooseFile(app.destination);
        // The other outputs are still in the folder, so the command asks before replacing them.
        app.dialogs.expect<ZvConvertFileOverwriteDlg>([](QDialog *replace) { replace->done(QMessageBox::YesToAll); });
        app.dialogs.expect<zvMissingFilesdlg>([&](QDialog *result) {
            const auto *table = child<QTableWidget>(result, "tblFailedFiles");
            shown.append(child<QLabel>(result, "lblInfo")->text());
            for (int row = 0; row < table->rowCount(); ++row)
                shown.append(table->item(row, 0)->text());
            result->accept();
        });
        app.press(Qt::Key_M, batchModifiers);
        QCOMPARE(shown, QStringList({"Failed: 1", outputs[3]}));
    }

    void h264CommandLeavesTheUsersProfilesAlone()
    {
        AppDriver app;
        ZvProfileModel *profiles = app.model()->profileModel();
        // A copy of the default profile, so changing its codec leaves the original as it is.
        ZvProfileItem values(profiles->profileByModelIndex(profiles->defaultIndex()), nullptr);
        QVERIFY(values.setVideoCodec("libx265") && profiles->saveUserProfile("Mine", values));
        // An empty choice cancels the file dialog.
        app.dialogs.chooseFile({});
        app.press(Qt::Key_H, batchModifiers);
        // Shows that the command really got as far as asking for a file; otherwise the comparison
        // below would prove nothing.
        QVERIFY(app.dialogs.isDone());
        QCOMPARE(profiles->userProfileByName("Mine")->settings, values.settings);
    }

    // First cancels the commands at their file dialogs, which has to end them without a message.
    // The reports then written repeat the folder structure of the source below the save folder.
    void mediaReportsLieBelowTheSaveFolder()
    {
        const QString reports = TestEnvironment::newFolder();
        AppDriver app;
        app.dialogs.chooseFile(TestEnvironment::path("clips"));
        app.dialogs.chooseFile({});
        app.press(Qt::Key_I, batchModifiers);
        app.dialogs.chooseFile({});
        app.press(Qt::Key_M, batchModifiers);
        QCOMPARE(app.dialogs.messages(), QStringList());

        // The trailing slash must not change which part of a clip's path is repeated below the
        // save folder.
        app.dialogs.chooseFile(TestEnvironment::path("clips/"));
        app.dialogs.chooseFile(reports);
        app.press(Qt::Key_I, batchModifiers);
        QCOMPARE(app.dialogs.messages(), QStringList{"OK!"});
        // The report for c.mp4 goes to the "deeper" subfolder, so it is not listed here.
        QCOMPARE(filesIn(reports), QStringList({"a.mp4.txt", "b.mp4.txt"}));
        const QByteArray report = readFile(reports + "/a.mp4.txt");
        QVERIFY(report.startsWith("General\r\nCount of video streams\t:\t1\r\n"));
        // 320 x 240 reduces to 4/3.
        QVERIFY(report.contains("\r\nDisplay aspect ratio\t:\t4/3\r\n")
                && report.endsWith("channels_desc\t:\tstereo\r\n"));

        // A folder with the name of the report keeps it from being written, and the message has to
        // name that file.
        QVERIFY(QDir().mkpath(reports + "/deeper/c.mp4.txt"));
        app.dialogs.chooseFile(TestEnvironment::path("clips"));
        app.dialogs.chooseFile(reports);
        app.press(Qt::Key_I, batchModifiers);
        QVERIFY(app.dialogs.messages().last().contains("c.mp4.txt\" could not be written"));
    }
};

RECASTER_TEST_MAIN(ListPageTest)
#include "tst_listpage.moc"
