// The commands of the list page that add files and load discs.

#include "listpage/zvvideoform.h"

#include "framework/wkfileutils.h"
#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"
#include "import/dvdloadingmode.h"
#include "listpage/discroots.h"
#include "model/zvvideomodel.h"
#include "profile/zvfileinputfilter.h"
#include "shell/folderfield.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "ui_zvvideoform.h"

#include <QFileDialog>

namespace {

// Shared by the file dialog, the folder and the drop, so that the three ways of adding files ask
// the model for the same thing.
constexpr bool audioRequired = false;

/// The stored mode, brought into line with what the product offers.
int settledDvdMode()
{
    const int stored = readDVDLoadingMode();
    const int mode = DvdModeChoices::ofProduct().offered(stored);
    // Written only when the two differ, so a stored mode that the product offers leaves the
    // settings untouched.
    if (mode != stored)
        writeDVDLoadingMode(mode);
    return mode;
}

// With the product switch off, a stored true is written back as false, and the second read returns
// the corrected value. A stored false is never turned on here.
bool settledDvdModeQuestion()
{
    if (readDVDShowModeSel() && !WkProductInfo::isSwitchOn("isShowDVDLodeModeDlg"))
        writeDVDShowModeSel(false);
    return readDVDShowModeSel();
}

} // namespace

void ZvVideoForm::onActAddVideo()
{
    // A plain add is the case of a single profile: one row for each file, without the profile in
    // the output name.
    addFilesWithProfiles({m_mainWindow->currentProfileIndex()}, false);
}

void ZvVideoForm::addFilesWithProfiles(const QList<QModelIndex> &profiles, bool outputNameWithProfileName)
{
    const QString filter = m_fileInputFilter ? m_fileInputFilter->openFileInputfilterString() : QString();
    const QString lastFile = readEditLastVideoFilePath();
    // Without one, not the working folder: that is wherever the program happened to be started.
    const QString start = lastFile.isEmpty() ? QDir::homePath() : QFileInfo(lastFile).dir().path();
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("Select Video File"), start, filter);
    // A cancelled dialog returns before stopPreview, so a running preview goes on undisturbed.
    if (files.isEmpty())
        return;

    stopPreview();
    m_model->appendFilesWithProfiles(files, audioRequired, profiles, outputNameWithProfileName,
                                     outputNameWithProfileName, this, false);
    // The whole path of the first file is kept, and only its folder is used next time: after
    // /a/b/x.avi the dialog opens in /a/b.
    writeEditLastVideoFilePath(files.first());
}

void ZvVideoForm::onActAddFolder()
{
    const QString folder = askForFolder(this, tr("Select Video Folder"), readEditLastVideoFolder());
    if (folder.isEmpty())
        return;
    stopPreview();
    m_model->loadFolder(folder, audioRequired, m_mainWindow->currentProfileIndex(), this);
    writeEditLastVideoFolder(folder);
}

// Takes the same way into the model as the other adding commands, but remembers no path for a
// later dialog.
void ZvVideoForm::onZvVideoViewFileDropped(const QStringList &lstFiles)
{
    if (lstFiles.isEmpty())
        return;
    stopPreview();
    m_model->appendFiles(lstFiles, audioRequired, m_mainWindow->currentProfileIndex(), this);
}

void ZvVideoForm::onBtnLoadDisc()
{
    const Product product;
    QString path;
    // The order decides when several discs are in: Blu-ray comes before DVD, and a disc before a
    // folder dialog. A search only runs if the product takes that kind of disc, and it fills the
    // path when it succeeds. With both kinds on offer and no disc found, the Blu-ray folder dialog
    // opens.
    if (product.bdInput && findBDDrive(path))
        loadBD(path, ZvVideoModel::BDLoadMode_Playlists);
    else if (product.dvdInput && findDVDDisc(path))
        loadDVDDisc(path);
    else if (product.dvdInput && product.bdInput)
        onActLoadBDFolder();
    else if (product.dvdInput)
        onActLoadDVDFolder();
}

void ZvVideoForm::onBtnLoadDVD()
{
    if (QString root; findDVDDisc(root))
        loadDVDDisc(root);
    else
        onActLoadDVDFolder();
}

void ZvVideoForm::onActLoadDVDDisc()
{
    // sender() is only set while a signal is calling the slot, so this has to be triggered by the
    // action of a drive and not called directly.
    loadDVDDisc(driveOfAction(sender()));
}

bool ZvVideoForm::loadDVDDisc(const QString &path)
{
    const QString root = findDVDRoot(path);
    if (root.isEmpty()) {
        WkMessageBox::information(this, tr("Warning"), tr("The disc is invalid, please choose another one."));
        return false;
    }
    // The lambda holds root by reference. That works because loadDVD calls it before returning and
    // keeps no copy; storing it for later would leave the reference dangling.
    return loadDVD(root, [&](const QModelIndex &profile, bool showModeDialog, int mode) {
        return m_model->appendDVD(root, false, profile, this, showModeDialog, mode);
    });
}

void ZvVideoForm::onActLoadDVDFolder()
{
    const QString folder = askForFolder(this, tr("Select DVD Folder"), readEditLastDVDFolder());
    if (folder.isEmpty())
        return;
    const QString root = findDVDRoot(folder);
    if (root.isEmpty()) {
        WkMessageBox::information(this, tr("Warning"),
                                  tr("The selected DVD folder is invalid, please choose another one."));
        return;
    }
    loadDVD(root, [&](const QModelIndex &profile, bool showModeDialog, int mode) {
        return m_model->appendDVDFolder(root, false, profile, this, showModeDialog, mode);
    });
    // The root that was found is kept, not the folder that was picked, and it is kept whatever
    // loadDVD returned.
    writeEditLastDVDFolder(root);
}

