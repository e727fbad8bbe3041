#pragma once

#include "editors/editpage.h"
#include "editors/previewlog.h"
#include "framework/wkdialogbase.h"

#include <QDialogButtonBox>
#include <QItemSelection>
#include <QTimer>

#include <memory>

class ZvVideoModel;

namespace Ui {
class ZvVideoEditDialog;
}

/// The modal dialog in which the items of the list are edited, one after another. It holds no edit
/// state: it decides when its editor loads, saves and plays. The model must outlive it.
class ZvVideoEditDialog : public WkDialogBase
{
    Q_OBJECT

public:
    explicit ZvVideoEditDialog(QWidget *parent = nullptr);
    ~ZvVideoEditDialog() override;

    /// The item is loaded, and the EditPage shown if it suits the item, once the dialog is on screen.
    bool init(ZvVideoModel *model, const QModelIndex &index, int page);

    /// The volume in percent; the answer is whether the sound is on.
    bool previewVolume(int &volume) const;
    void setPreviewVolume(bool soundOn, int volume);

    /// The selected row, or else the one the dialog was opened on.
    QModelIndex lastEditItem() const;
    /// The EditPage that is shown.
    int showPage() const;

public slots:
    /// Close, Escape and the window's close button end here. Asks about unsaved changes.
    void reject() override;
    void done(int result) override;
    void onItemChangeAotuPlay();

protected:
    bool initVideoItemView(ZvVideoModel *model);
    QDialogButtonBox::StandardButton querySavingModification();

    void changeEvent(QEvent *event) override;

protected slots:
    void onViewSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onBtnRestoreAllClicked();
    void onBtnApplyClicked();
    void onBtnCloseClicked();
    void postInit();
    void onGotOutputLog(const QString &strLog);
    void onEditSettingChanged();

private:
    void loadItem(const QModelIndex &index);
    void selectEditedItem();

    const std::unique_ptr<Ui::ZvVideoEditDialog> m_ui;
    ZvVideoModel *m_model = nullptr;
    QPersistentModelIndex m_openedIndex;
    QPersistentModelIndex m_editedIndex;
    int m_page = EditPage_3D;
    QTimer m_autoPreviewTimer;
    PreviewLog m_log;
};
