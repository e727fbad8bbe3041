#pragma once

#include "editors/editpage.h"
#include "editors/editstate.h"
#include "editors/edittarget.h"
#include "preview/previewtransport.h"

#include <QFrame>
#include <QPointer>

#include <memory>

class CropControls;
class EffectControls;
class QAbstractButton;
class StereoControls;
class WatermarkControls;

namespace Ui {
class ZvVideoEditorEx;
}

/// The editor of the edit dialog: five pages of settings below a live preview. It works on a copy,
/// and writes to the item only in saveToItem(). The item may leave the list meanwhile.
class ZvVideoEditorEx : public QFrame
{
    Q_OBJECT

public:
    explicit ZvVideoEditorEx(QWidget *parent = nullptr);
    ~ZvVideoEditorEx() override;

    /// False, with every page disabled, for an item that cannot be edited. Release the preview first.
    bool loadItem(ZvVideoModelItem *item);
    ZvVideoModelItem *currentItem() const;
    /// Writes the values of all enabled pages.
    bool saveToItem();
    bool isModified() const;

    // Pages are EditPage numbers.
    int currentPage() const;
    void setCurrentPage(int page);
    bool isPageEnabled(int page) const;

    bool previewVolume(int &volume) const { return m_transport.previewVolume(volume); }
    void setPreviewVolume(bool soundOn, int volume) { m_transport.setPreviewVolume(soundOn, volume); }
    void releasePreview() { m_transport.releasePreview(); }

public slots:
    void startPreview();
    void pausePreview() { m_transport.pause(); }
    void stopPreview() { m_transport.stop(); }
    void onAllSettingReset();

signals:
    void editSettingChanged();
    void gotOutputLog(const QString &strLog);

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Page
    {
        EditPage number;
        EditKind kind;
        QAbstractButton *button;
        QWidget *widget;
    };

    void createPages();
    const Page *findPage(int number) const;
    void showPageWidget(const Page &page);
    void updatePagesEnabled();
    bool pageDiffers(EditPage page, const ZvVideoModelItem &source) const;
    void resetPage(int page);
    void on3DSettingReset();
    void onBtnRestoreDefaultsClicked();
    void onBtnApplyToAllClicked();

    bool isItemEditable() const;
    bool isEditingChild() const { return m_childIndex != EditTarget::noChild; }
    void loadEditData(int childIndex);
    void fillChildList();
    void onPreviewChildItemChanged(int nIndex);
    void updateControls();

    // zvvideoeditorex_preview.cpp
    void connectPreview();
    void onBtnPlayClicked();
    void setUpPanes();
    void setUpSeekingBar();
    void showTrimStart();
    void updatePlayPosition(int position);
    /// In the label alone.
    void showPlayPosition(int position);
    void updateOriginalInfo();
    void updateOutputInfo();

    const std::unique_ptr<Ui::ZvVideoEditorEx> m_ui;
    EditState m_state;
    PreviewTransport m_transport{this};
    PreviewSetup m_setup;

    QList<Page> m_pages;
    std::unique_ptr<StereoControls> m_stereo;
    std::unique_ptr<CropControls> m_crop;
    std::unique_ptr<EffectControls> m_effects;
    std::unique_ptr<WatermarkControls> m_watermark;

    QPointer<ZvVideoModelItem> m_item;
    int m_childIndex = EditTarget::noChild;
    bool m_loaded = false; ///< Whether the working copy is the item's.
};
