// Loading and removing DVDs and Blu-rays.

#include "model/zvvideomodel.h"

#include "framework/wkfileutils.h"
#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"
#include "framework/wksettings.h"
#include "import/modalload.h"
#include "import/velmmessagebox.h"
#include "import/zvadddvdprocessingdlg.h"
#include "import/zvdvdparsermodedlg.h"
#include "import/zvloadbdthread.h"
#include "import/zvloaddvdthread.h"
#include "mediabridge/disclayout.h"
#include "mediabridge/qffbdinfowrapper.h"
#include "mediabridge/qffdvdinfowrapper.h"
#include "model/zvbditem.h"
#include "model/zvdvditem.h"
#include "model/zvmergeditem.h"
#include "system/desktopservice.h"

#include <QDir>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

using Item = ZvVideoModelItem;

// Yes is the default button, but any other result, such as a closed box, counts as a refusal.
bool confirmReplacing(QWidget *parent, const QString &question)
{
    return WkMessageBox::question(parent, ZvVideoModel::tr("Warning"), question, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::Yes)
           == QMessageBox::Yes;
}

/// The folder above VIDEO_TS, with a trailing slash; empty for a path that is too short.
QString dvdRootOf(const QString &ifoPath)
{
    // For "/Volumes/D/VIDEO_TS/VTS_01_0.IFO" the last two sections are cut off, which leaves
    // "/Volumes/D/". "VIDEO_TS/VTS_01_0.IFO" has a single slash and gives an empty string, which
    // appendDVDIfos refuses.
    return ifoPath.count(u'/') > 1 ? ifoPath.section(u'/', 0, -3) + u'/' : QString();
}

/// Nothing when the user cancels.
std::optional<int> askForDVDLoadingMode(int preselected, QWidget *parent)
{
    ZvDVDParserModeDlg dialog(parent);
    dialog.selectLoadingMode(preselected);
    dialog.adjuestDlgSizeAndShow(parent);
    // The settings are written only after this test, so a cancelled dialog leaves the stored mode
    // and the stored wish to see the dialog as they were.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    WkSettings::setApplicationParam(u"DVD/ShowModeSel"_s, dialog.showModeSelection());
    WkSettings::setApplicationParam(u"DVD/DVDLoadingMode"_s, dialog.loadingMode());
    return dialog.loadingMode();
}

// Works for both disc loaders, since each has userCanceled. A cancel reaches the loader by two
// ways, the dialog's signal and the callback given to runModalLoad. The signals that deliver the
// disc must be connected before this call, because the load runs inside it.
template<typename Loader>
void runDiscLoad(Loader &loader, ZvAddDVDProcessingDlg &dialog, ZvVideoModel *model)
{
    QObject::connect(&dialog, &ZvAddDVDProcessingDlg::userCanceled, &loader, &Loader::userCanceled);
    dialog.adjuestDlgSizeAndShow(dialog.parentWidget());
    runModalLoad(loader, dialog, model, [&loader] { loader.userCanceled(); });
}

// A disc of a newer version gets its own help dialog in place of the loader's message, and the
// support page opens only when the user accepts that dialog.
void reportBDFailure(const ZvLoadBDThread &loader, QWidget *parent)
{
    if (!loader.isNewBDVersion()) {
        WkMessageBox::information(parent, ZvVideoModel::tr("Load Blu-ray"), loader.resultMessage());
        return;
    }
    velmMessageBox help(parent);
    help.setWindowTitle(WkProductInfo::productName());
    help.setIcon(help.style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, &help));
    help.adjuestDlgSizeAndShow(nullptr);
    if (help.exec() == QDialog::Accepted)
        DesktopService::instance().openUrl(QUrl(WkProductInfo::supportUrl()));
}

} // namespace

bool ZvVideoModel::appendDVD(const QString &drive, bool reserved, const QModelIndex &profile, QWidget *parent,
                             bool showModeDialog, int mode)
{
    return appendDVDFolder(drive, reserved, profile, parent, showModeDialog, mode);
}

