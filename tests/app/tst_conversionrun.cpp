/*
 * Runs conversions through the dialogs and compares the written files, the messages, the log and
 * the requests that reach a fake desktop. Depending on how closely a test must step into the run,
 * it drives the whole window with AppDriver, sets up a RecasterDlg through prepare(), or uses a
 * bare ZvRecaster. A modal dialog blocks the call that opens it, so handlers and answers are
 * registered before the click that leads to them. The clips made in initTestCase() are shared, so
 * a test has to leave them in place.
 */
#include "app/appdriver.h"
#include "conversion/autoshutdowndlg.h"
#include "conversion/converterrordlg.h"
#include "conversion/recasterdlg.h"
#include "framework/wkresourcemgr.h"
#include "preview/zvrecaster.h"
#include "shell/settings.h"
#include "support/testmain.h"
#include "support/testmedia.h"
#include "system/machine.h"
#include "widgetry/wkvideoviewer.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>

#include <csignal>

#include <sys/resource.h>

using namespace TestMedia;

namespace {

// An upper limit, not a delay: a wait ends as soon as its condition holds, so two minutes are
// spent only when something fails.
constexpr int patienceMs = 120000;
const QString completed = "Conversion is completed.";
const QString stopQuestion = "Are you sure to stop conversion?";

/// Waits until the run can be stopped, and gives its Stop button.
QPushButton *stopButtonOnceEnabled(RecasterDlg *run)
{
    // A null result means that the button stayed disabled for the whole wait.
    auto *stop = child<QPushButton>(run, "btnConvertStop");
    return QTest::qWaitFor([stop] { return stop->isEnabled(); }, patienceMs) ? stop : nullptr;
}

// Registers a handler that copies the rows of the error dialog into names and closes it. names is
// held by reference, so the caller's list has to live until the run is over; exportPath is copied,
// since a default argument is gone once this function returns.
void collectFailures(AppDriver &app, QStringList &names, const QString &exportPath = {})
{
    app.dialogs.expect<ConvertErrorDlg>([&app, &names, exportPath](ConvertErrorDlg *dialog) {
        const QAbstractItemModel *list = child<QListView>(dialog, "convertErrorList")->model();
        for (int row = 0; row < list->rowCount(); ++row)
            names.append(list->index(row, 0).data().toString());
        if (!exportPath.isEmpty()) {
            // The click opens the file dialog before it returns, so the answer has to be waiting
            // by then.
            app.dialogs.chooseFile(exportPath);
            child<QPushButton>(dialog, "btnExport")->click();
        }
        dialog->accept();
    });
}

} // namespace

class ConversionRunTest : public QObject
{
    Q_OBJECT

    QString m_red;
    QString m_blue;
    QString m_minute;
    QString m_hours; ///< Far longer than any test waits.

private slots:
    void initTestCase()
    {
        // Red takes the default length, which the tests count as 50 frames; blue lasts one second,
        // or 25 frames.
        m_red = makeClip("red.mkv", {.picture = "color=c=red"});
        // The %2 has to come through unchanged into the output names; a file name used as part of
        // a QString::arg() pattern would lose it.
        m_blue = makeClip("blue %2.avi", {.seconds = 1, .size = {176, 144}, .picture = "color=c=blue", .sound = ""});
        m_minute = makeClip("gray.mp4", {.seconds = 60, .picture = "color=c=gray", .sound = ""});
        m_hours = TestEnvironment::path("hours.mp4");
        // 119 repeats after the first pass make 120 x 60 s, or two hours. Copying the stream
        // spares encoding them.
        QVERIFY(ffmpeg({"-stream_loop", "119", "-i", m_minute, "-c", "copy", m_hours}));
    }

    // QtTest calls this before each test function and each data row, which lets a row write
    // settings without undoing them.
    void init() { TestEnvironment::reset(); }

