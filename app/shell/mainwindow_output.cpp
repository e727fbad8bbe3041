// The output panel of the main window: profile, tracks and destination.

#include "shell/mainwindow.h"

#include "framework/wkproductinfo.h"
#include "model/zvvideomodel.h"
#include "profile/zvprofilemodel.h"
#include "profile/zvprofilesettingdlg.h"
#include "shell/folderfield.h"
#include "shell/trackchoices.h"
#include "system/desktopservice.h"
#include "ui_mainwindow.h"

#include <QScopedValueRollback>

namespace {

// The settings dialog takes a plain function and a context pointer. The context has to be the
// MainWindow, since the cast is not checked.
bool profileUsableCallback(void *context, ZvProfileItem *profile)
{
    return static_cast<MainWindow *>(context)->isProfileUsableForCurrentItem(profile);
}

/// A row without outputs of its own is converted by its parent.
QModelIndex effectiveProfile(const ZvVideoModelItem &item)
{
    // The number of outputs decides, not the depth in the tree. A top-level row without outputs
    // gives an invalid index.
    if (item.outputCount(false) != 0)
        return item.profileIndex();
    return item.parentItem() ? item.parentItem()->profileIndex() : QModelIndex();
}

// Only appends, so the box has to be cleared beforehand. A track that is not among the choices
// makes findData return -1, which leaves nothing selected.
void fill(QComboBox *box, const QList<TrackChoice> &choices, int selectedTrack)
{
    for (const TrackChoice &choice : choices)
        box->addItem(choice.text, choice.track);
    box->setCurrentIndex(box->findData(selectedTrack));
}

} // namespace

QModelIndex MainWindow::productProfileIndex() const
{
    return m_profileModel->indexByGroupIDAndProfileID(WkProductInfo::intParam("profile_group_id"),
                                                      WkProductInfo::intParam("profile_item_id"));
}

// Takes the first index that the model can resolve: the box's choice, then the default. The
// product's own profile is the last resort and is not checked.
QModelIndex MainWindow::currentProfileIndex() const
{
    for (const QModelIndex &profile : {m_ui->cmbProfile->currentItemIndex(), m_profileModel->defaultIndex()}) {
        if (m_profileModel->profileByModelIndex(profile))
            return profile;
    }
    return productProfileIndex();
}

// Without a current item every profile counts as usable. The error text is dropped, as only the
// answer matters here.
bool MainWindow::isProfileUsableForCurrentItem(ZvProfileItem *profile) const
{
    QString error;
    return !m_currentItem || m_currentItem->checkProfileUsablity(profile, false, true, error);
}

// Shows a profile without having it taken for the user's choice. The flag is false only during the
// call and gets its former value back on return. With m_boxChanges lowered, onProfileItemChanged
// does no more than stop the preview; with m_applyToItem lowered, it still updates and remembers
// the default but leaves the item alone.
void MainWindow::showProfile(const QModelIndex &profile, bool &flagToClear)
{
    const QScopedValueRollback cleared(flagToClear, false);
    m_ui->cmbProfile->setCurrentItemIndex(profile);
}

void MainWindow::onCurrentItemChanged(ZvVideoModelItem *pItem, bool bDataChanged)
{
    // The current item changes in passing while rows are moved; the panel ignores that.
    if (m_ui->zvVideoForm->isMoving())
        return;

    // A deleted current item reads as null too, and its tracks must go.
    if (pItem != m_currentItem || bDataChanged || !pItem) {
        m_currentItem = pItem;
        const QModelIndex profile = pItem ? effectiveProfile(*pItem) : m_profileModel->defaultIndex();
        // The default follows the current item, so the panel keeps this profile when no item is
        // current any more.
        if (m_profileModel->profileByModelIndex(profile))
            m_profileModel->setDefaultIndex(profile);
        if (profile.isValid())
            showProfile(profile, m_boxChanges);
        showTracks();
    }
    // Also needed when the item is the same, because the selection on the page affects the
    // controls too.
    updateControls();
}

// Clears both boxes first, so an item without an input leaves them empty.
void MainWindow::showTracks()
{
    m_ui->cmbAudioTrack->clear();
    m_ui->cmbSubtitle->clear();
    const CIInput *input = m_currentItem ? m_currentItem->input() : nullptr;
    if (!input)
        return;

    // "No Audio" is added last, and only for a file with video, in a product that is not audio
    // only, when the item allows it under the profile that really converts it.
    QList<TrackChoice> audio = audioChoices(*m_currentItem, tr("Unknown"));
    if (input->mediaInfo.hasVideo && !m_product.audioOnly
        && m_currentItem->isDisableAudioCanPerformed(effectiveProfile(*m_currentItem)))
        audio.append({tr("No Audio"), noTrack});
    fill(m_ui->cmbAudioTrack, audio, input->audioTrack);

    QList<TrackChoice> subtitles = subtitleChoices(*m_currentItem, tr("Unknown"));
    subtitles.append({tr("No Subtitle"), noTrack});
    fill(m_ui->cmbSubtitle, subtitles, input->subtitleTrack);
}