void ZvVideoForm::onActLoadDVDIfos()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("Select DVD IFO File"), readEditLastDVDIfoPath(),
                                                            tr("DVD Info files") + " (*.ifo *.IFO)");
    if (files.isEmpty())
        return;
    // All the chosen files go to the model, while the first alone stands for them where a single
    // path is needed: for the drive value and for the start of the next dialog.
    loadDVD(files.first(), [&](const QModelIndex &profile, bool showModeDialog, int mode) {
        return m_model->appendDVDIfos(files, false, profile, this, showModeDialog, mode);
    });
    writeEditLastDVDIfoPath(files.first());
}

// Holds the steps that disc, folder and IFO files share; the callers differ only in the model
// method inside load. The path serves just to find the drive value, as load already knows its
// source.
bool ZvVideoForm::loadDVD(const QString &path, const DvdLoad &load)
{
    stopPreview();
    const uint drive = WkFileUtils::getDeviceIDFromChar(path);
    if (!load(m_mainWindow->currentProfileIndex(), settledDvdModeQuestion(), settledDvdMode()))
        return false;
    selectDVDFirstChild();
    // Reached only after a successful load. A refused one leaves the value of the last DVD that
    // was taken.
    m_dvdDeviceId = drive;
    return true;
}

void ZvVideoForm::onBtnLoadBD()
{
    if (QString drive; findBDDrive(drive))
        loadBD(drive, ZvVideoModel::BDLoadMode_Playlists);
    else
        onActLoadBDFolder();
}

void ZvVideoForm::onActLoadBDDisc()
{
    // An empty drive ends the command quietly; passed on, it would be up to loadBD to look for a
    // root in an empty path.
    if (const QString drive = driveOfAction(sender()); !drive.isEmpty())
        loadBD(drive, ZvVideoModel::BDLoadMode_Playlists);
}

void ZvVideoForm::onActLoadBDFolder()
{
    QString start;
    // A drive with a disc wins over the remembered folder, which is read only when the search
    // finds none.
    if (!findBDDrive(start))
        start = readEditLastBDFolder();
    if (const QString folder = askForFolder(this, tr("Select Blu-ray Folder"), start); !folder.isEmpty())
        loadBD(folder, ZvVideoModel::BDLoadMode_Playlists);
}

// The common end of every Blu-ray command. The path is resolved to a root before the preview is
// stopped, so an invalid folder costs the user a message and nothing else.
bool ZvVideoForm::loadBD(const QString &path, int loadMode)
{
    const QString root = findBDRoot(path);
    if (root.isEmpty()) {
        WkMessageBox::information(this, tr("Warning"),
                                  tr("The selected Blu-ray folder is invalid. Please choose another one."));
        return false;
    }

    stopPreview();
    const uint drive = WkFileUtils::getDeviceIDFromChar(root);
    if (!m_model->appendBD(root, false, m_mainWindow->currentProfileIndex(), this, loadMode, true))
        return false;
    selectBDFirstChild();
    m_bdDeviceId = drive;

    if (drive == 0 && loadMode == ZvVideoModel::BDLoadMode_Playlists)
        writeEditLastBDPlaylist(root);
    else if (drive == 0)
        writeEditLastBDFolder(root);
    return true;
}

void ZvVideoForm::onBtnBDPlaylistModeClicked()
{
    changeBDView(ZvVideoModel::BDLoadMode_Playlists);
}

void ZvVideoForm::onBtnBDFileModeClicked()
{
    changeBDView(ZvVideoModel::BDLoadMode_Files);
}

void ZvVideoForm::changeBDView(int loadMode)
{
    // When the model answers false the selection stays where it was; otherwise it goes to the
    // first entry of the disc.
    if (m_model->changeLoadBDMode(loadMode))
        selectBDFirstChild();
}

void ZvVideoForm::selectDVDFirstChild()
{
    showDisc(m_model->getDVDItem());
}

void ZvVideoForm::selectBDFirstChild()
{
    showDisc(m_model->getBDItem());
}

void ZvVideoForm::showDisc(const ZvVideoModelItem *disc)
{
    // The model may have no item for the disc, and then neither the expansion nor the selection
    // changes.
    if (!disc)
        return;
    expandItem(disc);
    // Selects the first title below the disc rather than the disc's own row, which is why the disc
    // is expanded first.
    selectItem(disc->item(0));
}

void ZvVideoForm::removeDiscItems(uint unitMask)
{
    // Not one or the other: the same drive may have held both, one after another.
    if (unitMask & m_dvdDeviceId) {
        // Filled by the model with the row to select once the disc is gone. Each block has its
        // own, so the Blu-ray removal never starts from an item that the DVD removal returned.
        ZvVideoModelItem *next = nullptr;
        // Comes before the removal, as the preview may be playing one of the rows that are about
        // to go.
        stopPreview();
        m_model->removeDVDItem(next);
        selectItem(next);
    }
    if (unitMask & m_bdDeviceId) {
        ZvVideoModelItem *next = nullptr;
        stopPreview();
        m_model->clearBDModel(next);
        selectItem(next);
    }
}
