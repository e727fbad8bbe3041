/*
 * Loads DVD folders, Blu-ray folders and cue sheets, converts single rows of them and checks that
 * the right stretch and sound track came out. The test discs carry numbered frames and a beep at
 * each whole second, so checkOutput() can tell from the output which part of the source it holds.
 * Other tests cover folders without a disc and drives whose disc leaves while an editor or a run
 * still uses its items.
 */
#include "app/appdriver.h"
#include "editors/zvvideoeditdialog.h"
#include "shell/settings.h"
#include "support/testdiscs.h"
#include "support/testmain.h"
#include "support/testmedia.h"

#include <QComboBox>
#include <QMenu>

using namespace TestMedia;

namespace {

/// The only output holds these frames, with a beep of this pitch at each of their whole seconds.
void checkOutput(const AppDriver &app, int firstFrame, int frameCount, int pitch)
{
    constexpr double frameRate = 25;
    QCOMPARE(app.dialogs.messages().last(), "Conversion is completed.");
    QCOMPARE(filesIn(app.destination).size(), 1);
    const QString path = app.output(filesIn(app.destination).first());

    const QList<QImage> pictures = frames(path, {160, 120});
    QVERIFY2(std::abs(pictures.size() - frameCount) <= 1, QByteArray::number(pictures.size()));
    // The pitch tells the sound tracks apart.
    QVERIFY(std::abs(TestDiscs::beepPitch(path) - pitch) < 40);
    QCOMPARE(frameNumber(pictures.first()), firstFrame);
    const QList<double> beeps = TestDiscs::beepTimes(path);
    // One beep may be missing at the edges: 200 frames last 8 s and need at least 7 beeps.
    QVERIFY(beeps.size() >= frameCount / frameRate - 1);
    for (const double beep : beeps) {
        // Turns the time of the beep into the picture shown with it. A chapter starting at frame
        // 60 has its first beep at 0.6 s, thus at picture 15, which bears number 75. A beep
        // rounded past the end takes the last picture.
        const int frame = frameNumber(pictures.value(qRound(beep * frameRate), pictures.last()));
        // std::remainder() gives the signed distance to the nearest whole second: frame 74 gives
        // -1, where a plain modulo would give 24.
        QVERIFY2(std::abs(std::remainder(frame, frameRate)) <= 1, QByteArray::number(beep));
    }
}

void convertOnly(AppDriver &app, const QModelIndex &row)
{
    // Loading may have checked other rows, which would convert as well.
    app.trigger("actionUncheckAll");
    app.model()->checkIndex(row);
    app.click("btnConvert");
}

QModelIndex rowNamed(const AppDriver &app, const QString &name)
{
    const ZvVideoModel *model = app.model();
    // value(0) gives an invalid index when no row has the name.
    return model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

} // namespace

class DiscCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::reset(); }

    void discRowConverts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("firstFrame");
        QTest::addColumn<int>("frameCount");
        const QString videoTs = TestDiscs::dvd() + "/VIDEO_TS";
        QTest::newRow("title") << "actionLoadDVDFolder" << videoTs << "Title_1" << 0 << 200;
        QTest::newRow("chapter") << "actionLoadDVDIFO" << videoTs + "/VTS_01_0.IFO"
                                 << "Chapter_1_2" << 60 << 50;
        QTest::newRow("playlist") << "actionLoadBDFolder" << TestDiscs::bluRay() << "Playlist_800" << 0 << 380;
    }

    void discRowConverts()
    {
        QFETCH(QString, command);
        QFETCH(QString, choice);
        QFETCH(QString, row);
        QFETCH(int, firstFrame);
        QFETCH(int, frameCount);
        AppDriver app;
        app.dialogs.chooseFile(choice);
        app.trigger(command);
        // Loading makes the first row below the disc current.
        QCOMPARE(app.model()->itemByModelIndex(app.view()->currentItem()), app.item(0)->item(0));

        const QModelIndex index = rowNamed(app, row);
        QVERIFY(index.isValid());
        app.view()->setCurrentItem(index);
        auto *audio = app.find<QComboBox>("cmbAudioTrack");
        // Moves on to the second track, whose pitch is checked in the output.
        QTest::keyClick(audio, Qt::Key_Down);
        QVERIFY2(audio->currentText().startsWith("French "), qPrintable(audio->currentText()));
        convertOnly(app, index);
        checkOutput(app, firstFrame, frameCount, TestDiscs::frenchPitch);
    }

    void cueTrackConverts()
    {
        makeClip("album/image.flac", {.seconds = 4, .picture = "", .sampleRate = 44100});
        const QString sheet = TestEnvironment::path("album/album.cue");
        QVERIFY(writeFile(sheet, "FILE \"image.flac\" WAVE\nTRACK 01 AUDIO\nTITLE \"One\"\nINDEX 01 00:00:00\n"
                                 "TRACK 02 AUDIO\nTITLE \"Two\"\nINDEX 01 00:01:30\n"));
        AppDriver app;
        app.chooseProfile("WAV");
        app.drop({sheet});
        convertOnly(app, rowNamed(app, "Two"));
        QCOMPARE(filesIn(app.destination).size(), 1);
        // A cue index counts 75 frames a second, so 00:01:30 is 1 + 30/75 = 1.4 s. Of the 4 s, 2.6
        // s remain for the last track, or 114660 samples.
        QCOMPARE(samples(app.output(filesIn(app.destination).first()), 44100).size(), 44100 * 26 / 10);
    }

    void folderWithoutADiscIsRefused()
    {
        AppDriver app;
        for (const char *command : {"actionLoadDVDFolder", "actionLoadBDFolder"}) {
            app.dialogs.chooseFile(TestEnvironment::newFolder());
            app.trigger(command);
        }
        QCOMPARE(app.dialogs.messages(),
                 QStringList({"The selected DVD folder is invalid, please choose another one.",
                              "The selected Blu-ray folder is invalid. Please choose another one."}));
        QCOMPARE(readEditLastDVDFolder(), "");
    }

    // A disc that leaves its drive takes its rows along, but not while something still works on
    // them. In both cases the removal is announced from inside an open dialog and the rows go
    // later.
    void discsComeAndGoWithTheirDrive()
    {
        FakeDrives &drives = TestEnvironment::drives();
        drives.list = {{"/dev/sr0", "", "", 1}, {"/dev/sr1", TestDiscs::dvd(), "R&D", 2}};
        AppDriver app;
        auto *menu = app.find<QMenu>("menuLoadDVD");
        emit menu->aboutToShow();
        // Opening the menu again must not add the drives twice.
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 2);
        QVERIFY(!menu->actions()[0]->isEnabled());
        // A single & would mark a shortcut key in the menu text, so it is doubled.
        QCOMPARE(menu->actions()[1]->text(), TestDiscs::dvd() + " (R&&D)");
        menu->actions()[1]->trigger();

        emit drives.mediumRemoved(1);
        // The disc came from drive 2, so removing the medium of drive 1 leaves it.
        QVERIFY(app.model()->getDVDItem());

        // An open editor holds the disc's items.
        app.dialogs.expect<ZvVideoEditDialog>([&](QDialog *editor) {
            emit drives.mediumRemoved(2);
            // Closes the editor even when the check fails.
            const auto close = qScopeGuard([editor] { editor->reject(); });
            QVERIFY(app.model()->getDVDItem());
        });
        app.click("btnEdit");
        QTRY_COMPARE(app.page()->rowCount(), 0);

        // The same drive, now with a Blu-ray, which leaves it during a run.
        drives.list[1].mountPoint = TestDiscs::bluRay();
        app.click("btnLoadDisc");
        app.dialogs.expect<QMessageBox>([&](QMessageBox *completed) {
            emit drives.mediumRemoved(2);
            completed->accept();
        });
        convertOnly(app, rowNamed(app, "Playlist_3"));
        // The run is over but the event loop has not turned since, so the item is still there.
        QVERIFY(app.model()->getBDItem());
        QTRY_COMPARE(app.page()->rowCount(), 0);
    }
};

RECASTER_TEST_MAIN(DiscCommandsTest)
#include "tst_disccommands.moc"
