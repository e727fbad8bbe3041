/*
 * Drives the list model for tests: makes media files, adds them and waits for their loading, and
 * prepares conversion runs. The constructor hooks checks to the model's signals, so the row
 * changes that the helpers cause are checked as well. Rows are addressed by paths: {0, 1} is the
 * second child of the first top-level row, and an empty path is the root. Steps for dialogs have
 * to be queued before the call that opens them.
 */
#pragma once

#include "import/zvfailedfilesdialog.h"
#include "model/zvtrimitem.h"
#include "model/zvtrimmediaitem.h"
#include "support/workbench.h"

#include <QDir>
#include <QTableWidget>

/// Some of the shipped profiles.
enum ProfileID { Mp4 = 1, Mkv = 4, Mp4In480p = 101, Psp = 206, Dv = 301, Anaglyph = 401, Wav = 506, Surround = 511 };

/// A workbench for tests of the list itself. It fails the test when rows come or go otherwise than announced.
class MediaList : public Workbench
{
public:
    using Item = ZvVideoModelItem;

    MediaList()
    {
        // Insertions and removals share one counter, so each announcement has to be completed
        // before the next one comes. With 3 rows and an insertion at 3 to 4, the count afterwards
        // must be 3 + 4 - 3 + 1 = 5.
        const auto before = [this](const QModelIndex &parent) { m_rowsBefore = model.rowCount(parent); };
        QObject::connect(&model, &ZvVideoModel::rowsAboutToBeInserted, before);
        QObject::connect(&model, &ZvVideoModel::rowsAboutToBeRemoved, before);
        QObject::connect(&model, &ZvVideoModel::rowsInserted, [this](const QModelIndex &parent, int first, int last) {
            // A failed check returns from the lambda only: the test is marked as failed but runs
            // on.
            QVERIFY(!parent.isValid() || model.isIndexValid(parent));
            QCOMPARE(model.rowCount(parent), m_rowsBefore + last - first + 1);
        });
        QObject::connect(&model, &ZvVideoModel::rowsRemoved, [this](const QModelIndex &parent, int first, int last) {
            QVERIFY(!parent.isValid() || model.isIndexValid(parent));
            QCOMPARE(model.rowCount(parent), m_rowsBefore - (last - first + 1));
        });
        QObject::connect(&model, &ZvVideoModel::dataChanged,
                         [this](const QModelIndex &index) { QVERIFY(!index.isValid() || model.isIndexValid(index)); });
    }

    static QString videoClip()
    {
        // Made on the first call and then shared by the whole process, so a test that alters a
        // clip should take a copy from file().
        static const QString path = TestMedia::makeClip("list/video.mkv", {.seconds = 4, .size = {64, 48}});
        return path;
    }

    static QString audioClip()
    {
        static const QString path = TestMedia::makeClip("list/audio.flac", {.picture = {}});
        return path;
    }

    /// A copy of the clip under that name in the list's folder.
    QString file(const QString &name, const QString &clip = videoClip()) const
    {
        QString path = folder + u'/' + name;
        // The name may contain subfolders. QFile::copy() does not overwrite, so a name used twice
        // keeps the first file.
        QDir().mkpath(QFileInfo(path).path());
        QFile::copy(clip, path);
        return path;
    }

    QModelIndex profile(ProfileID id) const { return model.profileModel()->homeIndex(id); }

    void waitForLoads() const { EVENTUALLY(!model.isLoading()); }

    void addPaths(const QStringList &paths, ProfileID id = Mp4)
    {
        // Loading may go on after this call, so the wait keeps callers from reading unfinished
        // rows.
        model.appendFiles(paths, false, profile(id), nullptr);
        waitForLoads();
    }

    /// Copies of the video clip, in one add.
    void addVideos(QStringList names)
    {
        for (QString &name : names)
            name = file(name);
        addPaths(names);
    }

    /// By its row on each level.
    QModelIndex indexAt(const QList<int> &rows) const
    {
        QModelIndex index;
        for (const int row : rows)
            index = model.index(row, 0, index);
        return index;
    }

