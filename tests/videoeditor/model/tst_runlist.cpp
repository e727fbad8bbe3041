/*
 * Checks how the checked rows become a conversion run: which rows take part, which file each
 * output is written to, and when the run is refused. prepareRun returns the entries, targets,
 * total seconds and whether the run was prepared, and most tests compare these with the expected
 * lists. Questions about existing files open a dialog during that call, so its answer has to be
 * queued beforehand.
 */
#include "preview/zvconvertfileoverwritedlg.h"
#include "support/medialist.h"
#include "support/testmain.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>

using Item = ZvVideoModelItem;

namespace {

/// "yes", "no" or "cancel", perhaps followed by " to all".
void answerOverwrite(MediaList &list, const QString &answer)
{
    // This only queues the handler. It runs when the dialog opens, after this function has
    // returned, so the answer is captured by value.
    list.dialogs.expect<ZvConvertFileOverwriteDlg>([answer](QDialog *dialog) {
        // Window managers draw a close button unless the hints are customised.
        const Qt::WindowFlags hints = dialog->windowFlags();
        QVERIFY(hints.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                && !hints.testFlag(Qt::WindowCloseButtonHint));
        child<QCheckBox>(dialog, "chkApplyToFollowing")->setChecked(answer.endsWith("all"));
        const auto button = answer.startsWith("yes")  ? QDialogButtonBox::Yes
                            : answer.startsWith("no") ? QDialogButtonBox::No
                                                      : QDialogButtonBox::Cancel;
        child<QDialogButtonBox>(dialog, "buttonBox")->button(button)->click();
    });
}

} // namespace

class RunListTest : public QObject
{
    Q_OBJECT

private slots:
    void noTwoOutputsShareATarget()
    {
        MediaList list;
        list.addVideos({"a.avi", "a.mkv", "x/a.mkv", "a-Segment 2.mkv", "b?.mkv", "b.mkv"});
        list.addVideos({"y/a.mkv"});
        list.clip(list.at({0}), 2, false);
        list.at({5})->setData(Item::zvvideo_column_output, "a", Qt::EditRole);

        // Names are given in the order the rows claim them. y/a.mkv took a(3) before b.mkv was
        // renamed to "a", so that row gets a(4). "b?" loses its question mark, and the second
        // segment is numbered because a source already uses that name.
        QCOMPARE(list.prepareRun().targets,
                 QStringList({"a.mp4", "a(1).mp4", "a(2).mp4", "a-Segment 2.mp4", "b.mp4", "a(4).mp4", "a(3).mp4",
                              "a-Segment 1.mp4", "a-Segment 2(1).mp4"}));
        // The row's own name does not count as taken, so row 1 gets back the a(1) it already has.
        QCOMPARE(list.model.buildUsableOutputBaseName(list.at({1}), "a", ".mp4"), "a(1)");

        // Removing the first row frees "a.mp4" for the next file added.
        list.remove({{0}});
        list.addVideos({"z/a.mkv"});
        QCOMPARE(list.outputNames().last(), "a.mp4");
    }

    void targetsOfARunDifferInMoreThanLetterCase()
    {
        MediaList list;
        list.addVideos({"Clip.mkv", "x/clip(1).mkv", "x/CLIP.mkv"});
        // CLIP clashes with Clip, and CLIP(1) would clash with clip(1), so 2 is the first free
        // number. A second run must give the same names instead of counting further.
        QCOMPARE(list.prepareRun().targets, QStringList({"Clip.mp4", "clip(1).mp4", "CLIP(2).mp4"}));
        QCOMPARE(list.prepareRun().targets, QStringList({"Clip.mp4", "clip(1).mp4", "CLIP(2).mp4"}));
    }

