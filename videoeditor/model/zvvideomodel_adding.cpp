// Adding files and folders.

#include "model/zvvideomodel.h"

#include "import/folderwalker.h"
#include "import/modalload.h"
#include "import/zvaddfileprocessingdlg.h"
#include "import/zvaddfileresultdlg.h"
#include "import/zvloadfilesthread.h"
#include "model/itemtree.h"
#include "model/sourcefileset.h"
#include "model/zvcueitem.h"
#include "model/zvvideoitem.h"

#include <QTimer>

using namespace std::chrono_literals;

// The wrapped list holds one path and one profile, so the request makes one row for a plain file.
// The final true matters to runAdd(), which then titles the dialog for a single file.
bool ZvVideoModel::appendFile(const QString &path, bool audioRequired, const QModelIndex &profile, QWidget *parent)
{
    return appendFilesWithProfiles({path}, audioRequired, {profile}, false, false, parent, true);
}

bool ZvVideoModel::appendFiles(const QStringList &paths, bool audioRequired, const QModelIndex &profile,
                               QWidget *parent)
{
    return appendFilesWithProfiles(paths, audioRequired, {profile}, false, false, parent, false);
}

bool ZvVideoModel::loadFolder(const QString &folder, bool audioRequired, const QModelIndex &profile, QWidget *parent)
{
    // The folder is queued as if it were a file. It is expanded later, when the request has its
    // turn.
    return appendFiles({folder}, audioRequired, profile, parent);
}

bool ZvVideoModel::appendFilesWithProfiles(const QStringList &paths, bool audioRequired,
                                           const QList<QModelIndex> &profiles, bool outputNameWithProfileName, bool,
                                           QWidget *parent, bool singleFile)
{
    // Nothing is checked here, so the answer true means that the request is queued, not that a
    // file was or will be added.
    m_addRequests.append({paths, audioRequired, profiles, outputNameWithProfileName, parent, singleFile});
    // Out of the caller's call chain: a drop must end before a modal dialog opens.
    QTimer::singleShot(1ms, this, &ZvVideoModel::appendFilesImpl);
    return true;
}

void ZvVideoModel::appendFilesImpl()
{
    // Progress dialogs keep the event loop turning, so the timer of a later request can fire in
    // the middle of a load. That call leaves here and its request stays in the queue. Each pass
    // takes one request.
    if (m_loading || m_addRequests.isEmpty())
        return;
    beginLoad();
    m_add.request = m_addRequests.takeFirst();
    runAdd();
    showAddFailures();
    // Read before the reset below, which also clears the failure lists and the option behind
    // outputNameWithProfileName(). The signal comes last, so its receivers find the load ended.
    const bool anyAdded = m_add.added > 0;
    m_add = {};
    endLoad();
    if (anyAdded)
        emit filesAppended();
}

void ZvVideoModel::runAdd()
{
    const AddRequest &request = m_add.request;
    ZvAddFileProcessingDlg dialog(request.parent);
    // The dialog lives on this stack frame. The slots use this pointer without a null test, so it
    // must be set before the first of them can run and cleared before the frame ends.
    m_add.dialog = &dialog;
    if (request.singleFile)
        dialog.setWindowTitle(tr("Add File"));
    dialog.setCountingPage(true);
    dialog.adjuestDlgSizeAndShow(request.parent);
    QCoreApplication::processEvents();

    // This tests whether there is a count, not its value: a count of 0 still starts the loader,
    // and only a cancelled walk skips it.
    if (const std::optional<int> count = countRequestedFiles()) {
        dialog.setCountingPage(false);
        dialog.setProgressMaximum(*count);

        ZvLoadFilesThread loader;
        m_add.loader = &loader;
        loader.setLoadParameters(request.paths, request.audioRequired, listThumbnailSize, m_inputFilter, this,
                                 request.profiles);
        // The model lives in the GUI thread, so signals emitted on the loader thread are queued to
        // it. The slots can therefore use m_add and the dialog without a lock, and finished
        // arrives after the last result.
        connect(&dialog, &ZvAddFileProcessingDlg::userCancelProcess, this, &ZvVideoModel::onUserCancelAddFileProcess);
        connect(&loader, &ZvLoadFilesThread::startLoadSingleFile, this, &ZvVideoModel::onLoadSingleFileStarted);
        connect(&loader, &ZvLoadFilesThread::loadFileResult, this, &ZvVideoModel::onGotSingleFileInfo);
        connect(&loader, &ZvLoadFilesThread::loadedCUEFile, this, &ZvVideoModel::onLoadedCUEFile);
        connect(&loader, &QThread::finished, this, &ZvVideoModel::onLoadFileThreadFinished);
        // The loader and the dialog are locals that the connected slots rely on, so the load must
        // be over when this call returns.
        runModalLoad(loader, dialog, this, [&loader] { loader.cancel(); });
        m_add.loader = nullptr;
    }
    m_add.dialog = nullptr;
}

