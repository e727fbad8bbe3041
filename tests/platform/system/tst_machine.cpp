/*
 * Checks that a processor mask reaches a thread that is already running, and that disk space is
 * reported for an existing folder but not for a missing one.
 */
#include "support/testmain.h"
#include "system/machine.h"

#include <QSemaphore>
#include <QThread>

#include <thread>

class MachineTest : public QObject
{
    Q_OBJECT

private slots:
    void affinityReachesRunningThreads()
    {
        QSemaphore bound;
        int processorsSeen = 0;
        std::thread earlier([&] {
            bound.acquire();
            processorsSeen = QThread::idealThreadCount();
        });
        const bool applied = Machine::setProcessAffinityMask(1);
        // The release and the join come before the checks: a failed QVERIFY returns at once, and
        // destroying a joinable std::thread ends the program.
        bound.release();
        earlier.join();

        QVERIFY(applied);
        QCOMPARE(processorsSeen, 1);
        QCOMPARE(Machine::processAffinityMask(), 1U);
        QVERIFY(Machine::setProcessAffinityMask(Machine::systemAffinityMask()));
        QCOMPARE(QThread::idealThreadCount(), Machine::processorCount());
    }

    void missingFolderHasNoDiskSpace()
    {
        QVERIFY(Machine::diskSpace(TestEnvironment::newFolder()).value().freeBytes > 0);
        QVERIFY(!Machine::diskSpace(TestEnvironment::path("missing")));
    }
};

RECASTER_TEST_MAIN(MachineTest)
#include "tst_machine.moc"