    void takesCheckedRowsWithAllTheirCheckedOutputs()
    {
        MediaList list;
        list.addVideos({"a.mkv", "b.mkv"});
        list.addOutput({0}, Mkv);
        list.addOutput({0}, Wav);
        list.clip(list.at({1}), 3, false);
        list.clip(list.at({1}), 2, true);
        // Unchecks the MKV output of a, the whole row b, and the second of the three segments.
        for (const QList<int> &row : {QList{0, 0, 1}, QList{1}, QList{2, 1}})
            list.model.uncheckIndex(list.indexAt(row));

        const MediaList::Run run = list.prepareRun();
        // Row a is one entry with two targets. Segments with their own outputs are entries of
        // their own, while the joined clip is one entry.
        QCOMPARE(run.entries,
                 QList({list.indexAt({0}), list.indexAt({2, 0}), list.indexAt({2, 2}), list.indexAt({3})}));
        QCOMPARE(run.targets, QStringList({"a.mp4", "a.wav", "b-Segment 1.mp4", "b-Segment 3.mp4", "Clip-b(1).mp4"}));
        // Each output of a counts its full 4 seconds, each segment 1, and the joined clip 2, which
        // makes 12.
        QCOMPARE(qRound(run.seconds), 2 * 4 + 1 + 1 + 2);
    }

    void asksAboutFilesThatExist_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("targets");