bool ZvVideoModel::appendDVDFolder(const QString &folder, bool reserved, const QModelIndex &profile, QWidget *parent,
                                   bool showModeDialog, int mode)
{
    // An empty result means that the folder holds no DVD structure, and the load is refused before
    // anything is asked or removed.
    const QString videoFolder = DiscLayout::dvdFolder(folder);
    if (videoFolder.isEmpty())
        return false;
    QStringList ifoPaths;
    // QDir matches name filters without regard to case unless told otherwise, so "video_ts.ifo" is
    // found too.
    for (const QFileInfo &file : QDir(videoFolder).entryInfoList({u"*.IFO"_s}, QDir::Files))
        ifoPaths.append(file.filePath());
    return !ifoPaths.isEmpty() && appendDVDIfos(ifoPaths, reserved, profile, parent, showModeDialog, mode);
}

// Everything that can refuse the load comes before the first change: a running load, a bad path,
// the question about replacing, the choice of mode. A user who cancels any of these keeps the
// loaded disc and its mode.
bool ZvVideoModel::appendDVDIfos(const QStringList &ifoPaths, bool, const QModelIndex &profile, QWidget *parent,
                                 bool showModeDialog, int mode)
{
    // value(0) gives an empty string for an empty list, so a call without files ends at the next
    // test.
    const QString root = dvdRootOf(ifoPaths.value(0));
    if (m_loading || root.isEmpty())
        return false;
    if (hasDVDItem()
        && !confirmReplacing(parent,
                             tr("To load another DVD, the loaded one will be removed. Are you sure to continue?")))
        return false;
    const std::optional<int> chosenMode = showModeDialog ? askForDVDLoadingMode(mode, parent) : mode;
    if (!chosenMode)
        return false;
    // Must be set before the load: loadDVD passes it to the loader, and onLoadDVDFinished picks
    // the sort order by it.
    m_dvdLoadingMode = *chosenMode;

    Item *unusedFocus = nullptr;
    // The old disc goes before the new one is read, so a load that fails leaves the list without a
    // DVD.
    removeDVDItem(unusedFocus);
    beginLoad();
    const bool succeeded = loadDVD(root, ifoPaths, profile, parent);
    endLoad();
    return succeeded;
}

bool ZvVideoModel::loadDVD(const QString &root, const QStringList &ifoPaths, const QModelIndex &profile,
                           QWidget *parent)
{
    // The model gets the reader only afterwards, so that no removal takes it from under the loader.
    auto reader = std::make_unique<QFFDVDInfoWrapper>();
    ZvAddDVDProcessingDlg dialog(parent);
    ZvLoadDVDThread loader;
    // The loader gets a bare pointer to the reader, which is declared before it and so outlives
    // it.
    loader.setLoadParameters(root, m_dvdLoadingMode, ifoPaths, reader.get(), this, profile);
    connect(&loader, &ZvLoadDVDThread::loadDVDItem, this, &ZvVideoModel::onLoadDVDFinished);
    connect(&loader, &ZvLoadDVDThread::dvdParserInfo, &dialog, &ZvAddDVDProcessingDlg::setAddDVDProcessingInfo);
    runDiscLoad(loader, dialog, this);

    // The loader's word is not enough, as onLoadDVDFinished drops a disc that is empty or was
    // ejected in the meantime. Without a disc in the list the reader is freed on return.
    if (loader.isDVDItemLoaded() && hasDVDItem())
        m_dvdReader = std::move(reader);
    if (!loader.isLoadSucceeded())
        WkMessageBox::information(parent, tr("Load DVD Failed"), loader.resultMessage());
    return loader.isLoadSucceeded();
}

void ZvVideoModel::onLoadDVDFinished(ZvDVDItem *pZvDVDItem, const QString &strDVDPath)
{
    // The slot owns the disc from here on, so each early return deletes it.
    std::unique_ptr<ZvDVDItem> disc(pZvDVDItem);
    // The drive cannot be asked: the path of a disc that is no longer mounted does not lead to it.
    const bool ejected = DiscLayout::dvdFolder(strDVDPath).isEmpty();
    if (!disc || disc->itemCount() == 0 || ejected)
        return;
    // Pictures and order are settled before the insertion, while the disc is not yet listed and
    // its rows notify no view. A mode that matches neither branch keeps the order in which the
    // loader delivered the titles.
    giveDefaultThumbnails(disc.get(), Thumb::DVD);
    if (m_dvdLoadingMode == QFFDVDInfoWrapper::ParseMode_TitleSets)
        disc->sortChildrenByNumber();
    else if (m_dvdLoadingMode == QFFDVDInfoWrapper::ParseMode_TitleTable
             || m_dvdLoadingMode == QFFDVDInfoWrapper::ParseMode_ReadableTitles)
        disc->sortChildrenByDuration();
    // From here the tree owns the disc.
    m_root->insertChild(disc.release(), -1);
}

