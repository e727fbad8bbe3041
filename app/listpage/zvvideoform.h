/*
 * Turns the commands of the media list page into calls on its model, view and player. A command
 * that adds or removes rows stops the preview first, lets the model do the work, and then selects
 * the row that is to be current. Disc loads also record a drive value, which removeDiscItems later
 * matches when a drive goes away. The main window supplies the current profile for new rows, so it
 * has to be set before files or discs are added.
 */
#pragma once

#include "editors/editpage.h"

#include <QFrame>
#include <QModelIndex>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

// Declarations are enough here because the header only handles pointers and references to these
// classes. Even the member pointer taken by moveSelectedRow may name a class that is still
// incomplete. A source that calls into one of them includes its header itself.
class MainWindow;
class ZvFileInputFilter;
class ZvVideoModel;
class ZvVideoModelItem;
class ZvVideoPlayer;
namespace Ui {
class ZvVideoForm;
}

/// The list page: it owns the media list and its view, and carries out every list command.
/// Its sources are split by concern.
class ZvVideoForm : public QFrame
{
    Q_OBJECT

public:
    explicit ZvVideoForm(QWidget *parent = nullptr);
    // Must be defined in a source that includes ui_zvvideoform.h, since m_ui can only delete a
    // complete type.
    ~ZvVideoForm() override;

    // None of the three is owned. The commands need the main window.
    void setMainWindow(MainWindow *window);
    // May stay unset: the preview slots and runEditor test the pointer before they use it.
    void setZvVideoPlayer(ZvVideoPlayer *player) { m_player = player; }
    // Without a filter object, addFilesWithProfiles opens its file dialog with an empty filter
    // string.
    void setFileInputFilter(ZvFileInputFilter *filter) { m_fileInputFilter = filter; }
    ZvVideoModel *videoModel() const { return m_model; }

    // onActMerge takes rowCount() - 1 as the last top-level row, so children must stay out of this
    // count.
    int rowCount() const;
    int selectedItemCount() const;
    bool isRemoveAllCanPerformed() const { return rowCount() > 0; }
    bool isRemoveCanPerformed() const;
    bool isRenameCanPerformed() const;
    bool isPropertyCanPerformed() const;
    bool isCheckAllCanPerformed() const;
    bool isUncheckAllCanPerformed() const;
    bool isTrimCanPerformed() const;
    bool is3DEditCanPerformed() const;
    bool isVideoEditCanPerformed() const;
    bool isAudioEditCanPerformed() const;
    bool isEditCanPerformed() const;
    // Effect, crop and watermark take the answer for video editing, so a change to that rule
    // reaches all three.
    bool isEffectCanPerformed() const { return isVideoEditCanPerformed(); }
    bool isCropCanPerformed() const { return isVideoEditCanPerformed(); }
    bool isWatermarkCanPerformed() const { return isVideoEditCanPerformed(); }
    static bool isItemFirstChild(const ZvVideoModelItem *item);
    static bool isItemLastChild(const ZvVideoModelItem *item);
    /// True while a move takes the current row out and puts it back.
    bool isMoving() const { return m_moving; }

    bool canPerformConvert() const;
    /// Lists the items that cannot be converted in a dialog.
    bool isAllItemsConvertable();
    bool createConvertItemList(const QString &outputFolder, QList<QModelIndex> &list, double &totalSeconds);

    bool stopPreview();
    void applyProfile2All(const QModelIndex &profile, ZvVideoModelItem *item);
    void setItemAudioTrack(ZvVideoModelItem *item, int streamId);
    void setItemSubtitleTrack(ZvVideoModelItem *item, int streamId);

    /// Asks for files, and gives each one row for each profile.
    void addFilesWithProfiles(const QList<QModelIndex> &profiles, bool outputNameWithProfileName);
    // The path is first resolved to the root of a DVD. False means that no root was found, which
    // is reported in a message, or that the model did not take the disc.
    bool loadDVDDisc(const QString &path);
    bool loadBD(const QString &path, int loadMode);
    /// Removes what was loaded from the drives of the mask.
    void removeDiscItems(uint unitMask);

signals:
    /// The item is null unless exactly one row is selected.
    void currentItemChanged(ZvVideoModelItem *pItem, bool bDataChanged);
    void currentItemProfileChanged(ZvVideoModelItem *pItem);
    void contextMenu(const QPoint &pos);
    void cmdActPreferences();

public slots:
    // zvvideoform_adding.cpp
    void onActAddVideo();
    void onActAddFolder();
    void onZvVideoViewFileDropped(const QStringList &lstFiles);
    void onBtnLoadDisc();
    void onBtnLoadDVD();
    void onActLoadDVDDisc();
    void onActLoadDVDFolder();
    void onActLoadDVDIfos();
    void onBtnLoadBD();
    void onActLoadBDDisc();
    void onActLoadBDFolder();
    void onBtnBDPlaylistModeClicked();
    void onBtnBDFileModeClicked();