    // Convert is clicked on an empty list, on a list with nothing checked and on a full one, which
    // gives the three messages in that order. Merging adds a third row, so two sources lead to
    // three outputs.
    void fromTheDropToTheOutputs()
    {
        AppDriver app;
        app.click("btnConvert");
        app.drop({m_red, m_blue});
        app.trigger("actionUncheckAll");
        app.click("btnConvert");
        app.trigger("actionCheckAll");

        app.select({0, 1});
        app.click("btnMerge");
        app.select({0});
        app.chooseProfile("FLAC");
        // The log is read from this folder after the run, so the folder is made first.
        QVERIFY(QDir().mkpath(WkResourceMgr::testOutputDir()));
        app.click("btnConvert");

        QCOMPARE(app.dialogs.messages(),
                 QStringList({"Please add file(s).", "Please check file(s) to convert.", completed}));
        QVERIFY(app.frame.isVisible() && app.frame.isEnabled());
        const QString merged = app.item(2)->name() + ".mp4";
        QCOMPARE(filesIn(app.destination), QStringList({merged, "blue %2.mp4", "red.flac"}));
        QVERIFY(loudness(samples(app.output("red.flac"))) > 0.03);
        QCOMPARE(inspect(app.output("blue %2.mp4")).size, QSize(176, 144));

        const QList<QImage> pictures = frames(app.output(merged));
        // Two seconds of red and one of blue make 50 + 25 = 75 frames. Frame 40 therefore lies in
        // the red part and frame 60 in the blue one.
        QVERIFY(std::abs(pictures.size() - 75) <= 1);
        QVERIFY(isNear(meanColor(pictures[40]), Qt::red));
        // This is the middle of a 320 x 240 picture. Blue is 176 x 144, which is not 4:3, so
        // borders around it could spoil a mean color.
        QVERIFY(isNear(pictures[60].pixelColor(160, 120), Qt::blue));
        // One line for each of the three outputs.
        QCOMPARE(readFile(WkResourceMgr::testOutputDir() + "/convert_log.txt").count('\n'), 3);
    }

    void failedOutputIsListedAndTheOthersConvert_data()
    {
        QTest::addColumn<QString>("mishap");
        QTest::addColumn<QString>("reason");
        QTest::newRow("source deleted") << "deleted"
                                        << "no file";
        QTest::newRow("target cannot be written") << "blocked"
                                                  << "victim.mp4";
        QTest::newRow("disk full") << "full"
                                   << "File too large";
    }