void MainWindow::onCurrentItemProfileChanged(ZvVideoModelItem *pItem)
{
    if (!pItem || pItem != m_currentItem)
        return;
    m_ui->zvVideoForm->stopPreview();
    // The item already has this profile, so it must not be set a second time.
    showProfile(pItem->profileIndex(), m_applyToItem);
    showTracks(); // The profile decides whether "No Audio" is offered.
}

void MainWindow::onProfileItemChanged(const QModelIndex &idxProfile)
{
    m_ui->zvVideoForm->stopPreview();
    if (!m_boxChanges)
        return;

    QString error;
    // A refused profile puts the item's own one back in the box, silently, so this handler does
    // not start over. Without an item, or with m_applyToItem lowered, setProfileIndex is not
    // called and the choice just becomes the default.
    if (m_currentItem && m_applyToItem && !m_currentItem->setProfileIndex(idxProfile, nullptr, false, false, error))
        showProfile(m_currentItem->profileIndex(), m_boxChanges);
    else
        m_profileModel->setDefaultIndex(idxProfile);
    // Now rather than at the close, which a crash or a kill never reaches.
    rememberProfile();
}

void MainWindow::curProfileDelete(const QModelIndex &idxItem)
{
    // Compared by profile ID, not by index. The replacement is set without showProfile, so it
    // counts as a choice and reaches the current item too.
    if (ZvProfileModel::profileIDOf(m_ui->cmbProfile->currentItemIndex()) == ZvProfileModel::profileIDOf(idxItem))
        m_ui->cmbProfile->setCurrentItemIndex(m_profileModel->defaultIndex());
}

void MainWindow::onBtnProfileSettingClicked()
{
    m_ui->zvVideoForm->stopPreview();
    CIInput *input = nullptr;
    COOutput *output = nullptr;
    // On failure both pointers are reset, so the dialog gets either a full pair or none.
    if (!m_ui->zvVideoForm->videoModel()->getProfileRelatedInputOutput(m_currentItem, input, output)) {
        input = nullptr;
        output = nullptr;
    }

    ZvProfileSettingDlg dialog(this);
    dialog.init(m_profileModel, m_ui->cmbProfile->currentItemIndex(), input, output);
    dialog.setCheckProfileUsableCallBack(profileUsableCallback, this);
    dialog.adjuestDlgSizeAndShow(window());
    if (dialog.exec() != QDialog::Accepted || !dialog.isModified())
        return;

    const QModelIndex selected = dialog.selectedItemIndex();
    // The item is left out here because it gets the profile below, together with the user's
    // settings.
    showProfile(selected, m_applyToItem);
    if (m_currentItem) {
        ZvProfileItem settings;
        dialog.getUserSettings(&settings);
        QString error;
        m_currentItem->setProfileIndex(selected, &settings, false, false, error);
    }
}

void MainWindow::onBtnProfileApplyToAllClicked()
{
    m_ui->zvVideoForm->applyProfile2All(m_ui->cmbProfile->currentItemIndex(), m_currentItem);
}

void MainWindow::onAudioTrackSelectChanged(int nIndex)
{
    // An index of -1 means that the box is empty or has no choice, as while showTracks refills it.
    // Otherwise the entry's data holds the track: the row number would be wrong for "No Audio",
    // which carries noTrack.
    if (nIndex != -1)
        m_ui->zvVideoForm->setItemAudioTrack(m_currentItem, m_ui->cmbAudioTrack->itemData(nIndex).toInt());
}

void MainWindow::onSubtitleSelectChanged(int nIndex)
{
    if (nIndex != -1)
        m_ui->zvVideoForm->setItemSubtitleTrack(m_currentItem, m_ui->cmbSubtitle->itemData(nIndex).toInt());
}

void MainWindow::onBtnDestinationBrowseClicked()
{
    browseForFolder(m_ui->editDestination, tr("Select Output Folder"),
                    tr("\"%1\" is not writable, Please select another one."));
}

void MainWindow::onBtnDestinationFolderOpenClicked()
{
    DesktopService::instance().openFolder(m_ui->editDestination->text());
}
