// Keeps the menus and the controls of the main window in step with the list page.

#include "shell/mainwindow.h"

#include "model/zvvideomodelitem.h"
#include "ui_mainwindow.h"

// Sets the controls that are in view all the time. Those seen only in a menu are left to the
// aboutToShow handlers.
void MainWindow::updateControls()
{
    const Ui::MainWindow &ui = *m_ui;
    const ZvVideoForm &page = *ui.zvVideoForm;

    const CIInput *input = m_currentItem ? m_currentItem->input() : nullptr;
    // Extra audio replaces the file's own tracks in the count: a file without sound but with one
    // extra track still enables the box.
    ui.cmbAudioTrack->setEnabled(input
                                 && (input->hasExtraAudio ? input->extraAudioCount : input->mediaInfo.audioCount) > 0);
    ui.cmbSubtitle->setEnabled(input && input->mediaInfo.subtitleCount > 0);

    // The panel can show one profile only. A current item with two outputs turns these controls
    // off, and so does one with none, unless nothing is selected; then the choice concerns the
    // default profile.
    const bool oneProfile = (m_currentItem && m_currentItem->outputCount(false) == 1) || page.selectedItemCount() == 0;
    ui.cmbProfile->setEnabled(oneProfile);
    ui.btnProfileSetting->setEnabled(oneProfile);
    ui.btnProfileApplyToAll->setEnabled(oneProfile);

    ui.btn3DEdit->setEnabled(page.is3DEditCanPerformed());
    ui.btnEdit->setEnabled(page.isEditCanPerformed());
    ui.btnTrim->setEnabled(page.isTrimCanPerformed());
    ui.btnAudioEdit->setEnabled(page.isAudioEditCanPerformed());

    // These two have shortcuts, so they cannot wait for their menu to open.
    ui.actionRename->setEnabled(page.isRenameCanPerformed());
    ui.actionRemove->setEnabled(page.isRemoveCanPerformed());
}

void MainWindow::onMenuFileAboutToShow()
{
    // A run hides the window, and with it this one, so the menu is disabled for that time. The
    // Edit and Tools menus follow the same rule.
    m_ui->menuFile->setEnabled(isVisible());
    if (isVisible())
        m_ui->actionProperties->setEnabled(m_ui->zvVideoForm->isPropertyCanPerformed());
}

void MainWindow::onMenuEditAboutToShow()
{
    const Ui::MainWindow &ui = *m_ui;
    const ZvVideoForm &page = *ui.zvVideoForm;
    ui.menuEdit->setEnabled(isVisible());
    ui.menuClip->setEnabled(isVisible());
    // The page is not asked about its commands while they are out of reach.
    if (!isVisible())
        return;

    // Commands that exist twice, such as actionTrim and actionTrim2, go in one list so that they
    // cannot differ.
    const auto enable = [](std::initializer_list<QAction *> actions, bool enabled) {
        for (QAction *action : actions)
            action->setEnabled(enabled);
    };
    enable({ui.actionTrim, ui.actionTrim2}, page.isTrimCanPerformed());
    enable({ui.action3D}, page.is3DEditCanPerformed());
    enable({ui.actionCrop, ui.actionCrop2}, page.isCropCanPerformed());
    enable({ui.actionEffect, ui.actionEffect2}, page.isEffectCanPerformed());
    enable({ui.actionWatermark, ui.actionWatermark2}, page.isWatermarkCanPerformed());
    enable({ui.actionAudio}, page.isAudioEditCanPerformed());
    enable({ui.actionRename}, page.isRenameCanPerformed());
    // Top and Up need a sibling before the item, Down and Bottom one after it. Without a current
    // item all four are off.
    enable({ui.actionMoveTop, ui.actionMoveUp}, m_currentItem && !ZvVideoForm::isItemFirstChild(m_currentItem));
    enable({ui.actionMoveDown, ui.actionMoveBottom}, m_currentItem && !ZvVideoForm::isItemLastChild(m_currentItem));
    enable({ui.actionRemove}, page.isRemoveCanPerformed());
    enable({ui.actionClearAll}, page.isRemoveAllCanPerformed());
    // Needs a row in the list, not a selected one.
    enable({ui.actionMerge}, page.rowCount() != 0);
    enable({ui.actionCheckAll}, page.isCheckAllCanPerformed());
    enable({ui.actionUncheckAll}, page.isUncheckAllCanPerformed());
}

void MainWindow::onMenuToolsAboutToShow()
{
    m_ui->menuTools->setEnabled(isVisible());
}

// The context menu shares its actions with the File and Edit menus, whose own aboutToShow does not
// fire here, so both are refreshed by hand.
void MainWindow::onContextMenuAboutToShow()
{
    onMenuFileAboutToShow();
    onMenuEditAboutToShow();
}

void MainWindow::onStateConvertChanged(bool bConverting)
{
    m_ui->actionOptions->setEnabled(!bConverting);
}

// Built at the first use and then kept. The disc menus have to exist by then, or their sections
// stay out for good.
void MainWindow::ensureContextMenu()
{
    if (m_contextMenu)
        return;

    const Ui::MainWindow &ui = *m_ui;
    m_contextMenu = new QMenu(this);
    // The separator goes in front of each section but the first, so sections left out by the
    // product leave no stray line.
    const auto addSection = [this](const QList<QAction *> &actions) {
        if (!m_contextMenu->isEmpty())
            m_contextMenu->addSeparator();
        m_contextMenu->addActions(actions);
    };

    // The same menu object as in the File menu, so opening it from here also fills in the drives.
    if (m_bdMenu)
        addSection({m_bdMenu->menuAction(), ui.actionLoadBDFolder});
    if (m_dvdMenu)
        addSection({m_dvdMenu->menuAction(), ui.actionLoadDVDFolder, ui.actionLoadDVDIFO});
    if (m_product.videoInput)
        addSection({ui.actionAddVideo, ui.actionAddFolder});
    addSection({ui.actionRename});
    // setUpEditCommands hides these four; hidden actions take no room in the menu.
    addSection({ui.actionMoveTop, ui.actionMoveUp, ui.actionMoveDown, ui.actionMoveBottom});
    addSection({ui.actionRemove, ui.actionClearAll});
    addSection({ui.actionMerge});
    addSection({ui.actionCheckAll, ui.actionUncheckAll});
    addSection({ui.actionProperties});
    connect(m_contextMenu, &QMenu::aboutToShow, this, &MainWindow::onContextMenuAboutToShow);
}

void MainWindow::onZvVideoViewContextMenu(const QPoint & /*pos*/)
{
    ensureContextMenu();
    // The cursor's own position is already in the screen coordinates that exec expects, so the
    // argument is not needed.
    m_contextMenu->exec(QCursor::pos());
}