    Item *at(const QList<int> &rows) const { return item(indexAt(rows)); }

    QStringList cells(const char *key, const QList<int> &parentRows = {}) const
    {
        const QModelIndex parent = indexAt(parentRows);
        QStringList texts;
        for (int row = 0; row < model.rowCount(parent); ++row)
            texts.append(item(model.index(row, 0, parent))->data(key, Qt::DisplayRole).toString());
        return texts;
    }

    QStringList names(const QList<int> &parentRows = {}) const { return cells(Item::zvvideo_column_name, parentRows); }
    QStringList outputNames(const QList<int> &parentRows = {}) const
    {
        return cells(Item::zvvideo_column_output, parentRows);
    }

    bool setProfile(Item *target, ProfileID id) const
    {
        QString error;
        return target->setProfileIndex(profile(id), nullptr, false, true, error);
    }

    /// Gives a row whose "Outputs" would be its first child one more output.
    void addOutput(const QList<int> &rows, ProfileID id)
    {
        QVERIFY(model.addItemOutput(indexAt(rows)));
        // The new output is taken to be the last child, so that the profiles of the earlier ones
        // stay as they are.
        const Item *outputs = at(rows)->item(0);
        QVERIFY(setProfile(outputs->item(outputs->itemCount() - 1), id));
    }

    /// Appends a clip of the row with that many segments of one second.
    ZvTrimItem *clip(const Item *source, int segments, bool merge)
    {
        auto *trim = new ZvTrimItem(&model);
        trim->initFromItem(source, merge, profile(Mp4));
        for (int i = 0; i < segments; ++i) {
            auto *segment = new ZvTrimMediaItem(&model, trim);
            // Segment i covers second i to i + 1, so 3 segments cover 0 to 3 without a gap. The
            // video clip has 4 seconds, enough for four.
            segment->initFromItem(source, i, i + 1, profile(Mp4));
            trim->appendItem(segment);
        }
        model.appendTrimItem(trim);
        return trim;
    }

    /// Answers the next focus.
    Item *remove(const QList<QList<int>> &rows)
    {
        QList<QModelIndex> indexes;
        // All rows are looked up before the removal, since removing one shifts those behind it.
        for (const QList<int> &path : rows)
            indexes.append(indexAt(path));
        Item *focus = nullptr;
        model.removeIndexes(indexes, focus);
        return focus;
    }

    struct Run
    {
        bool prepared = false;
        QList<QModelIndex> entries;
        double seconds = 0;
        QStringList targets; ///< Relative to the output folder.
    };

    Run prepareRun(const QString &outputFolder = TestEnvironment::newFolder())
    {
        Run run;
        run.prepared = model.createConvertItemList(run.entries, run.seconds, nullptr, outputFolder);
        for (const QModelIndex &entry : std::as_const(run.entries)) {
            // An entry may have several outputs, so there can be more targets than entries.
            // Without the prefix, a file directly in the output folder is just its name, such as
            // "a.mp4".
            for (int i = 0; i < item(entry)->outputCount(true); ++i)
                run.targets.append(
                    fieldText(item(entry)->output(i, true)->path).remove("ufile:" + outputFolder + u'/'));
        }
        return run;
    }

    /// Closes the next list of failed files, and keeps its lines as "file name: reason" in failures.
    void expectFailures()
    {
        // This is only queued here: failures is filled once the dialog opens. section() keeps what
        // follows the last slash of the path.
        dialogs.expect<ZvFailedFilesDialog>([this](ZvFailedFilesDialog *dialog) {
            const auto *table = dialog->findChild<QTableWidget *>();
            for (int row = 0; row < table->rowCount(); ++row)
                failures.append(table->item(row, 0)->text().section(u'/', -1) + ": " + table->item(row, 1)->text());
            dialog->accept();
        });
    }

    const QString folder = TestEnvironment::newFolder();
    QStringList failures;

private:
    int m_rowsBefore = 0;
};
