/*
 * Lets the user pick items in a tree and edit them one at a time in the embedded editor,
 * frmEditor. init() only fills the tree and notes the request; postInit() then loads the item and
 * starts listening to the selection. From there a new selection passes through
 * querySavingModification() before loadItem() swaps the item. Edits reach the item through
 * saveToItem(), on Apply or when the user answers Yes on leaving it. Loading may also arm a timer
 * that starts the preview, and done() stops both.
 */
#include "editors/zvvideoeditdialog.h"

#include "editors/zvvideoedititemdelegate.h"
#include "framework/framework.h"
#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"
#include "model/zvvideomodel.h"
#include "ui_zvvideoeditdialog.h"

using namespace std::chrono_literals;

namespace {
constexpr auto autoPreviewDelay = 1000ms;
}

ZvVideoEditDialog::ZvVideoEditDialog(QWidget *parent)
    : WkDialogBase(parent), m_ui(std::make_unique<Ui::ZvVideoEditDialog>()), m_log(QStringLiteral("edit_log.txt"))
{
    m_ui->setupUi(this);
    Framework::customStyleNoEtchWin8(m_ui->wkDialogExClient);

    connect(m_ui->btnRestoreAll, &QPushButton::clicked, this, &ZvVideoEditDialog::onBtnRestoreAllClicked);
    connect(m_ui->btnApply, &QPushButton::clicked, this, &ZvVideoEditDialog::onBtnApplyClicked);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &ZvVideoEditDialog::onBtnCloseClicked);
    connect(m_ui->frmEditor, &ZvVideoEditorEx::gotOutputLog, this, &ZvVideoEditDialog::onGotOutputLog);
    connect(m_ui->frmEditor, &ZvVideoEditorEx::editSettingChanged, this, &ZvVideoEditDialog::onEditSettingChanged);
    connect(&m_autoPreviewTimer, &QTimer::timeout, this, &ZvVideoEditDialog::onItemChangeAotuPlay);

    postCreateDerivedDialog(true, false, nullptr);
}

// The child widgets are deleted by the QWidget destructor, when m_log and m_ui are already gone. A
// signal sent by the editor at that point must not reach a slot that uses them.
ZvVideoEditDialog::~ZvVideoEditDialog()
{
    // The editor outlives this part of the dialog.
    m_ui->frmEditor->disconnect(this);
}

// Without a model the answer is false, and neither the members nor the delayed postInit() are set
// up.
bool ZvVideoEditDialog::init(ZvVideoModel *model, const QModelIndex &index, int page)
{
    if (!initVideoItemView(model))
        return false;
    m_model = model;
    m_openedIndex = index;
    m_page = page;
    // The preview's sizes come from the panes, which have theirs only when they are shown.
    QTimer::singleShot(1ms, this, &ZvVideoEditDialog::postInit);
    return true;
}

bool ZvVideoEditDialog::initVideoItemView(ZvVideoModel *model)
{
    if (!model)
        return false;
    QTreeView *tree = m_ui->videoItemView;
    tree->setModel(model);

    const int nameColumn = model->keyColumn(ZvVideoModelItem::zvvideo_column_name);
    tree->setItemDelegateForColumn(nameColumn, new ZvVideoEditItemDelegate(this));
    for (int column = 0; column < model->columnCount(); ++column)
        tree->setColumnHidden(column, column != nameColumn);

    // Only the top level is expanded, so its children show while deeper levels stay folded.
    tree->collapseAll();
    for (int row = 0; row < model->rowCount(); ++row)
        tree->expand(model->index(row, 0));
    return true;
}

void ZvVideoEditDialog::postInit()
{
    m_ui->videoItemView->scrollTo(m_openedIndex);
    loadItem(m_openedIndex);
    // The row is selected before the signal is connected, so opening the dialog does not run
    // through onViewSelectionChanged().
    selectEditedItem();
    // The selection model exists only since setModel(). UniqueConnection keeps a repeated run from
    // connecting the same one twice.
    connect(m_ui->videoItemView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ZvVideoEditDialog::onViewSelectionChanged, Qt::UniqueConnection);
    // Asked after loadItem(), because the enabled pages depend on the item in the editor.
    if (m_ui->frmEditor->isPageEnabled(m_page))
        m_ui->frmEditor->setCurrentPage(m_page);
}

void ZvVideoEditDialog::loadItem(const QModelIndex &index)
{
    ZvVideoModelItem *item = m_model->itemByModelIndex(index);
    // Remembered so that selectEditedItem() can bring the tree back here when the user cancels a
    // move to another row.
    m_editedIndex = index;
    // The running preview belongs to the previous item and has to go before the editor takes the
    // new one.
    m_ui->frmEditor->releasePreview();
    m_ui->frmEditor->loadItem(item);
    // Starting a running timer begins its delay anew, so stepping quickly through several rows
    // previews just the last one.
    if (WkProductInfo::isSwitchOn(QStringLiteral("isEditDialogAutoPreview")))
        m_autoPreviewTimer.start(autoPreviewDelay);

    // One possible kind of edit is enough to make restoring worthwhile.
    m_ui->btnRestoreAll->setEnabled(m_model->is3DEditCanPerformed(item) || m_model->isVideoEditCanPerformed(item)
                                    || m_model->isAudioEditCanPerformed(item));
    m_ui->btnApply->setEnabled(false);
}

