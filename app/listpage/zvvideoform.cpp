/*
 * Hosts the file list, the page that replaces it while it is empty and the buttons for both, and
 * keeps them in step with the model and the player. Signals of the view and the model arrive here:
 * a selection sets m_currentItem, from which buttons and preview follow, and a change to that item
 * can reload the preview. updateButtons is run directly or through the single-shot timer
 * m_buttonUpdate. The player and the main window may be null, which is checked before they are
 * used.
 */
#include "listpage/zvvideoform.h"

#include "framework/wkproductinfo.h"
#include "model/zvvideomodel.h"
#include "preview/zvvideoplayer.h"
#include "shell/mainwindow.h"
#include "ui_zvvideoform.h"

#include <QFile>
#include <QKeyEvent>

ZvVideoForm::ZvVideoForm(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::ZvVideoForm>())
{
    m_ui->setupUi(this);
    m_ui->zvVideoView->installEventFilter(this);
    m_ui->btnBDPlaylistMode->hide();
    m_ui->btnBDFileMode->hide();

    const bool acceptsFiles = Product().videoInput;
    m_ui->frmGettingStarted->setAcceptDrops(acceptsFiles);
    m_ui->zvVideoView->setAcceptDrops(acceptsFiles);
    // Runs before m_model is created, so neither mode method may count on a model here.
    if (startsInListMode())
        onViewListMode();
    else
        onViewReportMode();
    styleGettingStartedPage();

    m_model = new ZvVideoModel(this);
    m_ui->zvVideoView->setModel(m_model);
    m_model->setZvVideoView(m_ui->zvVideoView);

    // Starting the timer again while it is pending replaces the shot, so a burst of model changes
    // ends in one update of the buttons.
    m_buttonUpdate.setSingleShot(true);
    connect(&m_buttonUpdate, &QTimer::timeout, this, &ZvVideoForm::updateButtons);
    connectButtons();
    connectViewAndModel();
    updateButtons();
    addBatchShortcuts();
}

// The base class deletes the child objects after m_ui and the other members are gone. A view or
// model that still sent a signal then would run slots that use those members, so the connections
// are cut first.
ZvVideoForm::~ZvVideoForm()
{
    // Both outlive this part of the object.
    m_ui->zvVideoView->disconnect(this);
    m_model->disconnect(this);
}

void ZvVideoForm::styleGettingStartedPage()
{
    QList<int> border{3, 220, 130, 3};
    const QStringList configured = WkProductInfo::extendParam("gettingStartedBorder").split(u' ');
    // A setting counts only if it has exactly four widths, and a part that is no number becomes 0;
    // otherwise the defaults stay.
    if (configured.size() == border.size())
        std::ranges::transform(configured, border.begin(), [](const QString &width) { return width.toInt(); });

    QString sheet = QString("QFrame#frmGettingStarted {border-image: url(%1/getting_start_bg.png) %2 %3 %4 %5; "
                            "border-width: %2px %3px %4px %5px; padding: -%2px -%3px -%4px -%5px;}")
                        .arg("resources:");
    // Each arg() fills every occurrence of the lowest marker left, so the first width replaces %2
    // in the image cuts, the border width and the padding alike. The defaults give cuts of 3 220
    // 130 3.
    for (const int width : std::as_const(border))
        sheet = sheet.arg(width);
    // Qt cuts a border image in the pixels of the file that it reads, and on a dense screen reads the "@2x" file
    // without doubling the cuts, which draws the picture twice too large. So there the page names that file itself,
    // with its own cuts, in a rule that overrides only the image.
    if (m_ui->frmGettingStarted->devicePixelRatio() > 1 && QFile::exists("resources:getting_start_bg@2x.png")) {
        QString dense =
            QString("QFrame#frmGettingStarted {border-image: url(\"%1/getting_start_bg@2x.png\") %2 %3 %4 %5;}")
                .arg("resources:");
        // Twice the widths, 6 440 260 6 for the defaults, cut the double-size picture at the same
        // places.
        for (const int width : std::as_const(border))
            dense = dense.arg(2 * width);
        sheet += dense;
    }
    m_ui->frmGettingStarted->setStyleSheet(sheet);
}

