// The drive menus of the main window, and discs that leave their drive.

#include "shell/mainwindow.h"

#include "framework/wkfileutils.h"
#include "listpage/discroots.h"
#include "model/zvvideomodel.h"
#include "ui_mainwindow.h"

#include <QTimer>

namespace {

// Pause between two looks at whether a dialog is still open.
constexpr int dialogPollMs = 200;

} // namespace

// Rebuilds the menu each time it opens, as drives and discs change. The load slot takes no
// argument, so the drive travels in the action's data and is read back through sender().
void MainWindow::fillDriveMenu(QMenu *menu, bool (*holdsDisc)(const QString &), void (MainWindow::*load)())
{
    QStringList drives;
    WkFileUtils::getCDDrivers(drives);

    menu->clear();
    for (const QString &drive : drives) {
        const QString volume = WkFileUtils::getCDVolumeName(drive);
        QString text = volume.isEmpty() ? drive : drive + " (" + volume + ")";
        // A single ampersand would mark a shortcut key: a volume named R&B has to be passed as
        // R&&B.
        QAction *action = menu->addAction(text.replace(u'&', "&&"), this, load);
        action->setData(drive);
        action->setEnabled(holdsDisc(drive));
    }
}

void MainWindow::onLoadDVDMenuAboutToShow()
{
    fillDriveMenu(m_dvdMenu, WkFileUtils::isDVDDiscInDriver, &MainWindow::onActLoadDVDDisc);
}

void MainWindow::onLoadBDMenuAboutToShow()
{
    fillDriveMenu(m_bdMenu, WkFileUtils::isBDDiscInDriver, &MainWindow::onActLoadBDDisc);
}

void MainWindow::onActLoadDVDDisc()
{
    if (const QString drive = driveOfAction(sender()); !drive.isEmpty())
        m_ui->zvVideoForm->loadDVDDisc(drive);
}

void MainWindow::onActLoadBDDisc()
{
    if (const QString drive = driveOfAction(sender()); !drive.isEmpty())
        m_ui->zvVideoForm->loadBD(drive, ZvVideoModel::BDLoadMode_Playlists);
}

void MainWindow::onDiscMoveComplete(uint unitMask)
{
    m_pendingRemovals.append(unitMask);
    postConvertRemoveDiscItems();
}

// Takes the items of removed discs off the list once nothing can be using them. During a run it
// just returns, because runConversion calls it again afterwards; behind a dialog it keeps polling.
void MainWindow::postConvertRemoveDiscItems()
{
    if (m_converting || m_pendingRemovals.isEmpty())
        return;
    // The command behind an open dialog may be holding the disc's items.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(dialogPollMs, this, &MainWindow::postConvertRemoveDiscItems);
        return;
    }
    // The queue is emptied before the loop, so a removal reported meanwhile lands in a fresh list
    // and does not disturb the iteration.
    for (const uint unitMask : std::exchange(m_pendingRemovals, {}))
        m_ui->zvVideoForm->removeDiscItems(unitMask);
}