void ZvVideoEditDialog::selectEditedItem()
{
    m_ui->videoItemView->selectionModel()->setCurrentIndex(m_editedIndex, QItemSelectionModel::ClearAndSelect
                                                                              | QItemSelectionModel::Rows);
}

void ZvVideoEditDialog::onViewSelectionChanged(const QItemSelection &selected, const QItemSelection &)
{
    if (selected.isEmpty())
        return;
    // Persistent, because the question below runs its own event loop and saving may touch the
    // model. A plain index could be stale by the time loadItem() uses it.
    const QPersistentModelIndex index = selected.first().topLeft();
    // Also ends the round trip after Cancel. With row 2 edited and row 3 clicked, Cancel selects
    // row 2 again, which calls this slot once more; row 2 is still in the editor, so no second
    // question appears.
    if (m_model->itemByModelIndex(index) == m_ui->frmEditor->currentItem())
        return;

    // Yes saves and then loads, No loads at once, and anything else puts the selection back on the
    // edited row. An unmodified item gives No without a message box.
    switch (querySavingModification()) {
    case QDialogButtonBox::Yes:
        m_ui->frmEditor->saveToItem();
        [[fallthrough]];
    case QDialogButtonBox::No:
        loadItem(index);
        break;
    default:
        selectEditedItem();
    }
}

QDialogButtonBox::StandardButton ZvVideoEditDialog::querySavingModification()
{
    if (!m_ui->frmEditor->isModified())
        return QDialogButtonBox::No;
    // The cast works because QMessageBox and QDialogButtonBox use the same values for their
    // standard buttons.
    return QDialogButtonBox::StandardButton(
        WkMessageBox::question(this, tr("Edit"), tr("You have changed some settings, do you want to save?"),
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
}

void ZvVideoEditDialog::reject()
{
    // Cancel matches neither branch below, which leaves the dialog open with the edit intact. Yes
    // closes it as accepted, so the caller can tell that something was saved on the way out.
    const QDialogButtonBox::StandardButton answer = querySavingModification();
    if (answer == QDialogButtonBox::Yes) {
        m_ui->frmEditor->saveToItem();
        accept();
    } else if (answer == QDialogButtonBox::No) {
        WkDialogBase::reject();
    }
}

void ZvVideoEditDialog::done(int result)
{
    // QDialog ends both accept() and reject() in done(), so this one place covers either way out.
    // A timer left running could start a preview in a closed dialog.
    m_autoPreviewTimer.stop();
    m_ui->frmEditor->releasePreview();
    WkDialogBase::done(result);
}

void ZvVideoEditDialog::onItemChangeAotuPlay()
{
    // A QTimer repeats unless told otherwise; stopping it here gives one automatic start per
    // loaded item.
    m_autoPreviewTimer.stop();
    m_ui->frmEditor->startPreview();
}

void ZvVideoEditDialog::onBtnRestoreAllClicked()
{
    m_ui->frmEditor->onAllSettingReset();
}

void ZvVideoEditDialog::onBtnApplyClicked()
{
    if (m_ui->frmEditor->isModified())
        m_ui->frmEditor->saveToItem();
    // Asks the editor again after saving, so the button follows its actual state instead of being
    // switched off blindly.
    onEditSettingChanged();
}

void ZvVideoEditDialog::onBtnCloseClicked()
{
    reject();
}

void ZvVideoEditDialog::onGotOutputLog(const QString &strLog)
{
    m_log.write(strLog);
}

void ZvVideoEditDialog::onEditSettingChanged()
{
    m_ui->btnApply->setEnabled(m_ui->frmEditor->isModified());
}

bool ZvVideoEditDialog::previewVolume(int &volume) const
{
    return m_ui->frmEditor->previewVolume(volume);
}

void ZvVideoEditDialog::setPreviewVolume(bool soundOn, int volume)
{
    m_ui->frmEditor->setPreviewVolume(soundOn, volume);
}

QModelIndex ZvVideoEditDialog::lastEditItem() const
{
    // The view has no selection model until it is given a model, hence the null check.
    const QItemSelectionModel *selection = m_ui->videoItemView->selectionModel();
    if (!selection || !selection->hasSelection())
        return m_openedIndex;
    // The visible cell is the one in the name column, while callers get the row's first column.
    return selection->selectedIndexes().constFirst().siblingAtColumn(0);
}

int ZvVideoEditDialog::showPage() const
{
    return m_ui->frmEditor->currentPage();
}

void ZvVideoEditDialog::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