// With replace set, the loaded disc is removed after a question. Without it the call comes from
// changeLoadBDMode, which loads the other view of the same disc: the shown one must stay, so that
// showBDView can put it aside.
bool ZvVideoModel::appendBD(const QString &path, bool, const QModelIndex &profile, QWidget *parent, int loadMode,
                            bool replace)
{
    if (m_loading)
        return false;
    if (replace) {
        const QString question =
            tr("To load another Blu-ray item, the loaded one will be removed. Are you sure to continue?");
        if (hasBDItem() && !confirmReplacing(parent, question))
            return false;
        Item *unusedFocus = nullptr;
        clearBDModel(unusedFocus);
        // Has to follow clearBDModel, which resets the cache on its way through removeBDItem.
        QFFBDInfoWrapper::initBDCache(true);
    }
    // Kept for changeLoadBDMode, which may load the other view later. They are set after the
    // removal because releaseUnusedDiscs resets all of m_bd once no Blu-ray row is left.
    m_bd.profile = profile;
    m_bd.parent = parent;

    ZvAddDVDProcessingDlg dialog(parent);
    dialog.setWindowTitle(tr("Loading Blu-ray..."));
    dialog.setAddDVDProcessingInfo(tr("Analyzing Blu-ray..."));
    dialog.ensurePolished();
    dialog.setBDMode();

    ZvLoadBDThread loader;
    loader.setLoadParameters(WkFileUtils::getCDVolumeName(path), path, loadMode, this, profile);
    connect(&loader, &ZvLoadBDThread::LoadBDFinish, this, &ZvVideoModel::onLoadBDFinished);
    connect(&loader, &ZvLoadBDThread::BDParserInfo, &dialog, &ZvAddDVDProcessingDlg::setAddDVDProcessingInfo);
    beginLoad();
    runDiscLoad(loader, dialog, this);
    // The message appears before endLoad, just as loadDVD shows its own between beginLoad and
    // endLoad.
    if (!loader.isLoadSucceeded())
        reportBDFailure(loader, parent);
    endLoad();
    return loader.isLoadSucceeded();
}

// Follows the same rules as onLoadDVDFinished: the slot owns the disc, drops it when it is null,
// empty or ejected, and sorts it before it enters the list.
void ZvVideoModel::onLoadBDFinished(int loadMode, ZvBDItem *pZvBDItem, const QString &strBDPath)
{
    std::unique_ptr<ZvBDItem> disc(pZvBDItem);
    const bool ejected = DiscLayout::bdStreamFolder(strBDPath).isEmpty();
    if (!disc || disc->itemCount() == 0 || ejected)
        return;
    giveDefaultThumbnails(disc.get(), Thumb::BD);
    if (loadMode == BDLoadMode_Playlists)
        disc->sortChildrenByDuration();
    else
        disc->sortChildrenByNumber();
    // changeLoadBDMode loads the other view from this path.
    m_bd.path = strBDPath;
    showBDView(loadMode, std::move(disc));
}

/// The view takes the row of the one that is shown, which is kept when it is of the other mode.
void ZvVideoModel::showBDView(int loadMode, std::unique_ptr<ZvVideoModelItem> root)
{
    // Every mode other than the playlists counts as the file view, so m_bd.mode holds one of two
    // values after this.
    const int mode = loadMode == BDLoadMode_Playlists ? BDLoadMode_Playlists : BDLoadMode_Files;
    std::unique_ptr<Item> previous(getBDItem());
    // The row has to be read before the removal, which would lose it. The removed root then
    // belongs to the local pointer.
    const int row = m_root->itemIndex(previous.get());
    m_root->removeChild(previous.get());
    // When the mode changes, the former view is put aside: with files shown and playlists
    // arriving, the file view becomes the hidden one. When the same mode is loaded again, the
    // former view is deleted at the end of the function.
    if (std::exchange(m_bd.mode, mode) != mode)
        m_bd.hidden = std::move(previous);
    m_root->insertChild(root.release(), row);
}

