// The commands of the list page on the rows that it has.

#include "listpage/zvvideoform.h"

#include "editors/zvtrimeditdialog.h"
#include "editors/zvvideoeditdialog.h"
#include "framework/wkmessagebox.h"
#include "framework/wkwaitingwidget.h"
#include "model/zvvideomodel.h"
#include "preview/zvvideoplayer.h"
#include "shell/mainwindow.h"
#include "shell/settings.h"
#include "ui_zvvideoform.h"
#include "view/zvvideoitempropertydlg.h"

/// The editor takes over from the player, and hands the preview volume back.
template<typename Dialog>
int ZvVideoForm::runEditor(Dialog &dialog, const std::function<void()> &init)
{
    stopPreview();
    int volume = 100;
    // Without a player the call is skipped, so the editor starts with the sound on at a volume of
    // 100. With one, previewVolume overwrites the volume and returns whether the sound is on.
    const bool soundOn = !m_player || m_player->previewVolume(volume);
    dialog.setPreviewVolume(soundOn, volume);

    // Each dialog has its own init arguments, so the caller supplies the call. It runs after the
    // volume is set and before the window is shown.
    init();
    dialog.adjuestDlgSizeAndShow(window());
    const int result = dialog.exec();

    // Read while the dialog still exists, and whatever its result, so a volume changed in a
    // cancelled editor also reaches the player.
    const bool soundStillOn = dialog.previewVolume(volume);
    if (m_player)
        m_player->setPreviewVolume(soundStillOn, volume);
    return result;
}

int ZvVideoForm::openEditDialog(int page)
{
    const QModelIndex current = m_ui->zvVideoView->currentItem();
    ZvVideoEditDialog dialog(this);
    runEditor(dialog, [&] { dialog.init(m_model, current, page); });

    // The editor can end on another item than the one it was opened for; the list then follows it.
    if (const QModelIndex last = dialog.lastEditItem(); last != current)
        m_ui->zvVideoView->setCurrentItem(last);
    return dialog.showPage();
}

void ZvVideoForm::onActEdit()
{
    if (const int page = openEditDialog(m_lastEditPage); page > EditPage_None)
        m_lastEditPage = page;
}

void ZvVideoForm::onActTrim()
{
    // Tested here as well, so that a trigger which bypasses the button's enabled state has no
    // effect.
    if (!isTrimCanPerformed())
        return;
    const QModelIndex current = m_ui->zvVideoView->currentItem();
    ZvTrimEditDialog dialog(this);
    if (runEditor(dialog, [&] { dialog.init(current); }) != QDialog::Accepted)
        return;

    const int segment = dialog.currentSelItemIndex();
    ZvVideoModelItem *clip = nullptr;
    bool wasTrimItem = false;
    // A modified dialog yields a new clip, which is used to edit the current row if that was a
    // trim item already and is appended otherwise. If nothing was modified or no clip was made,
    // the dialog's existing trim item is the one to show.
    if (dialog.isModified(false) && dialog.createNewTrimItem(&clip, wasTrimItem, m_mainWindow->currentProfileIndex())) {
        const bool taken = wasTrimItem ? m_model->editTrimItem(m_model->itemByModelIndex(current), clip)
                                       : m_model->appendTrimItem(clip);
        // The model owns the clip only if it took it. A refused clip is deleted here and the
        // pointer set to null, so the selection below is skipped.
        if (!taken)
            delete std::exchange(clip, nullptr);
    } else {
        clip = dialog.editTrimItem();
    }

    if (clip) {
        expandItem(clip);
        selectItem(clip->item(segment));
    }
}

void ZvVideoForm::onActRemove()
{
    if (selectedItemCount() == 0)
        return;
    stopPreview();

    WkWaitingWidget waiting(this);
    waiting.adjuestDlgSizeAndShow(this);
    // The model names the row to select afterwards, since the selected ones no longer exist by
    // then.
    ZvVideoModelItem *next = nullptr;
    m_model->removeIndexes(m_ui->zvVideoView->selectedItems(), next);
    selectItem(next);
    waiting.closeDialog();
}

void ZvVideoForm::onActRemoveAll()
{
    stopPreview();
    m_model->removeAll();
}

void ZvVideoForm::onActMerge()
{
    const QList<QModelIndex> rows = m_ui->zvVideoView->selectedItems();
    if (!m_model->isMergeCanPerformed(rows)) {
        WkMessageBox::information(this, tr("Merge"), tr("Please select two or more files and click \"Merge\"."),
                                  QMessageBox::Ok, QMessageBox::Ok);
    } else if (m_model->appendMergedItem(rows)) {
        // A merged item is appended at the end, so with 4 rows after the merge it is at index 3.
        m_ui->zvVideoView->expand(m_model->index(rowCount() - 1, 0));
        selectLastRow();
    }
}