void ZvVideoForm::connectButtons()
{
    // The clicked signal carries a checked state, which Qt drops for commands that take no
    // argument.
    const std::pair<QToolButton *, void (ZvVideoForm::*)()> buttons[] = {
        {m_ui->btnMerge, &ZvVideoForm::onActMerge},
        {m_ui->btnRename, &ZvVideoForm::onActRename},
        {m_ui->btnRemove, &ZvVideoForm::onActRemove},
        {m_ui->btnRemoveAll, &ZvVideoForm::onActRemoveAll},
        {m_ui->btnBDPlaylistMode, &ZvVideoForm::onBtnBDPlaylistModeClicked},
        {m_ui->btnBDFileMode, &ZvVideoForm::onBtnBDFileModeClicked},
        {m_ui->btnProperties, &ZvVideoForm::onActProperty},
        {m_ui->btnMoveUp, &ZvVideoForm::onActMoveUp},
        {m_ui->btnMoveDown, &ZvVideoForm::onActMoveDown},
    };
    for (const auto &[button, command] : buttons)
        connect(button, &QToolButton::clicked, this, command);
}

void ZvVideoForm::connectViewAndModel()
{
    using Self = ZvVideoForm;
    const ZvVideoView *view = m_ui->zvVideoView;
    connect(view, &ZvVideoView::selectedItemsChanged, this, &Self::onZvVideoViewSelectedItemsChanged);
    connect(view, &ZvVideoView::fileDropped, this, &Self::onZvVideoViewFileDropped);
    connect(view, &ZvVideoView::customContextMenuRequested, this, &Self::onZvVideoViewContextMenu);
    connect(view, &ZvVideoView::triggerCurItemPlay, this, &Self::onViewTriggerCurItemPlay);
    connect(view, &ZvVideoView::triggerCurItemPause, this, &Self::onViewTriggerCurItemPause);
    connect(view, &ZvVideoView::triggerCurItemStop, this, &Self::onViewTriggerCurItemStop);
    connect(view, &ZvVideoView::triggerCurItemProfileSetting, this, &Self::onViewTriggerCurItemProfileSetting);
    connect(view, &ZvVideoView::triggerCurItemDelete, this, &Self::onViewTriggerCurItemDelete);
    connect(view, &ZvVideoView::triggerCurItemMoveUp, this, &Self::onViewTriggerCurItemMoveUp);
    connect(view, &ZvVideoView::triggerCurItemMoveDown, this, &Self::onViewTriggerCurItemMoveDown);

    connect(m_model, &ZvVideoModel::dataChanged, this, &Self::onModeldataChanged);
    connect(m_model, &ZvVideoModel::editDataChanged, this, &Self::onModelEditDataChanged);
    connect(m_model, &ZvVideoModel::rowsInserted, this, &Self::onModelRowsInserted);
    connect(m_model, &ZvVideoModel::rowsRemoved, this, &Self::onModelRowsRemoved);
    connect(m_model, &ZvVideoModel::modelReset, this, &Self::onModelReset);
    connect(m_model, &ZvVideoModel::filesAppended, this, &Self::onFilesAppended);

    // Both pages lead to the same handlers, so a drop or a context menu works alike on the empty
    // page and on the list.
    connect(m_ui->frmGettingStarted, &GettingStartedFrm::fileDropped, this, &Self::onZvVideoViewFileDropped);
    connect(m_ui->frmGettingStarted, &QWidget::customContextMenuRequested, this, &Self::onZvVideoViewContextMenu);
}

void ZvVideoForm::addBatchShortcuts()
{
    const std::pair<Qt::Key, void (ZvVideoForm::*)()> commands[] = {
        {Qt::Key_P, &ZvVideoForm::onAccelLoadFilesWithProfiles},
        {Qt::Key_M, &ZvVideoForm::onCheckMissingFiles},
        {Qt::Key_H, &ZvVideoForm::onAccelLoadFilesWithH264Profiles},
        {Qt::Key_I, &ZvVideoForm::onAccelLoadFilesWithMediaInfoOut},
    };
    // The actions have no text and serve to carry the shortcuts.
    for (const auto &[key, command] : commands)
        addAction(QString(), QKeyCombination(Qt::CTRL | Qt::ALT | Qt::SHIFT, key), this, command);
}

void ZvVideoForm::setMainWindow(MainWindow *window)
{
    m_mainWindow = window;
    // connect() adds to earlier connections, so a second call with the same window would deliver
    // its drops twice.
    if (window)
        connect(window, &MainWindow::fileDropped, this, &ZvVideoForm::onZvVideoViewFileDropped);
}

