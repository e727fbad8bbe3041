/*
 * Drives the framework classes through their public calls and checks what comes back or what lands
 * on disk. Settings, product parameters and drives are reached through static calls, so init()
 * resets the environment before each test and no test may count on what another one left. Tests
 * plant files or entries there and compare the answers, or send key and close events to dialogs.
 */
#include "framework/framework.h"
#include "framework/wkdialogbase.h"
#include "framework/wkfileutils.h"
#include "framework/wkmainwindowbase.h"
#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"
#include "support/dialogdriver.h"
#include "support/testmain.h"

#include <QDir>
#include <QWindow>

class FrameworkTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::reset(); }

    void settingIsOnDiskAtOnce()
    {
        // Reads the file and not the getter, so that a value still held only in memory fails the
        // test.
        WkSettings::setApplicationParam("Preview/volume", 37);
        QVERIFY(readFile(WkSettings::filePath()).contains("volume=37"));
    }

    void damagedSettingsGiveTheDefaults()
    {
        WkSettings::setSnapshotFormat("PNG");
        // The intact PNG entry stays in front of the damage, so the JPEG below shows that the
        // whole file is given up and not just its broken end.
        const QByteArray damaged = readFile(WkSettings::filePath()) + "[Preview\n\x01\xff\n";
        QVERIFY(writeFile(WkSettings::filePath(), damaged));
        // Takes the first backup name, which forces the copy of this damage to .damaged2 and shows
        // that an earlier copy is not overwritten.
        QVERIFY(writeFile(WkSettings::filePath() + ".damaged", "an earlier one"));

        Framework::init(0, 0, nullptr);
        QCOMPARE(WkSettings::snapshotFormat(), "JPEG");
        QCOMPARE(readFile(WkSettings::filePath() + ".damaged"), "an earlier one");
        QCOMPARE(readFile(WkSettings::filePath() + ".damaged2"), damaged);
        WkSettings::setSnapshotFormat("BMP");
        QCOMPARE(WkSettings::snapshotFormat(), "BMP");
    }

    void foldersLieInTheHome()
    {
        WkSettings::setOutputVideoDir("relative");
        QVERIFY(WkSettings::outputVideoDir().startsWith(QDir::homePath() + "/Videos/"));
        QVERIFY(WkSettings::snapshotDir().startsWith(QDir::homePath() + "/Pictures/"));
        const QFileInfo temp(WkSettings::outputTempDir());
        // Without the execute bit on the folder, other users cannot reach anything inside it.
        QVERIFY(temp.isDir() && !(temp.permissions() & (QFile::ExeGroup | QFile::ExeOther)));
    }

    void onlyOneSwitchesOn()
    {
        TestEnvironment::setProductParameters({{"one", "1"}, {"two", "2"}, {"word", "true"}, {"link", "a,b"}});
        QVERIFY(WkProductInfo::isSwitchOn("one"));
        for (const char *name : {"two", "word", "unset"})
            QVERIFY2(!WkProductInfo::isSwitchOn(name), name);
        QCOMPARE(WkProductInfo::extendParam("link"), "a,b");
    }

    void languageNames()
    {
        for (const char *code : {"de", "deu", "ger", "GER"})
            QCOMPARE(WkResourceMgr::longLanguage(code), "German");
        for (const char *code : {"", "und", "??"})
            QCOMPARE(WkResourceMgr::longLanguage(code), "");
    }

    void pathsFindTheirDrive()
    {
        const QString disc = TestEnvironment::newFolder();
        // Lower case here, so isDVDDiscInDriver() has to find the folder whatever its case.
        QVERIFY(QDir(disc).mkdir("video_ts"));
        // The first drive has no mounted folder and is listed by its device, the second by its
        // folder.
        TestEnvironment::drives().list = {{"/dev/sr0", "", "", 1}, {"/dev/sr1", disc, "TRIP", 2}};

        QStringList drives;
        WkFileUtils::getCDDrivers(drives);
        QCOMPARE(drives, QStringList({"/dev/sr0", disc}));
        QCOMPARE(WkFileUtils::getDeviceIDFromChar(disc + "//video_ts/"), 2U);
        QCOMPARE(WkFileUtils::getCDVolumeName(disc), "TRIP");
        // Shares the beginning of the mounted path but is another folder, so a plain prefix match
        // would fail.
        QCOMPARE(WkFileUtils::getCDVolumeName(disc + "2"), "");
        QVERIFY(WkFileUtils::isDVDDiscInDriver(disc) && !WkFileUtils::isBDDiscInDriver(disc));
        QVERIFY(WkFileUtils::isCDDriver("/dev/sr0") && !WkFileUtils::isDVDDiscInDriver("/dev/sr0"));
    }

    void writabilityIsTriedWithoutATrace()
    {
        const QString folder = TestEnvironment::newFolder();
        QVERIFY(WkFileUtils::isFolderPathWritable(folder + "/not/yet"));
        // The trial must not leave "not" or "yet" behind, although neither existed before.
        QCOMPARE(filesIn(folder), QStringList());
        QVERIFY(writeFile(folder + "/file", "x"));
        QVERIFY(!WkFileUtils::isFolderPathWritable(folder + "/file/below"));
        QVERIFY(!WkFileUtils::isFolderPathWritable("/proc"));
    }

    void escapeNeverAnswersYes()
    {
        DialogDriver driver;
        driver.expect<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
        // Yes is the default button here, and Escape must still not choose it.
        const auto answer =
            WkMessageBox::question(nullptr, {}, "?", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        QCOMPARE(answer, QMessageBox::No);
    }

    void dialogCanRefuseToClose()
    {
        WkDialogBase dialog;
        dialog.setWindowFlagsEx(WkDialogBase::WindowFlagEx_CloseDisabled);
        dialog.adjuestDlgSizeAndShow(nullptr);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.windowHandle()->close();
        QVERIFY(dialog.isVisible());
        // The flag holds back Escape and closing the window, while accept() from the program still
        // ends the dialog.
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        dialog.show();
        dialog.setWindowFlagsEx(0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }

    void frameKeepsItsSizeOverARestart()
    {
        WkMainWindowBase first;
        QVERIFY(!first.loadDefaultWindowPos(0, 0, false));
        first.setGeometry(40, 50, 700, 560);
        first.saveWindowPos();

        WkMainWindowBase second;
        QVERIFY(second.loadDefaultWindowPos(0, 0, false));
        // Would fit the window to its size hint if the loaded size were not kept against it.
        second.adjustSize();
        QCOMPARE(second.size(), QSize(700, 560));
    }
};

RECASTER_TEST_MAIN(FrameworkTest)
#include "tst_framework.moc"