        // a.mp4, b.mp4 and b(1).mp4 exist on disk. After "no", b skips b(1), which exists, and
        // b(2), which the third row uses, and becomes b(3). The third row's file does not exist,
        // so only two questions are asked.
        QTest::newRow("one by one") << QStringList{"yes", "no"} << QStringList{"a.mp4", "b(3).mp4", "b(2).mp4"};
        QTest::newRow("yes to all") << QStringList{"yes to all"} << QStringList{"a.mp4", "b.mp4", "b(2).mp4"};
        QTest::newRow("no to all") << QStringList{"no to all"} << QStringList{"a(1).mp4", "b(3).mp4", "b(2).mp4"};
        QTest::newRow("cancel") << QStringList{"cancel to all"} << QStringList();
    }

    void asksAboutFilesThatExist()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, targets);
        MediaList list;
        list.addVideos({"a.mkv", "b.mkv", "b(2).mkv"});
        for (const char *name : {"/a.mp4", "/b.mp4", "/b(1).mp4"})
            writeFile(list.folder + name, "old");
        for (const QString &answer : answers)
            answerOverwrite(list, answer);

        const MediaList::Run run = list.prepareRun(list.folder);
        // All queued answers must have been used, so an answer "to all" is given just once.
        QVERIFY(list.dialogs.isDone());
        QCOMPARE(run.prepared, !targets.isEmpty());
        QCOMPARE(run.targets, targets);
    }

    void theNextRunAsksAgainAndCountsOn()
    {
        MediaList list;
        list.addVideos({"a.mkv"});
        QString written = "a.mp4";
        // "No to all" holds for one run only. Each pass writes the file from the previous one, so
        // the second run has to ask again and move on to a(2).mp4.
        for (const char *expected : {"a(1).mp4", "a(2).mp4"}) {
            writeFile(list.folder + u'/' + written, "old");
            answerOverwrite(list, "no to all");
            written = list.prepareRun(list.folder).targets.value(0);
            QVERIFY(list.dialogs.isDone());
            QCOMPARE(written, expected);
        }
    }

    void aSourceIsNeverATarget_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("outputFolder");

        // Both columns are appended to the list's folder. Each row reaches the same file in a
        // different spelling.
        QTest::newRow("trailing slash") << "/real/a.mp4"
                                        << "/real/";
        QTest::newRow("doubled slash and dots") << "//real/../real/a.mp4"
                                                << "/real";
        QTest::newRow("folder link") << "/real/a.mp4"
                                     << "/link";
        // "inner" is a link to /real, so ".." leads to the parent of /real, not to /deep.
        // Shortening the path as text would give /deep/real, which does not exist.
        QTest::newRow("dots after a link") << "/real/a.mp4"
                                           << "/deep/inner/../real";
        QTest::newRow("file link") << "/deep/a.mkv"
                                   << "/real";
        // The path contains "file:/" in the middle, which must not be taken for the start of a
        // URL.
        QTest::newRow("scheme inside the path") << "/ufile:/a.mp4"
                                                << "/ufile:";
    }

    void aSourceIsNeverATarget()
    {
        QFETCH(QString, added);
        QFETCH(QString, outputFolder);
        MediaList list;
        list.file("ufile:/a.mp4");
        // The folder has to exist before links can be created in it.
        QDir(list.folder).mkdir("deep");
        QFile::link(list.file("real/a.mp4"), list.folder + "/deep/a.mkv");
        QFile::link(list.folder + "/real", list.folder + "/link");
        QFile::link(list.folder + "/real", list.folder + "/deep/inner");
        list.addPaths({list.folder + added});
        // Also when only a copy of the row is left.
        list.clip(list.at({0}), 1, true)->setData(Item::zvvideo_column_output, "b", Qt::EditRole);
        list.remove({{0}});
        // The remaining clip now aims at a.mp4, its own source. No overwrite answer is queued,
        // because the run must choose a(1).mp4 by itself.
        list.at({0})->setData(Item::zvvideo_column_output, "a", Qt::EditRole);

        QVERIFY(list.model.isAddedItemByItemPath(list.folder + outputFolder + "/a.mp4"));
        QVERIFY(!list.model.isAddedItemByItemPath(MediaList::videoClip()));
        QCOMPARE(list.prepareRun(list.folder + outputFolder).targets, QStringList{"a(1).mp4"});
    }

    void anUnusableNameIsNeverWrittenElsewhere()
    {
        MediaList list;
        list.addVideos({"???.mkv"});
        // If nothing usable is left of a name, "Untitled" takes its place.
        QCOMPARE(list.prepareRun().targets, QStringList{"Untitled.mp4"});

        // The folder adds 550 characters, more than the output record holds. The path must stay
        // empty and not be cut, since a cut path would point somewhere else.
        QVERIFY(!list.prepareRun(list.folder + QString("/long").repeated(110)).prepared);
        QCOMPARE(fieldText(list.at({0})->output(0, false)->path), "");
        // Within the record, but more than the folder takes for one name.
        list.at({0})->setData(Item::zvvideo_column_output, QString(128, u'ü'), Qt::EditRole);
        // 128 "ü" are 256 bytes in UTF-8, already over the usual limit of 255 even without the
        // extension.
        QVERIFY(!list.prepareRun().prepared);
        QCOMPARE(fieldText(list.at({0})->output(0, false)->path), "");
        for (const char *name : {"", "../up"}) {
            list.at({0})->setData(Item::zvvideo_column_output, name, Qt::EditRole);
            QVERIFY(!list.prepareRun().prepared);
        }
        // One message for each refused run: long folder, long name, empty name and "../up".
        QCOMPARE(list.dialogs.messages().size(), 4);
    }

    void whatCannotBeConvertedIsListed()
    {
        MediaList list;
        list.addPaths({list.file("a.mkv"), list.file("s.flac", MediaList::audioClip())}, Dv);
        list.expectFailures();
        QVERIFY(!list.model.isAllItemsConvertable(nullptr));
        QCOMPARE(list.failures.size(), 1);

        // Unchecked rows are not examined, so the sound-only file no longer blocks the DV profile.
        list.model.uncheckIndex(list.indexAt({1}));
        QVERIFY(list.model.isAllItemsConvertable(nullptr));
        // The added output has no profile yet, which is enough to refuse the whole run.
        list.model.addItemOutput(list.indexAt({0}));
        QVERIFY(!list.prepareRun().prepared);
        QVERIFY(list.dialogs.messages().value(0).startsWith("There are items without profile"));
    }

    void aRowThatLeavesDuringTheQuestionEndsTheRun()
    {
        MediaList list;
        list.addVideos({"a.mkv", "b.mkv"});
        writeFile(list.folder + "/a.mp4", "old");
        // The rows vanish while prepareRun is still waiting for the answer. After "No" it must
        // give up and not go on with rows that are gone.
        list.dialogs.expect<ZvConvertFileOverwriteDlg>([&](QDialog *dialog) {
            list.model.removeAll();
            dialog->done(QDialogButtonBox::No);
        });
        QVERIFY(!list.prepareRun(list.folder).prepared);
    }
};

RECASTER_TEST_MAIN(RunListTest)
#include "tst_runlist.moc"
