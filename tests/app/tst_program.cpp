/*
 * Runs the built program as a process of its own and judges it from outside: by the states it
 * reports, its exit code, its error output and the files it leaves. Where a test needs a running
 * program, it waits for "up" before doing anything else, and finish() then gives the exit code.
 * init() resets the shared test environment before each test, while a later start within one test
 * meets what the earlier one left behind.
 */
#include "app/realprogram.h"
#include "framework/wksettings.h"
#include "support/testmain.h"
#include "support/testmedia.h"

#include <QDir>

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::reset(); }

    void startsAndCloses()
    {
        RealProgram program;
        QVERIFY2(program.waitFor("up"), program.readAllStandardError());
        QVERIFY2(program.finish() == 0, program.readAllStandardError());
        QCOMPARE(WkSettings::registerProfile().videoCodec, "libx264");
    }

    void secondStartRaisesTheFirst()
    {
        RealProgram first;
        QVERIFY(first.waitFor("up"));
        // Minimized first, so that the "restored" expected below is a change that the second start
        // brings about.
        first.minimize();
        QVERIFY(first.waitFor("minimized"));

        RealProgram second;
        QVERIFY(!second.waitFor("up"));
        QCOMPARE(second.finish(), 0);
        QVERIFY(first.waitFor("restored"));
        QCOMPARE(first.finish(), 0);
    }

    void killInMidRunHarmsNothing()
    {
        const QString first = TestMedia::makeClip("first.mkv");
        const QString hours = TestEnvironment::path("hours.mkv");
        // The input is repeated 999 times without re-encoding: 50 frames become 50,000, quick to
        // make yet long to convert, so the kill lands in the middle of the second output.
        QVERIFY(TestMedia::ffmpeg({"-stream_loop", "999", "-i", first, "-c", "copy", hours}));
        const QByteArray sources = readFile(first) + readFile(hours);
        const QDir destination(TestEnvironment::newFolder());
        WkSettings::setOutputVideoDir(destination.path());
        const auto isInSecondOutput = [&destination] {
            const bool firstIsDone = destination.exists("first.mp4");
            const QFileInfoList parts = QDir(destination.path()).entryInfoList({"*.part"});
            return firstIsDone && !parts.isEmpty() && parts.first().size() > 0;
        };

        RealProgram killed;
        QVERIFY(killed.waitFor("up"));
        killed.convert({first, hours});
        QTRY_VERIFY_WITH_TIMEOUT(isInSecondOutput(), 120000);
        killed.kill();
        QCOMPARE(killed.finish(), -1);
        QVERIFY(readFile(first) + readFile(hours) == sources);
        // A leftover .part file is allowed here, but an unfinished hours.mp4 under its final name
        // is not.
        QCOMPARE(destination.entryList({"*.mp4"}), QStringList{"first.mp4"});
        QCOMPARE(TestMedia::frames(destination.filePath("first.mp4")).size(), 50);

        RealProgram next;
        QVERIFY(next.waitFor("up"));
        QCOMPARE(next.finish(), 0);
    }

    void missingModuleIsReported()
    {
        const QString folder = TestEnvironment::newFolder() + "/bin";
        QVERIFY(QDir().mkpath(folder) && QFile::copy(RealProgram::builtPath(), folder + "/recaster"));
        RealProgram alone(folder + "/recaster");
        QCOMPARE(alone.finish(), 1);
        QVERIFY(alone.readAllStandardError().contains("libRecaster.so"));
    }

    void moduleExportsOnlyItsEntry()
    {
        const QString module = QCoreApplication::applicationDirPath() + "/../lib/recaster/libRecaster.so";
        // nm prints one exported name per line, so a second export would make the output differ.
        QCOMPARE(TestMedia::run("nm", {"-D", "--defined-only", "--just-symbols", module}).value(), "main_entry\n");
    }
};

RECASTER_TEST_MAIN(ProgramTest)
#include "tst_program.moc"