    // Makes the first of two outputs fail in three ways and expects the same outcome: the failure
    // is listed and exported, the second output is complete, and the shutdown chosen for the end
    // of the run does not happen.
    void failedOutputIsListedAndTheOthersConvert()
    {
        QFETCH(QString, mishap);
        QFETCH(QString, reason);
        // A clip of its own, because one row deletes it.
        const QString victim = makeClip(TestEnvironment::newFolder() + "/victim.mkv", {.seconds = 6});
        writeConversionDoneAction(doneActionShutDown);
        AppDriver app;
        app.drop({victim, m_blue});

        rlimit normal{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &normal), 0);
        // The limit holds for the whole process, so it is put back even when a check returns
        // early.
        const auto restoreLimit = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &normal); });
        if (mishap == "deleted") {
            QVERIFY(QFile::remove(victim));
        } else if (mishap == "blocked") {
            // A folder that is not empty cannot be replaced by a file of the same name, so the
            // output fails even though the replacement is agreed to.
            QVERIFY(QDir().mkpath(app.output("victim.mp4/inside")));
            app.dialogs.expect<WkDialogBase>([](QDialog *replace) { replace->done(QMessageBox::Yes); });
        } else {
            // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
            // signal ignored, the write fails with EFBIG instead, whose text is the "File too
            // large" expected in the log.
            std::signal(SIGXFSZ, SIG_IGN);
            // Only the soft limit is lowered, since an unprivileged process could not raise the
            // hard one again. The output of blue, the exported list and the log are written under
            // the same limit and have to fit below 60000 bytes.
            const rlimit small{60000, normal.rlim_max};
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        }

        QStringList failed;
        const QString exported = TestEnvironment::newFolder() + "/error.txt";
        collectFailures(app, failed, exported);
        app.click("btnConvert");

        QCOMPARE(failed, QStringList{"victim.mp4"});
        QCOMPARE(readFile(exported), "victim.mp4\n");
        QCOMPARE(app.dialogs.messages(), QStringList());
        QCOMPARE(TestEnvironment::desktop().powerOffs, 0);
        // QDir::Hidden would reveal a leftover file with a dotted name. In the "blocked" row
        // victim.mp4 is a folder, which QDir::Files leaves out.
        QCOMPARE(QDir(app.destination).entryList(QDir::Files | QDir::Hidden), QStringList{"blue %2.mp4"});
        QCOMPARE(frames(app.output("blue %2.mp4")).size(), 25);
        const QString log = readFile(WkResourceMgr::convertOutputLogPath());
        QVERIFY2(log.contains(reason), qPrintable(log));
    }

    void stoppingLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Stop") << false;
        QTest::newRow("close button") << true;
    }

    // Takes a run through pause, a declined stop and resume before really stopping it. The
    // two-hour clip comes first, so the run cannot end by itself in the meantime.
    void stoppingLeavesNothingBehind()
    {
        QFETCH(bool, byClosing);
        writeConversionDoneAction(doneActionShutDown);
        writeConversionCPUAffinity(1);
        AppDriver app;
        app.drop({m_hours, m_red});

        app.dialogs.expect<RecasterDlg>([&](RecasterDlg *run) {
            QPushButton *stop = stopButtonOnceEnabled(run);
            // Runs whenever the handler is left, also through a failed check, which returns from
            // this lambda alone. Without it the run would go on through two hours of video.
            const auto stopAtLast = qScopeGuard([&] {
                app.dialogs.answer(QMessageBox::Yes);
                byClosing ? void(run->close()) : stop->click();
            });
            QVERIFY(!app.frame.isVisible());
            QCOMPARE(Machine::processAffinityMask(), 1U);

            auto *resume = child<QPushButton>(run, "btnConvertContinue");
            child<QPushButton>(run, "btnConvertPause")->click();
            QTRY_VERIFY(resume->isVisible());
            // Escape asks the stop question. After No the run has to be paused as before, which
            // the visible Continue button shows.
            app.dialogs.answer(QMessageBox::No);
            QTest::keyClick(run, Qt::Key_Escape);
            QVERIFY(resume->isVisible());

            // Created during the pause, so progress from before it does not count.
            QSignalSpy progress(run, &RecasterDlg::progressChanged);
            resume->click();
            QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().first().toInt() > 0, patienceMs);
            QCOMPARE(child<QLabel>(run, "lblConvertOrder")->text(), "Current: 1 / Total: 2");
        });
        app.click("btnConvert");

        // One question comes from Escape and one from the final stop.
        QCOMPARE(app.dialogs.messages(), QStringList(2, stopQuestion));
        QCOMPARE(filesIn(app.destination), QStringList());
        QVERIFY(app.frame.isVisible());
        QCOMPARE(TestEnvironment::desktop().powerOffs, 0);
        // The restriction to one processor has to end with the run.
        QCOMPARE(Machine::processAffinityMask(), Machine::systemAffinityMask());
    }

    void runThatEndsBehindTheStopQuestion_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Yes") << QMessageBox::Yes << QStringList{stopQuestion};
        QTest::newRow("No") << QMessageBox::No << QStringList{stopQuestion, completed};
    }

    // Lets the run finish while the stop question is still open. The pause makes sure that the
    // question appears before the end; its handler then resumes the run, waits for the output and
    // answers last. With either answer the finished file stays, and No also brings the completion
    // message.
    void runThatEndsBehindTheStopQuestion()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QStringList, messages);
        AppDriver app;
        app.drop({m_minute});
        RecasterDlg run;
        prepare(run, app);
        run.startConvert();
        run.cmdConvertPause();

        app.dialogs.expect<QMessageBox>([&](QMessageBox *question) {
            QSignalSpy stopped(child<ZvRecaster>(&run, "zvRecaster"), &ZvRecaster::convertStopped);
            run.cmdConvertContinue();
            // wait() runs an event loop inside the handler, so the conversion can proceed while
            // the question stays open.
            stopped.wait(patienceMs);
            question->button(answer)->click();
        });
        stopButtonOnceEnabled(&run)->click();

        QVERIFY(!run.isVisible());
        // The run is already over, so exec() has to return instead of waiting for an end that has
        // passed.
        QCOMPARE(run.exec(), 0);
        QCOMPARE(app.dialogs.messages(), messages);
        QCOMPARE(filesIn(app.destination), QStringList{"gray.mp4"});
    }

    // red.mp4 exists when prepare() collects the items, so it is asked about and replaced. The
    // other file appears after that, so its output has to fail rather than overwrite it.
    void onlyAFileThatWasAskedAboutIsReplaced()
    {
        AppDriver app;
        app.drop({m_red, m_blue});
        QVERIFY(QDir().mkpath(app.destination) && writeFile(app.output("red.mp4"), "older"));
        app.dialogs.expect<WkDialogBase>([](QDialog *replace) { replace->done(QMessageBox::YesToAll); });
        RecasterDlg run;
        prepare(run, app);
        QVERIFY(writeFile(app.output("blue %2.mp4"), "newer"));

        QStringList failed;
        collectFailures(app, failed);
        run.startConvert();
        run.exec();
        QCOMPARE(failed, QStringList{"blue %2.mp4"});
        QCOMPARE(readFile(app.output("blue %2.mp4")), "newer");
        QCOMPARE(frames(app.output("red.mp4")).size(), 50);
    }

    // Counts the timers registered for the dialog object at the start of each output. Two outputs
    // giving {1, 1} show that the second one adds no timer, and 0 shows that none ticks on
    // afterwards. A QTimer is registered under its own object and would not be counted here.
    void oneTimerRefreshesTheWholeRun()
    {
        AppDriver app;
        app.drop({m_red, m_blue});
        RecasterDlg run;
        prepare(run, app);
        QList<qsizetype> timers;
        connect(child<ZvRecaster>(&run, "zvRecaster"), &ZvRecaster::convertStarted, &run,
                [&] { timers.append(QAbstractEventDispatcher::instance()->registeredTimers(&run).size()); });
        run.startConvert();
        run.exec();
        QCOMPARE(timers, QList<qsizetype>({1, 1}));
        QCOMPARE(QAbstractEventDispatcher::instance()->registeredTimers(&run).size(), 0);
    }

    void runWithoutItemsDoesNotWait()
    {
        AppDriver app;
        app.drop({m_red});
        RecasterDlg run;
        prepare(run, app);
        // The row goes after the run was given it, so exec() must not wait for an output that
        // never comes.
        app.model()->removeAll();
        run.startConvert();
        QCOMPARE(run.exec(), 0);
    }

    void outputThatCannotStartIsReported()
    {
        AppDriver app;
        app.drop({m_red});
        ZvRecaster driver;
        QSignalSpy stopped(&driver, &ZvRecaster::convertStopped);
        QVERIFY(driver.setCurrentItem(app.model()->index(0, 0), 1));
        driver.onConvert();
        // The failure is not signalled from within onConvert(): the spy is still empty here, and
        // the signal arrives once wait() runs the event loop.
        QVERIFY(stopped.isEmpty());
        QVERIFY(stopped.wait());
        QCOMPARE(stopped.first(), QVariantList({true, false}));
        QCOMPARE(driver.getm_nConvertFinish(), 2);
    }

    void livePictureOfAnOutputOfTheSourcesSizeHasTheSourcesShape()
    {
        AppDriver app;
        app.drop({makeClip("tall.mkv", {.seconds = 30, .size = {120, 240}, .picture = "color=c=green", .sound = ""})});
        ZvVideoModelItem *item = app.item(0);
        QVERIFY(item->output(0, false)->keepsSourceSize());
        QVERIFY(QDir().mkpath(app.destination) && item->prepareConvert(app.destination, nullptr));

        ZvRecaster driver;
        QSignalSpy stopped(&driver, &ZvRecaster::convertStopped);
        QVERIFY(driver.setCurrentItem(app.model()->index(0, 0), 0));
        driver.onConvert();
        const auto *pane = child<WkVideoViewer>(&driver, "wdgPreview");
        // A run that stops early also ends the wait, so a failure does not use up the full
        // patience.
        QVERIFY(QTest::qWaitFor([&] { return !pane->currentFrame().isNull() || !stopped.isEmpty(); }, patienceMs));
        // Read before the cancel, so the size is that of a picture shown during the run.
        const QSize shown = pane->currentFrame().size();
        driver.onCancel();
        QVERIFY(stopped.wait(patienceMs));
        // A null image measures 0 x 0 and would pass the next check.
        QVERIFY(!shown.isEmpty());
        // The source is 120 x 240, so the height has to be twice the width: 90 x 180 gives 0,
        // while a picture stretched to 160 x 120 gives 200.
        QVERIFY2(std::abs(shown.height() - 2 * shown.width()) <= 2, qPrintable(QDebug::toString(shown)));
    }

    void soundOnlyOutputShowsTheAudioPage_data()
    {
        QTest::addColumn<bool>("livePicture");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("live picture") << true << QStringList{"page", "pageAudio"};
        QTest::newRow("no live picture") << false << QStringList{"page_2", "pageAudio"};
    }

    // Gives one clip a second output with sound alone and notes the visible page as each output
    // starts. The checkbox decides which page the video output gets, but the sound output shows
    // "pageAudio" in both rows.
    void soundOnlyOutputShowsTheAudioPage()
    {
        QFETCH(bool, livePicture);
        QFETCH(QStringList, pages);
        AppDriver app;
        app.drop({m_red});
        const QModelIndex item = app.model()->index(0, 0);
        QVERIFY(app.model()->addItemOutput(item));
        app.view()->setCurrentItem(app.model()->index(1, 0, app.model()->index(0, 0, item)));
        app.chooseProfile("MP3");

        RecasterDlg run;
        prepare(run, app);
        child<QCheckBox>(&run, "chkPreview")->setChecked(livePicture);
        const auto *driver = child<ZvRecaster>(&run, "zvRecaster");
        QStringList shown;
        connect(driver, &ZvRecaster::convertStarted, &run,
                [&] { shown << child<QStackedWidget>(driver, "stackedWidget")->currentWidget()->objectName(); });
        run.startConvert();
        run.exec();
        QCOMPARE(shown, pages);
        QCOMPARE(filesIn(app.destination), QStringList({"red.mp3", "red.mp4"}));
    }

    void shutdownFollowsTheCountdown_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("systemAgrees");
        QTest::addColumn<int>("powerOffs");
        QTest::addColumn<bool>("folderShown");
        QTest::newRow("now") << "btnOK" << true << 1 << false;
        QTest::newRow("cancelled") << "btnCancel" << true << 0 << true;
        QTest::newRow("run out") << "" << true << 1 << false;
        QTest::newRow("refused") << "btnOK" << false << 1 << true;
    }

    // The fake desktop holds the power-off request back until the timer below answers it. A
    // refused request still counts as one, and the output is then shown in its folder, as after
    // Cancel.
    void shutdownFollowsTheCountdown()
    {
        QFETCH(QString, button);
        QFETCH(bool, systemAgrees);
        QFETCH(bool, folderShown);
        writeConversionDoneAction(doneActionShutDown);
        FakeDesktop &desktop = TestEnvironment::desktop();
        desktop.holdsPowerOff = true;
        AppDriver app;
        app.drop({m_blue});
        // Declared outside the handler, because it has to keep ticking after the countdown dialog
        // is gone.
        QTimer systemPrompt;
        app.dialogs.expect<AutoShutDownDlg>([&](AutoShutDownDlg *countdown) {
            auto *run = countdown->parentWidget();
            child<QCheckBox>(run, "chkOpenOutput")->setChecked(true);
            // Without a button name the countdown is cut to one second and left to run out.
            button.isEmpty() ? countdown->setCountDownSeconds(1) : child<QPushButton>(countdown, button)->click();
            // While the system asks the user to authorise it, the run's window goes on answering.
            connect(&systemPrompt, &QTimer::timeout, run, [&desktop, run, systemAgrees] {
                if (desktop.heldPowerOff && run->isVisible())
                    std::exchange(desktop.heldPowerOff, {})(systemAgrees);
            });
            systemPrompt.start(10);
        });
        app.click("btnConvert");

        QTEST(desktop.powerOffs, "powerOffs");
        QVERIFY(!desktop.heldPowerOff);
        // The bool serves as the count of the list: false gives no entry, true gives one.
        QCOMPARE(desktop.shownFiles, QStringList(folderShown, app.output("blue %2.mp4")));
        QCOMPARE(app.dialogs.messages(), QStringList());
    }

    void diskSpaceQuestionCanEndTheCommand()
    {
        AppDriver app;
        app.drop({m_red});
        // A length this far beyond the clip makes the expected output larger than the free space.
        app.item(0)->input()->trimLength = 1e10;
        app.dialogs.answer(QMessageBox::No);
        app.click("btnConvert");
        // value(0) gives an empty string when no message came, so the check fails without an index
        // out of range.
        QVERIFY(app.dialogs.messages().value(0).endsWith("Disk space may be inadequate,Are you sure to continue?"));
        QCOMPARE(filesIn(app.destination), QStringList());
    }

    void destinationThatCannotBeMadeFailsEveryOutput()
    {
        AppDriver app;
        app.drop({m_red, m_blue});
        // With a file at this path the folder cannot be created.
        QVERIFY(writeFile(app.destination, "a file in the folder's place"));
        QStringList failed;
        collectFailures(app, failed);
        app.click("btnConvert");
        QCOMPARE(failed, QStringList({"red.mp4", "blue %2.mp4"}));
    }

    void unknownFreeSpaceAsksNothing()
    {
        AppDriver app;
        app.drop({m_red});
        app.item(0)->input()->trimLength = 1e10;
        const QString above = QFileInfo(app.destination).path();
        // With the parent folder turned into a file, no free space can be read. The huge length
        // that raises the question in diskSpaceQuestionCanEndTheCommand() must then raise none,
        // and the run fails at the output instead.
        QVERIFY(QDir(above).removeRecursively() && writeFile(above, "a file where a folder should be"));
        QStringList failed;
        collectFailures(app, failed);
        app.click("btnConvert");
        QCOMPARE(failed, QStringList{"red.mp4"});
        QCOMPARE(app.dialogs.messages(), QStringList());
    }

private:
    // Readies a run without starting it, so a test can change files or rows before startConvert().
    // Questions about existing files come up in here, so their answers have to be registered
    // before the call.
    static void prepare(RecasterDlg &run, AppDriver &app)
    {
        QList<QModelIndex> list;
        double seconds = 0;
        QVERIFY(QDir().mkpath(app.destination) && app.page()->createConvertItemList(app.destination, list, seconds));
        run.setModel(app.model());
        run.setItems(list);
        run.show();
    }
};

RECASTER_TEST_MAIN(ConversionRunTest)
#include "tst_conversionrun.moc"
