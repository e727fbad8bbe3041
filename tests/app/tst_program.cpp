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
        first.minimize();
        QVERIFY(first.waitFor("minimized"));

        RealProgram second;
        QVERIFY(!second.waitFor("up"));
        QCOMPARE(second.finish(), 0);
        QVERIFY(first.waitFor("restored"));
        QCOMPARE(first.finish(), 0);
    }

    void crashDoesNotBlockTheNextStart()
    {
        RealProgram killed;
        QVERIFY(killed.waitFor("up"));
        killed.kill();
        QCOMPARE(killed.finish(), -1);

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
        QCOMPARE(TestMedia::run("nm", {"-D", "--defined-only", "--just-symbols", module}).value(), "main_entry\n");
    }
};

RECASTER_TEST_MAIN(ProgramTest)
#include "tst_program.moc"
