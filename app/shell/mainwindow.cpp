#include "shell/mainwindow.h"

#include "framework/filedrop.h"
#include "framework/framework.h"
#include "framework/wkmainwindowbase.h"
#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"
#include "mediabridge/mediabridge.h"
#include "model/zvvideomodel.h"
#include "profile/zvfileinputfilter.h"
#include "profile/zvprofilemodel.h"
#include "shell/folderfield.h"
#include "shell/frmurllable.h"
#include "shell/getpopurl.h"
#include "shell/links.h"
#include "shell/optiondialog.h"
#include "shell/settings.h"
#include "ui_mainwindow.h"

namespace {

constexpr QSize comfortableSize(1160, 690);
constexpr int moreDealsMargin = 2;

bool isProfileID(int id)
{
    return id >= 1 && id <= 0xFFFF;
}

QString moreDealsAddress()
{
    return WkProductInfo::extendParam("MoreDealsUrl");
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::MainWindow>())
{
    m_ui->setupUi(this);
    Framework::customStyleNoEtchWin8(m_ui->centralWidget);
    loadPreviewVolume();

    // The answer comes through the event loop, which does not run before the window is complete.
    m_linkFetcher = new GetPopUrl(this);
    m_linkFetcher->query();
    connect(m_linkFetcher, &GetPopUrl::ReplyFinished, this, &MainWindow::onReplyFinished);

    showFolder(m_ui->editDestination, WkSettings::outputVideoDir());
    m_ui->zvVideoForm->setMainWindow(this);
    m_ui->zvVideoForm->setZvVideoPlayer(m_ui->zvVideoPlayer);
    m_ui->actionRename->setShortcut(Qt::Key_F2);
    m_ui->actionRemove->setShortcuts(QKeySequence::Delete);
    m_ui->actionRemove->setAutoRepeat(false);

    setUpViewButtons();
    setUpDiscInput();
    setUpFileInput();
    setUpEditCommands();
    setUpGpuButtons();
    retranslateExtra();

    loadProfiles();
    connectListCommands();
    connectWindowCommands();
    updateControls();
}

MainWindow::~MainWindow()
{
    // The children outlive this part of the object, and report while they go.
    m_ui->zvVideoPlayer->setCurrentItem({});
    m_ui->zvVideoPlayer->disconnect(this);
    delete m_ui->zvVideoForm;
}

void MainWindow::loadProfiles()
{
    auto *inputFilter = new ZvFileInputFilter(this);
    inputFilter->loadFileInputFilterFromDB(WkResourceMgr::profileFilePath(), WkProductInfo::intParam("input_set_id"));

    m_profileModel = new ZvProfileModel(this);
    m_profileModel->loadProfileFromDB(WkResourceMgr::profileFilePath(), WkProductInfo::intParam("profile_set_id"),
                                      WkResourceMgr::profileIconsPath(), WkResourceMgr::profileUserGroupFilePath(),
                                      WkResourceMgr::profileRecentUsedGroupFilePath());
    m_profileModel->setCUDAShow(m_product.cudaControls && MediaBridge::isCUDASystemSupported());
    m_profileModel->setATIShow(m_product.atiControls && MediaBridge::isATISystemSupported());
    connect(m_profileModel, &ZvProfileModel::userprofileDelete, this, &MainWindow::curProfileDelete);

    const WkRegisteredProfile remembered = WkSettings::registerProfile();
    QModelIndex profile;
    if (isProfileID(remembered.groupID) && isProfileID(remembered.profileID)
        && m_profileModel->groupByID(remembered.groupID))
        profile = m_profileModel->indexByGroupIDAndProfileID(remembered.groupID, remembered.profileID);
    if (!m_profileModel->profileByModelIndex(profile))
        profile = productProfileIndex();
    m_profileModel->setDefaultIndex(profile);
    m_ui->cmbProfile->setProfileModel(m_profileModel, profile);

    ZvVideoForm *page = m_ui->zvVideoForm;
    page->videoModel()->setProfileModel(m_profileModel);
    page->videoModel()->setFileInputFilter(inputFilter);
    page->setFileInputFilter(inputFilter);
}

void MainWindow::connectListCommands()
{
    using Page = ZvVideoForm;
    using Command = void (Page::*)();
    const Ui::MainWindow &ui = *m_ui;

    const std::pair<QAction *, Command> actions[] = {
        {ui.actionLoadBDFolder, &Page::onActLoadBDFolder},
        {ui.actionLoadDVDFolder, &Page::onActLoadDVDFolder},
        {ui.actionLoadDVDIFO, &Page::onActLoadDVDIfos},
        {ui.actionAddVideo, &Page::onActAddVideo},
        {ui.actionAddFolder, &Page::onActAddFolder},
        {ui.actionProperties, &Page::onActProperty},
        {ui.actionRename, &Page::onActRename},
        {ui.actionMoveTop, &Page::onActMoveTop},
        {ui.actionMoveUp, &Page::onActMoveUp},
        {ui.actionMoveDown, &Page::onActMoveDown},
        {ui.actionMoveBottom, &Page::onActMoveBottom},
        {ui.actionRemove, &Page::onActRemove},
        {ui.actionClearAll, &Page::onActRemoveAll},
        {ui.actionMerge, &Page::onActMerge},
        {ui.actionCheckAll, &Page::onActCheckAll},
        {ui.actionUncheckAll, &Page::onActUncheckAll},
        {ui.action3D, &Page::onAct3D},
        {ui.actionCrop, &Page::onActCrop},
        {ui.actionEffect, &Page::onActEffect},
        {ui.actionWatermark, &Page::onActWatermark},
        {ui.actionAudio, &Page::onActAudio},
        {ui.actionTrim, &Page::onActTrim},
        {ui.actionCrop2, &Page::onActCrop},
        {ui.actionEffect2, &Page::onActEffect},
        {ui.actionWatermark2, &Page::onActWatermark},
        {ui.actionTrim2, &Page::onActTrim},
    };
    for (const auto &[action, command] : actions)
        connect(action, &QAction::triggered, ui.zvVideoForm, command);

    const std::pair<QToolButton *, Command> buttons[] = {
        {ui.btnLoadDisc, &Page::onBtnLoadDisc},
        {ui.btnAddVideo, &Page::onActAddVideo},
        {ui.btn3DEdit, &Page::onAct3D},
        {ui.btnEdit, &Page::onActEdit},
        {ui.btnTrim, &Page::onActTrim},
        {ui.btnEffect, &Page::onActEffect},
        {ui.btnTrim2, &Page::onActTrim},
        {ui.btnCrop, &Page::onActCrop},
        {ui.btnAudioEdit, &Page::onActAudio},
        {ui.btnViewList, &Page::onViewListMode},
        {ui.btnViewReport, &Page::onViewReportMode},
    };
    for (const auto &[button, command] : buttons)
        connect(button, &QToolButton::clicked, ui.zvVideoForm, command);

    connect(ui.btnCUDAFlag, &QToolButton::toggled, ui.zvVideoForm, &Page::onCUDAFlagChanged);
    connect(ui.btnATIFlag, &QToolButton::toggled, ui.zvVideoForm, &Page::onATIFlagChanged);
}

void MainWindow::connectWindowCommands()
{
    using Self = MainWindow;
    const Ui::MainWindow &ui = *m_ui;

    connect(ui.zvVideoForm, &ZvVideoForm::currentItemChanged, this, &Self::onCurrentItemChanged);
    connect(ui.zvVideoForm, &ZvVideoForm::currentItemProfileChanged, this, &Self::onCurrentItemProfileChanged);
    connect(ui.zvVideoForm, &ZvVideoForm::cmdActPreferences, this, &Self::onActionOptionsClicked);
    connect(ui.zvVideoForm, &ZvVideoForm::contextMenu, this, &Self::onZvVideoViewContextMenu);
    connect(ui.zvVideoPlayer, &ZvVideoPlayer::previewStarted, this, &Self::updateControls);
    connect(ui.zvVideoPlayer, &ZvVideoPlayer::previewStopped, this, &Self::updateControls);
    connect(this, &Self::stateConvertChanged, this, &Self::onStateConvertChanged);

    connect(ui.cmbAudioTrack, &QComboBox::activated, this, &Self::onAudioTrackSelectChanged);
    connect(ui.cmbSubtitle, &QComboBox::activated, this, &Self::onSubtitleSelectChanged);
    connect(ui.cmbProfile, &ZvProfileBox::currentItemIndexChanged, this, &Self::onProfileItemChanged);

    const std::pair<QAbstractButton *, void (Self::*)()> buttons[] = {
        {ui.btnConvert, &Self::onPrepareConvertStart},
        {ui.btnProfileSetting, &Self::onBtnProfileSettingClicked},
        {ui.btnProfileApplyToAll, &Self::onBtnProfileApplyToAllClicked},
        {ui.btnDestinationBrowse, &Self::onBtnDestinationBrowseClicked},
        {ui.btnDestinationFolderOpen, &Self::onBtnDestinationFolderOpenClicked},
        {ui.btnPreferences, &Self::onActionOptionsClicked},
    };
    for (const auto &[button, command] : buttons)
        connect(button, &QAbstractButton::clicked, this, command);

    connect(ui.actionOptions, &QAction::triggered, this, &Self::onActionOptionsClicked);
    connect(ui.actionMore_Deals, &QAction::triggered, this, &Self::onActionMore_DealsTrig);
    connect(ui.menuFile, &QMenu::aboutToShow, this, &Self::onMenuFileAboutToShow);
    connect(ui.menuEdit, &QMenu::aboutToShow, this, &Self::onMenuEditAboutToShow);
    connect(ui.menuClip, &QMenu::aboutToShow, this, &Self::onMenuEditAboutToShow);
    connect(ui.menuTools, &QMenu::aboutToShow, this, &Self::onMenuToolsAboutToShow);
}

void MainWindow::setFrameWindow(WkMainWindowBase *frame)
{
    if (frame)
        m_frame = frame;
}

QWidget *MainWindow::createMoreDealsLabel()
{
    if (moreDealsAddress().trimmed().isEmpty()) {
        m_ui->actionMore_Deals->setVisible(false);
        return nullptr;
    }
    m_moreDealsLabel = new frmUrlLable(m_frame);
    retranslateExtra();
    m_frame->setUserMenuWidget(m_moreDealsLabel, moreDealsMargin);
    return m_moreDealsLabel;
}

void MainWindow::retranslateExtra()
{
    if (m_bdMenu)
        m_bdMenu->setTitle(tr("Load BD &Disc"));
    if (m_dvdMenu)
        m_dvdMenu->setTitle(tr("Load DVD Di&sc"));
    if (m_moreDealsLabel) {
        m_moreDealsLabel->setText(QString("<a href=\"%1\" style=\"color:#9cff01\">%2</a>")
                                      .arg(moreDealsAddress().toHtmlEscaped(), tr("More Deals")));
    }
}

int MainWindow::topLevelRowCount() const
{
    return m_ui->zvVideoForm->rowCount();
}

bool MainWindow::confirmAndSave(const QString &question)
{
    if (topLevelRowCount() > 0
        && WkMessageBox::question(window(), WkProductInfo::productName(), question, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::Yes)
               != QMessageBox::Yes)
        return false;
    saveProfileState();
    savePreviewVolume();
    return true;
}

void MainWindow::loadPreviewVolume()
{
    m_ui->zvVideoPlayer->setPreviewVolume(readPreviewEnableVolume(), readPreviewVolume());
}

void MainWindow::savePreviewVolume()
{
    int volume = 0;
    writePreviewEnableVolume(m_ui->zvVideoPlayer->previewVolume(volume));
    writePreviewVolume(volume);
}

void MainWindow::saveProfileState()
{
    m_profileModel->saveUserProfiles(WkResourceMgr::profileUserGroupFilePath());
    m_profileModel->saveRecentUsedProfiles(WkResourceMgr::profileRecentUsedGroupFilePath());
    rememberProfile();
}

void MainWindow::rememberProfile()
{
    const QModelIndex shown = m_ui->cmbProfile->currentItemIndex();
    const ZvProfileItem *profile = m_profileModel->profileByID(ZvProfileModel::profileIDOf(shown));
    if (!profile)
        return;
    const ZvProfileSettings &values = profile->settings;
    WkSettings::setRegisterProfile({ZvProfileModel::groupIDOf(shown), profile->profileID(), values.videoCodec,
                                    values.width, values.height, values.frameRate, values.videoBitRate,
                                    values.aspectNum, values.aspectDen, values.audioCodec, values.sampleRate,
                                    values.channels, values.audioBitRate});
}

void MainWindow::onActionOptionsClicked()
{
    OptionDialog dialog(window());
    dialog.loadSettings();
    dialog.adjuestDlgSizeAndShow(window());
    dialog.exec();
    if (!dialog.hasSaved())
        return;

    showFolder(m_ui->editDestination, WkSettings::outputVideoDir());
    if (m_ui->btnCUDAFlag->isEnabled())
        m_ui->btnCUDAFlag->setChecked(readConversionCUDAEnabled());
    if (m_ui->btnATIFlag->isEnabled())
        m_ui->btnATIFlag->setChecked(readConversionATIEnabled());
}

void MainWindow::onActionMore_DealsTrig()
{
    openLink(moreDealsAddress());
}

void MainWindow::onReplyFinished()
{
    openLink(m_linkFetcher->previewUrl());
}

QColor MainWindow::profileFlagColor() const
{
    return m_profileModel ? m_profileModel->flagColor() : QColor();
}

void MainWindow::setProfileFlagColor(const QColor &color)
{
    if (m_profileModel)
        m_profileModel->setFlagColor(color);
}

QSize MainWindow::sizeHint() const
{
    return QMainWindow::sizeHint().expandedTo(comfortableSize);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->setAccepted(confirmAndSave(tr("Are you sure to quit?")));
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    acceptFileDrag(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent *event)
{
    acceptFileDrag(event);
}

void MainWindow::dropEvent(QDropEvent *event)
{
    if (acceptFileDrag(event))
        emit fileDropped(droppedPaths(event));
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_ui->editDestination->setFocus(Qt::OtherFocusReason);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        retranslateExtra();
        onCurrentItemChanged(m_currentItem, true);
    }
}
