#pragma once

#include "shell/product.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>

#include <memory>

class frmUrlLable;
class GetPopUrl;
class RecasterDlg;
class WkMainWindowBase;
class ZvProfileItem;
class ZvProfileModel;
class ZvVideoModelItem;
namespace Ui {
class MainWindow;
}

/// The working window inside the frame: menus, tool bar, list page, player and output panel.
/// It owns the profile model and the input filter. Its sources are split by concern.
class MainWindow : public QMainWindow
{
    Q_OBJECT
    Q_PROPERTY(QColor profileFlagColor READ profileFlagColor WRITE setProfileFlagColor)

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void setFrameWindow(WkMainWindowBase *frame);
    QWidget *createMoreDealsLabel();
    int topLevelRowCount() const;
    /// Asks the question while the list has rows. Unless the user declines, saves what outlives the program.
    bool confirmAndSave(const QString &question);

    /// The profile that new items get.
    QModelIndex currentProfileIndex() const;
    bool isProfileUsableForCurrentItem(ZvProfileItem *profile) const;
    /// Enables the controls and shortcuts that suit the selection.
    void updateControls();

    QColor profileFlagColor() const;
    void setProfileFlagColor(const QColor &color);

    QSize sizeHint() const override;

signals:
    void fileDropped(const QStringList &lstFiles);
    void stateConvertChanged(bool converting);

public slots:
    void onDiscMoveComplete(uint unitMask);
    void onBtnProfileSettingClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // mainwindow.cpp
    void loadProfiles();
    void connectListCommands();
    void connectWindowCommands();
    void retranslateExtra();
    void loadPreviewVolume();
    void savePreviewVolume();
    void saveProfileState();
    /// Stores the profile in the box for the next start.
    void rememberProfile();
    void onActionOptionsClicked();
    void onActionMore_DealsTrig();
    void onReplyFinished();

    // mainwindow_product.cpp
    void setUpViewButtons();
    void setUpDiscInput();
    void setUpFileInput();
    void setUpEditCommands();
    void setUpGpuButtons();

    // mainwindow_menus.cpp
    void ensureContextMenu();
    void onZvVideoViewContextMenu(const QPoint &pos);
    void onMenuFileAboutToShow();
    void onMenuEditAboutToShow();
    void onMenuToolsAboutToShow();
    void onContextMenuAboutToShow();
    void onStateConvertChanged(bool bConverting);

    // mainwindow_output.cpp
    QModelIndex productProfileIndex() const;
    void showProfile(const QModelIndex &profile, bool &flagToClear);
    void showTracks();
    void onCurrentItemChanged(ZvVideoModelItem *pItem, bool bDataChanged);
    void onCurrentItemProfileChanged(ZvVideoModelItem *pItem);
    void onProfileItemChanged(const QModelIndex &idxProfile);
    void curProfileDelete(const QModelIndex &idxItem);
    void onBtnProfileApplyToAllClicked();
    void onAudioTrackSelectChanged(int nIndex);
    void onSubtitleSelectChanged(int nIndex);
    void onBtnDestinationBrowseClicked();
    void onBtnDestinationFolderOpenClicked();

    // mainwindow_conversion.cpp
    void onPrepareConvertStart();
    bool checkDiskSpace(const QString &outputFolder, const QList<QModelIndex> &runList);
    void runConversion(RecasterDlg &dialog, const QList<QModelIndex> &runList, double totalSeconds);

    // mainwindow_drives.cpp
    void fillDriveMenu(QMenu *menu, bool (*holdsDisc)(const QString &), void (MainWindow::*load)());
    void onLoadDVDMenuAboutToShow();
    void onLoadBDMenuAboutToShow();
    void onActLoadDVDDisc();
    void onActLoadBDDisc();
    void postConvertRemoveDiscItems();

    const std::unique_ptr<Ui::MainWindow> m_ui;
    const Product m_product;
    WkMainWindowBase *m_frame = nullptr;
    frmUrlLable *m_moreDealsLabel = nullptr;
    GetPopUrl *m_linkFetcher = nullptr;
    ZvProfileModel *m_profileModel = nullptr;
    QMenu *m_contextMenu = nullptr;
    QMenu *m_dvdMenu = nullptr;
    QMenu *m_bdMenu = nullptr;

    QPointer<ZvVideoModelItem> m_currentItem;
    bool m_boxChanges = true;  ///< While false, a change of the profile box is ignored.
    bool m_applyToItem = true; ///< While false, it only becomes the default profile.

    bool m_converting = false;
    QList<uint> m_pendingRemovals;
};