    // zvvideoform_items.cpp
    void onAct3D() { openEditDialog(EditPage_3D); }
    void onActCrop() { openEditDialog(EditPage_Crop); }
    void onActEffect() { openEditDialog(EditPage_Effect); }
    void onActWatermark() { openEditDialog(EditPage_Watermark); }
    void onActAudio() { openEditDialog(EditPage_Audio); }
    void onActEdit();
    void onActTrim();
    void onActRemove();
    void onActRemoveAll();
    void onActMerge();
    void onActRename();
    void onActAddOutput();
    void onActProperty();
    void onActMoveTop();
    void onActMoveUp();
    void onActMoveDown();
    void onActMoveBottom();
    void onActCheckAll();
    void onActUncheckAll();
    void onCUDAFlagChanged(bool bChecked);
    void onATIFlagChanged(bool bChecked);
    void onViewListMode();
    void onViewReportMode();

    // zvvideoform_batch.cpp
    void onAccelLoadFilesWithProfiles();
    void onAccelLoadFilesWithH264Profiles();
    void onCheckMissingFiles();
    void onAccelLoadFilesWithMediaInfoOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    using DvdLoad = std::function<bool(const QModelIndex &profile, bool showModeDialog, int mode)>;

    // zvvideoform.cpp
    void styleGettingStartedPage();
    void connectButtons();
    void connectViewAndModel();
    void addBatchShortcuts();
    void updateButtons();
    void showPageForRows();
    void reloadPreview();
    ZvVideoModelItem *selectedItem() const;
    void selectItem(const ZvVideoModelItem *item);
    void selectLastRow();
    void expandItem(const ZvVideoModelItem *item);
    void onZvVideoViewSelectedItemsChanged(const QModelIndexList &lstIndexes);
    void onZvVideoViewContextMenu(const QPoint &pos) { emit contextMenu(pos); }
    void onModeldataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void onModelEditDataChanged(const QModelIndex &index);
    void onModelRowsInserted() { showPageForRows(); }
    void onModelRowsRemoved() { showPageForRows(); }
    void onModelReset() { showPageForRows(); }
    void onFilesAppended() { selectLastRow(); }

    // zvvideoform_adding.cpp
    bool loadDVD(const QString &path, const DvdLoad &load);
    void changeBDView(int loadMode);
    void selectDVDFirstChild();
    void selectBDFirstChild();
    void showDisc(const ZvVideoModelItem *disc);

    // zvvideoform_items.cpp
    template<typename Dialog>
    int runEditor(Dialog &dialog, const std::function<void()> &init);
    int openEditDialog(int page);
    void moveSelectedRow(int (ZvVideoModel::*move)(const QModelIndex &));
    void collectExpandedItems(const QModelIndex &index, QList<ZvVideoModelItem *> &list) const;
    void expandItems(const QList<ZvVideoModelItem *> &list);
    void onViewTriggerCurItemPlay();
    void onViewTriggerCurItemPause();
    void onViewTriggerCurItemStop() { stopPreview(); }
    void onViewTriggerCurItemProfileSetting();
    void onViewTriggerCurItemDelete();
    void onViewTriggerCurItemMoveUp();
    void onViewTriggerCurItemMoveDown();

    const std::unique_ptr<Ui::ZvVideoForm> m_ui;
    // Has no default value, unlike the pointers below, so the constructor has to set it.
    ZvVideoModel *m_model;
    ZvVideoPlayer *m_player = nullptr;
    ZvFileInputFilter *m_fileInputFilter = nullptr;
    MainWindow *m_mainWindow = nullptr;

    // Becomes null by itself when the item is deleted, so removing rows leaves no dangling pointer
    // here.
    QPointer<ZvVideoModelItem> m_currentItem;
    // Compared with the mask of removeDiscItems by a bitwise and, so 0 matches no drive. With 8
    // here and 16 for the Blu-ray, a mask of 24 removes both and a mask of 8 only the DVD.
    uint m_dvdDeviceId = 0;
    uint m_bdDeviceId = 0;
    // Raised by moveSelectedRow around the model's move and the selection that follows, so that
    // listeners can ask isMoving() about changes that arrive in between.
    bool m_moving = false;
    // The page on which onActEdit opens the editor. It is replaced by the page that was showing at
    // the end, unless that is not above EditPage_None.
    int m_lastEditPage = EditPage_3D;
    QTimer m_buttonUpdate; ///< Serves a burst of changed cells with one update.
};
