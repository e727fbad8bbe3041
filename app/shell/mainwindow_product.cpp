// What the product switches show and hide of the main window.

#include "shell/mainwindow.h"

#include "mediabridge/mediabridge.h"
#include "shell/settings.h"
#include "ui_mainwindow.h"

#include <QButtonGroup>

namespace {

// A template because widgets and actions share no base class with setVisible, and both appear in
// one call.
template<typename... Controls>
void hideAll(Controls *...controls)
{
    (controls->setVisible(false), ...);
}

// The button keeps its own click, and only its arrow opens the menu. The owner deletes the menu.
QMenu *attachMenu(QToolButton *button, QWidget *owner)
{
    auto *menu = new QMenu(owner);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setFocus(Qt::OtherFocusReason);
    return menu;
}

} // namespace

void MainWindow::setUpViewButtons()
{
    const Ui::MainWindow &ui = *m_ui;
    if (!m_product.viewModeSwitch)
        hideAll(ui.btnViewList, ui.btnViewReport);
    ui.btnViewThumbnail->hide();

    // A button group is exclusive by default, so checking one view unchecks the others.
    auto *group = new QButtonGroup(this);
    for (QToolButton *button : {ui.btnViewList, ui.btnViewReport, ui.btnViewThumbnail})
        group->addButton(button);
    (startsInListMode() ? ui.btnViewList : ui.btnViewReport)->setChecked(true);
}

void MainWindow::setUpDiscInput()
{
    const Ui::MainWindow &ui = *m_ui;
    // Null when the product reads no discs. addDriveMenu uses it unchecked, which holds because it
    // is called only under bdInput or dvdInput.
    QMenu *discMenu = m_product.bdInput || m_product.dvdInput ? attachMenu(ui.btnLoadDisc, this) : nullptr;
    if (!discMenu)
        ui.btnLoadDisc->hide();

    // Adds one kind of disc to two places. In the File menu the submenu goes before the first
    // command and a separator before nextSection; the button's menu gets the same submenu and
    // commands appended.
    const auto addDriveMenu = [&](const char *name, const QList<QAction *> &commands, QAction *nextSection) {
        auto *menu = new QMenu(this);
        menu->setObjectName(name);
        ui.menuFile->insertSeparator(nextSection);
        ui.menuFile->insertMenu(commands.first(), menu);
        // With both kinds of disc, the separator falls between the Blu-ray and the DVD part; with
        // one kind there is none.
        if (!discMenu->isEmpty())
            discMenu->addSeparator();
        discMenu->addMenu(menu);
        discMenu->addActions(commands);
        return menu;
    };

    if (m_product.bdInput) {
        // The member is set only for an offered input, and ensureContextMenu takes null as a sign
        // to leave the section out.
        m_bdMenu = addDriveMenu("menuLoadBD", {ui.actionLoadBDFolder}, ui.actionLoadDVDFolder);
        connect(m_bdMenu, &QMenu::aboutToShow, this, &MainWindow::onLoadBDMenuAboutToShow);
    } else {
        hideAll(ui.actionLoadBDFolder);
    }

    if (m_product.dvdInput) {
        m_dvdMenu = addDriveMenu("menuLoadDVD", {ui.actionLoadDVDFolder, ui.actionLoadDVDIFO}, ui.actionAddVideo);
        connect(m_dvdMenu, &QMenu::aboutToShow, this, &MainWindow::onLoadDVDMenuAboutToShow);
    } else {
        hideAll(ui.actionLoadDVDFolder, ui.actionLoadDVDIFO);
    }
}

void MainWindow::setUpFileInput()
{
    const Ui::MainWindow &ui = *m_ui;
    // Leaves before drops are accepted, so this method does not enable dropping files in such a
    // product.
    if (!m_product.videoInput) {
        hideAll(ui.actionAddVideo, ui.actionAddFolder, ui.btnAddVideo);
        return;
    }
    setAcceptDrops(true);
    ui.menuFile->insertSeparator(ui.actionProperties);
    attachMenu(ui.btnAddVideo, this)->addActions({ui.actionAddVideo, ui.actionAddFolder});
}

void MainWindow::setUpEditCommands()
{
    const Ui::MainWindow &ui = *m_ui;
    // Hidden in every product. A submenu's entry is hidden through its menuAction, not through the
    // menu itself.
    hideAll(ui.btnCrop, ui.btnEffect, ui.btnTrim2, ui.menuClip->menuAction());
    hideAll(ui.actionMoveUp, ui.actionMoveTop, ui.actionMoveDown, ui.actionMoveBottom);

    if (!m_product.editing)
        hideAll(ui.btnTrim, ui.actionTrim, ui.actionAudio);
    // Audio editing without video hides the picture commands but keeps trimming and gets
    // btnAudioEdit below. Without editing, both blocks apply.
    if (!m_product.editing || m_product.audioOnly)
        hideAll(ui.btn3DEdit, ui.btnEdit, ui.action3D, ui.actionCrop, ui.actionEffect, ui.actionWatermark);
    ui.btnAudioEdit->setVisible(m_product.editing && m_product.audioOnly);
    ui.btnPreferences->setVisible(m_product.isPlainAudioConverter());
}

void MainWindow::setUpGpuButtons()
{
    // The support test comes as a function, so the system is not queried for a button that the
    // product does not offer.
    const auto setUp = [this](QToolButton *button, bool offered, bool (*isSupported)(), bool enabled) {
        button->setVisible(offered);
        if (!offered)
            return;
        button->setEnabled(isSupported());
        button->setChecked(enabled);
        // The two differ when exactly one button is offered, and a button that gets here is
        // offered, so the property marks the one that stands alone.
        if (m_product.cudaControls != m_product.atiControls)
            button->setProperty("singleButton", "1");
    };
    setUp(m_ui->btnCUDAFlag, m_product.cudaControls, MediaBridge::isCUDASystemSupported, readConversionCUDAEnabled());
    setUp(m_ui->btnATIFlag, m_product.atiControls, MediaBridge::isATISystemSupported, readConversionATIEnabled());
}