void ZvVideoForm::onActRename()
{
    const int column = m_model->keyColumn(ZvVideoModelItem::zvvideo_column_output);
    const QModelIndex cell = m_model->itemIndex(selectedItem(), column);
    if (!cell.isValid())
        return;
    // The base class is used because its edit(index) is public there, whatever overloads the view
    // declares itself.
    QAbstractItemView *view = m_ui->zvVideoView;
    view->setFocus(Qt::OtherFocusReason);
    view->edit(cell);
    view->scrollTo(cell);
}

void ZvVideoForm::onActAddOutput()
{
    m_model->addItemOutput(m_ui->zvVideoView->currentItem());
}

void ZvVideoForm::onActProperty()
{
    ZvVideoItemPropertyDlg dialog(this);
    // If init refuses the current item, the dialog is never shown.
    if (dialog.init(m_ui->zvVideoView->currentItem()))
        dialog.exec();
}

void ZvVideoForm::onActMoveTop()
{
    moveSelectedRow(&ZvVideoModel::moveTop);
}

void ZvVideoForm::onActMoveUp()
{
    moveSelectedRow(&ZvVideoModel::moveUp);
}

void ZvVideoForm::onActMoveDown()
{
    moveSelectedRow(&ZvVideoModel::moveDown);
}

void ZvVideoForm::onActMoveBottom()
{
    moveSelectedRow(&ZvVideoModel::moveBottom);
}

void ZvVideoForm::moveSelectedRow(int (ZvVideoModel::*move)(const QModelIndex &))
{
    const QModelIndex row = m_ui->zvVideoView->currentItem();
    if (!row.isValid())
        return;
    // Items are remembered instead of indexes: the move takes the row out and puts it back, after
    // which an old index may point to another row.
    const ZvVideoModelItem *item = m_model->itemByModelIndex(row);
    QList<ZvVideoModelItem *> expanded;
    // Has to come before the move, because the view forgets which rows were expanded once they are
    // taken out.
    collectExpandedItems(row, expanded);

    m_moving = true;
    // A result of -1 means that nothing moved, so there is no expansion or selection to restore.
    if ((m_model->*move)(row) != -1) {
        expandItems(expanded);
        selectItem(item);
    }
    m_moving = false;
    // Called after the flag is lowered and even without a move, so the buttons match the row's
    // final position.
    updateButtons();
}

void ZvVideoForm::collectExpandedItems(const QModelIndex &index, QList<ZvVideoModelItem *> &list) const
{
    if (m_ui->zvVideoView->isExpanded(index))
        list.append(m_model->itemByModelIndex(index));
    // Goes down into collapsed rows too, so an expanded row inside a closed one is not lost.
    // Parents are listed before their children, and expandItems opens them in that order.
    for (int row = 0; row < m_model->rowCount(index); ++row)
        collectExpandedItems(m_model->index(row, 0, index), list);
}

void ZvVideoForm::expandItems(const QList<ZvVideoModelItem *> &list)
{
    for (const ZvVideoModelItem *item : list)
        expandItem(item);
}

void ZvVideoForm::onActCheckAll()
{
    m_model->checkAll();
    updateButtons();
}

void ZvVideoForm::onActUncheckAll()
{
    m_model->uncheckAll();
    updateButtons();
}

void ZvVideoForm::onCUDAFlagChanged(bool bChecked)
{
    // Only the setting is written; the rows in the list are not touched.
    writeConversionCUDAEnabled(bChecked);
}

void ZvVideoForm::onATIFlagChanged(bool bChecked)
{
    writeConversionATIEnabled(bChecked);
}

void ZvVideoForm::onViewListMode()
{
    m_ui->zvVideoView->setViewMode(ZvVideoView::ViewMode_List);
    // The mode is stored along with the change of view, so the two stay in step.
    writeVideoViewShowMode(ZvVideoView::ViewMode_List);
}

void ZvVideoForm::onViewReportMode()
{
    m_ui->zvVideoView->setViewMode(ZvVideoView::ViewMode_Report);
    writeVideoViewShowMode(ZvVideoView::ViewMode_Report);
}

void ZvVideoForm::onViewTriggerCurItemPlay()
{
    if (m_player)
        m_player->startPreview();
}

void ZvVideoForm::onViewTriggerCurItemPause()
{
    if (m_player)
        m_player->pausePreview();
}

void ZvVideoForm::onViewTriggerCurItemProfileSetting()
{
    if (m_mainWindow)
        m_mainWindow->onBtnProfileSettingClicked();
}

// A row's buttons go through those of the tool bar, whose enabled state holds for them too.

void ZvVideoForm::onViewTriggerCurItemDelete()
{
    // click() does nothing on a disabled button, so a row cannot be removed this way while the
    // tool bar forbids it.
    m_ui->btnRemove->click();
}

void ZvVideoForm::onViewTriggerCurItemMoveUp()
{
    m_ui->btnMoveUp->click();
}

void ZvVideoForm::onViewTriggerCurItemMoveDown()
{
    m_ui->btnMoveDown->click();
}
