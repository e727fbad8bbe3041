/*
 * Puts the MainWindow inside a framed top-level window. The constructor makes it a child that
 * fills the client area, passes drive events on, and hands its menu bar to the base class last,
 * once the standard menus are in it. Closing is left to the inner window's decision.
 */
#include "shell/mainwindowbase.h"

#include "shell/mainwindow.h"
#include "system/driveservice.h"
#include "ui_mainwindowbase.h"

#include <QCloseEvent>

MainWindowBase::MainWindowBase(QWidget *parent)
    : WkMainWindowBase(parent), m_ui(std::make_unique<Ui::MainWindowBase>()), m_mainWindow(new MainWindow)
{
    m_ui->setupUi(this);
    // The parent also deletes it, so the plain pointer needs no delete.
    m_mainWindow->setParent(this);
    m_mainWindow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_mainWindow->setFrameWindow(this);

    auto *client = new QVBoxLayout(m_ui->wkMainWindowClient);
    client->setContentsMargins({});
    client->setSpacing(0);
    client->addWidget(m_mainWindow);

    const DriveService *drives = &DriveService::instance();
    connect(drives, &DriveService::mediumRemoved, m_mainWindow, &MainWindow::onDiscMoveComplete);
    connect(drives, &DriveService::mediumArrived, this, &MainWindowBase::DeviecArriveal);

    appendStandardMenus(m_mainWindow->menuBar());
    postCreateDerivedMainWindow(true, true, m_mainWindow->menuBar());
}

// Defined here, where the Ui class is complete, as unique_ptr requires.
MainWindowBase::~MainWindowBase() = default;

QWidget *MainWindowBase::createMoreDealsLabel()
{
    return m_mainWindow->createMoreDealsLabel();
}

void MainWindowBase::closeEvent(QCloseEvent *event)
{
    // An event that is not accepted keeps the window open.
    event->setAccepted(m_mainWindow->confirmAndSave(tr("Are you sure to quit?")));
}