/// Nothing when the user cancels.
std::optional<int> ZvVideoModel::countRequestedFiles()
{
    int count = 0;
    FolderWalker walker([&count](const QString &) { ++count; },
                        [this] {
                            // The walk runs on the GUI thread. Without this a click on Cancel
                            // would not reach the dialog until the walk was over.
                            QCoreApplication::processEvents();
                            return m_add.dialog->isUserCanceled();
                        });
    return walker.walk(m_add.request.paths) ? std::optional(count) : std::nullopt;
}

void ZvVideoModel::onLoadSingleFileStarted(const QString &strFilePath)
{
    m_add.dialog->setProcessingFilePath(strFilePath);
    m_add.dialog->setResultText(tr("Processing"));
}

void ZvVideoModel::onGotSingleFileInfo(const QString &strFilePath, bool bLoadResult, const QString &strError,
                                       ZvVideoItem *pZvVideoItem)
{
    if (bLoadResult) {
        keepAddedItem(pZvVideoItem);
        return;
    }
    // Both lists grow together, so that a name and its reason share an index in the result dialog.
    m_add.failedNames.append(strFilePath);
    m_add.failureReasons.append(strError);
    showAddProgress(tr("Failed"));
}

void ZvVideoModel::onLoadedCUEFile(ZvCUEItem *pCUEItem, const QString &)
{
    giveDefaultThumbnails(pCUEItem, Thumb::Cue);
    keepAddedItem(pCUEItem);
}

void ZvVideoModel::keepAddedItem(ZvVideoModelItem *item)
{
    // The item only waits here. The tree does not change until onLoadFileThreadFinished() inserts
    // the whole batch.
    m_add.pendingItems.append(item);
    ++m_add.added;
    showAddProgress(tr("Succeeded"));
}

void ZvVideoModel::showAddProgress(const QString &result)
{
    m_add.dialog->setResultText(result);
    // Failures count as progress too: 3 added and 1 failed give 4. Callers must record their
    // result before they come here.
    m_add.dialog->setProgressValue(m_add.added + int(m_add.failedNames.size()));
}

void ZvVideoModel::onUserCancelAddFileProcess()
{
    // The pointer is null again once the load is over, though the dialog still exists then. Items
    // loaded before the cancel stay pending and are inserted when the thread finishes.
    if (m_add.loader)
        m_add.loader->cancel();
}

void ZvVideoModel::onLoadFileThreadFinished()
{
    m_root->insertChildren(std::exchange(m_add.pendingItems, {}), -1);
}

void ZvVideoModel::showAddFailures()
{
    if (m_add.failedNames.isEmpty())
        return;
    // The progress dialog is gone by now. The parent is a QPointer, so if that widget was deleted
    // during the load, this dialog simply opens without one.
    ZvAddFileResultDlg dialog(m_add.request.parent);
    dialog.setInfoText(tr("Failed: %1").arg(m_add.failedNames.size()));
    dialog.setFileList(m_add.failedNames, m_add.failureReasons);
    dialog.exec();
}

ZvVideoModelItem *ZvVideoModel::itemByItemPath(const ZvVideoModelItem *parent, const QString &path) const
{
    const auto readsFile = [&path](const ZvVideoModelItem *item) {
        SourceFileSet files;
        // A row without an input leaves the set empty and so never matches.
        if (item->input())
            files.add(*item->input());
        return files.contains(path);
    };
    return parent ? findRowBelow(parent, readsFile) : nullptr;
}

bool ZvVideoModel::isAddedItemByItemPath(const QString &path) const
{
    // While a run list is built, the prepared set answers, which spares a search of the whole tree
    // for each path.
    return m_runSources ? m_runSources->contains(path) : itemByItemPath(m_root.get(), path) != nullptr;
}