bool ZvVideoModel::changeLoadBDMode(int loadMode)
{
    // Nothing happens without a disc or when the wanted view is already shown. Both sides are
    // reduced to playlists or not, so any two modes of the other kind count as equal.
    if (m_bd.mode == BDLoadMode_None || (loadMode == BDLoadMode_Playlists) == (m_bd.mode == BDLoadMode_Playlists))
        return false;
    // The view is loaded the first time it is wanted. Path and profile go in as copies because
    // appendBD takes references, and m_bd is written to while the load runs.
    if (!m_bd.hidden)
        return appendBD(QString(m_bd.path), false, QModelIndex(m_bd.profile), m_bd.parent, loadMode, false);
    // The move empties m_bd.hidden before showBDView puts the shown view there, so the two views
    // swap places without a new load.
    showBDView(loadMode, std::move(m_bd.hidden));
    return true;
}

// Looks only at the rows directly below the root and at their exact type. hasDVDItem and hasBDItem
// instead ask each of these rows whether it contains a disc item, so they can be true while this
// finds nothing.
ZvVideoModelItem *ZvVideoModel::firstTopLevelItem(ZvVideoModelItem::ItemType type) const
{
    const auto found = std::ranges::find(m_root->childItems(), type, &Item::itemType);
    return found == m_root->childItems().end() ? nullptr : *found;
}

ZvVideoModelItem *ZvVideoModel::getDVDItem() const
{
    return firstTopLevelItem(Item::Type_DVDItem);
}

ZvVideoModelItem *ZvVideoModel::getBDItem() const
{
    return firstTopLevelItem(Item::Type_BDItem);
}

bool ZvVideoModel::hasDVDItem() const
{
    return std::ranges::any_of(m_root->childItems(), &Item::isContainDVDItem);
}

bool ZvVideoModel::hasBDItem() const
{
    return std::ranges::any_of(m_root->childItems(), &Item::isContainBDItem);
}

// Also true when there was no disc to remove.
bool ZvVideoModel::removeDVDItem(ZvVideoModelItem *&nextFocus)
{
    removeDiscRows(&Item::isContainDVDItem, nextFocus);
    return true;
}

bool ZvVideoModel::removeBDItem(ZvVideoModelItem *&nextFocus)
{
    removeDiscRows(&Item::isContainBDItem, nextFocus);
    QFFBDInfoWrapper::resetBDCache();
    return true;
}

void ZvVideoModel::clearBDModel(ZvVideoModelItem *&nextFocus)
{
    // The hidden view and the path go with the shown view.
    removeBDItem(nextFocus);
}

/// A merged item loses only the sources that lie on the disc.
void ZvVideoModel::removeDiscRows(bool (ZvVideoModelItem::*containsDisc)() const, ZvVideoModelItem *&nextFocus)
{
    // The indexes are collected first and removed in one call, so the loops do not walk over lists
    // that change under them.
    QList<QModelIndex> rows;
    for (Item *item : m_root->childItems()) {
        const auto *merged = qobject_cast<ZvMergedItem *>(item);
        // A merged row offers its sources as candidates, any other row only itself. Of a merged
        // item with three sources, one of them on the disc, just that one is removed.
        for (const Item *candidate : merged ? merged->childItems() : QList{item}) {
            if ((candidate->*containsDisc)())
                rows.append(itemIndex(candidate));
        }
    }
    removeIndexes(rows, nextFocus);
}

// Each part is kept for as long as something can use it. The reader and the cache stay while any
// row still contains a disc item. The view data in m_bd describe the top-level Blu-ray row, so
// they go with that row, and the hidden view is freed with them.
void ZvVideoModel::releaseUnusedDiscs()
{
    if (m_dvdReader && !hasDVDItem())
        m_dvdReader.reset();
    if (!getBDItem())
        m_bd = {};
    if (!hasBDItem())
        QFFBDInfoWrapper::resetBDCache();
}