int ZvVideoForm::rowCount() const
{
    return m_model->rowCount();
}

int ZvVideoForm::selectedItemCount() const
{
    return static_cast<int>(m_ui->zvVideoView->selectedItems().size());
}

ZvVideoModelItem *ZvVideoForm::selectedItem() const
{
    // Asks the view for its current row, whereas m_currentItem follows the selection and stands
    // for a row only when exactly one is selected.
    return m_model->itemByModelIndex(m_ui->zvVideoView->currentItem());
}

bool ZvVideoForm::isRemoveCanPerformed() const
{
    return m_model->isRemoveCanPerformed(m_ui->zvVideoView->selectedItems());
}

bool ZvVideoForm::isRenameCanPerformed() const
{
    return m_currentItem && m_currentItem->outputCount(false) == 1;
}

bool ZvVideoForm::isPropertyCanPerformed() const
{
    return m_currentItem && m_currentItem->input();
}

bool ZvVideoForm::isCheckAllCanPerformed() const
{
    // One row that is not checked is enough, so with a mixed list both checking all and unchecking
    // all are possible.
    return !m_model->isAllFirstLevelItemStatus(Qt::Checked);
}

bool ZvVideoForm::isUncheckAllCanPerformed() const
{
    return !m_model->isAllFirstLevelItemStatus(Qt::Unchecked);
}

bool ZvVideoForm::isTrimCanPerformed() const
{
    return m_model->isTrimCanPerformed(m_ui->zvVideoView->currentItem());
}

bool ZvVideoForm::is3DEditCanPerformed() const
{
    return m_model->is3DEditCanPerformed(selectedItem());
}

bool ZvVideoForm::isVideoEditCanPerformed() const
{
    // An audio-only product is ruled out before the model is asked.
    return !Product().audioOnly && m_model->isVideoEditCanPerformed(selectedItem());
}

bool ZvVideoForm::isAudioEditCanPerformed() const
{
    return m_model->isAudioEditCanPerformed(selectedItem());
}

bool ZvVideoForm::isEditCanPerformed() const
{
    return is3DEditCanPerformed() || isVideoEditCanPerformed() || isAudioEditCanPerformed();
}

bool ZvVideoForm::isItemFirstChild(const ZvVideoModelItem *item)
{
    return item && item->index() == 0;
}

bool ZvVideoForm::isItemLastChild(const ZvVideoModelItem *item)
{
    // Indexes start at 0, so among 5 children the last has index 4. Null, or an item without a
    // parent, is not a last child.
    return item && item->parentItem() && item->parentItem()->itemCount() == item->index() + 1;
}

bool ZvVideoForm::canPerformConvert() const
{
    return m_model->canPerformConvert();
}

bool ZvVideoForm::isAllItemsConvertable()
{
    return m_model->isAllItemsConvertable(this);
}

bool ZvVideoForm::createConvertItemList(const QString &outputFolder, QList<QModelIndex> &list, double &totalSeconds)
{
    // An empty list counts as a failure even if the model succeeded, so true means that there is
    // something to convert.
    return m_model->createConvertItemList(list, totalSeconds, this, outputFolder) && !list.isEmpty();
}

bool ZvVideoForm::stopPreview()
{
    if (m_player)
        m_player->stopPreview();
    return true;
}

void ZvVideoForm::applyProfile2All(const QModelIndex &profile, ZvVideoModelItem *item)
{
    m_model->applyProfile2All(profile, item, this);
}

void ZvVideoForm::setItemAudioTrack(ZvVideoModelItem *item, int streamId)
{
    // A null item, or false from setAudioTrack, raises no notice, so nothing is refreshed for it.
    if (item && item->setAudioTrack(streamId))
        m_model->notifyIndexEditDataChanged(m_model->itemIndex(item));
}

void ZvVideoForm::setItemSubtitleTrack(ZvVideoModelItem *item, int streamId)
{
    if (item && item->setSubtitleTrack(streamId))
        m_model->notifyIndexEditDataChanged(m_model->itemIndex(item));
}

void ZvVideoForm::selectItem(const ZvVideoModelItem *item)
{
    // An item without a valid index leaves the current row as it was.
    if (const QModelIndex index = m_model->itemIndex(item); index.isValid())
        m_ui->zvVideoView->setCurrentItem(index);
}

void ZvVideoForm::selectLastRow()
{
    m_ui->zvVideoView->setCurrentItem(m_model->index(rowCount() - 1, 0));
}

void ZvVideoForm::expandItem(const ZvVideoModelItem *item)
{
    if (const QModelIndex index = m_model->itemIndex(item); index.isValid())
        m_ui->zvVideoView->expand(index);
}

void ZvVideoForm::updateButtons()
{
    const Ui::ZvVideoForm &ui = *m_ui;
    const bool hasBluRay = m_model->getBDItem() != nullptr;
    ui.btnBDPlaylistMode->setEnabled(hasBluRay);
    ui.btnBDFileMode->setEnabled(hasBluRay);
    // While m_moving is set only the two Blu-ray buttons follow; the others, and the controls of
    // the main window, keep their state until a call made after it is cleared.
    if (m_moving)
        return;

    ui.btnMerge->setEnabled(rowCount() != 0);
    ui.btnRemove->setEnabled(isRemoveCanPerformed());
    ui.btnRemoveAll->setEnabled(isRemoveAllCanPerformed());
    ui.btnRename->setEnabled(isRenameCanPerformed());
    ui.btnProperties->setEnabled(isPropertyCanPerformed());
    ui.btnMoveUp->setEnabled(m_currentItem && !isItemFirstChild(m_currentItem));
    ui.btnMoveDown->setEnabled(m_currentItem && !isItemLastChild(m_currentItem));
    if (m_mainWindow)
        m_mainWindow->updateControls();
}

void ZvVideoForm::showPageForRows()
{
    // The page changes at once, while the buttons wait for the timer and so reflect the state
    // after the changes in progress.
    m_ui->stackedContent->setCurrentWidget(rowCount() > 0 ? m_ui->pageZvVideoView : m_ui->pageGettingStarted);
    m_buttonUpdate.start();
}

void ZvVideoForm::onZvVideoViewSelectedItemsChanged(const QModelIndexList &lstIndexes)
{
    if (!m_player)
        return;
    // With several rows selected, or none, the index is invalid; the first of several is not
    // picked in their place.
    const QModelIndex index = lstIndexes.size() == 1 ? lstIndexes.first() : QModelIndex();
    m_currentItem = m_model->itemByModelIndex(index);
    // While m_moving is set the player keeps its item, but listeners still hear of the new one.
    if (!m_moving)
        m_player->setCurrentItem(index);
    emit currentItemChanged(m_currentItem, false);
    updateButtons();
}

void ZvVideoForm::onModeldataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    m_buttonUpdate.start();
    const int profileColumn = m_model->keyColumn(ZvVideoModelItem::zvvideo_column_profile);
    // Goes on only if the change lies within the current item and covers the profile column. With
    // that column at 5, a change of columns 3 to 6 reloads the preview and one of 0 to 2 does not.
    // The button update above is due in either case.
    if (!m_currentItem || m_model->itemByModelIndex(topLeft) != m_currentItem
        || m_model->itemByModelIndex(bottomRight) != m_currentItem || profileColumn < topLeft.column()
        || profileColumn > bottomRight.column())
        return;
    emit currentItemProfileChanged(m_currentItem);
    reloadPreview();
}

void ZvVideoForm::onModelEditDataChanged(const QModelIndex &index)
{
    updateButtons();
    if (m_currentItem && m_model->itemByModelIndex(index) == m_currentItem)
        reloadPreview();
}

void ZvVideoForm::reloadPreview()
{
    if (!m_player)
        return;
    // A preview that was playing goes on with what changed, such as the other audio track; one that the user
    // paused stays still.
    const bool restart = m_player->playerState() == ZvVideoPlayer::PlayerState_Playing;
    // The stop comes after the state has been read, since a stopped player could no longer tell
    // whether it was playing.
    m_player->stopPreview();
    m_player->setCurrentItem(m_model->itemIndex(m_currentItem));
    // Playing starts from the event loop, not within this call; with m_player as the context, the
    // shot is dropped if the player is deleted first.
    if (restart)
        QTimer::singleShot(1, m_player, &ZvVideoPlayer::startPreview);
}

bool ZvVideoForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->zvVideoView && event->type() == QEvent::KeyPress) {
        // A held key would go on to remove each row that becomes current.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && !key->isAutoRepeat())
            onActRemove();
    }
    // Delete is not swallowed here: the base class decides whether the view gets the event as
    // well.
    return QFrame::eventFilter(watched, event);
}

void ZvVideoForm::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
