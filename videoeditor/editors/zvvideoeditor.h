#pragma once

#include <QFrame>
#include <QModelIndex>
#include <QPointer>
#include <QTime>

#include <memory>

class CropControls;
class EffectControls;
class PreviewTransport;
class TrimFields;
class WatermarkControls;
class ZvVideoModelItem;
struct EditState;
struct PreviewSetup;

namespace Ui {
class ZvVideoEditor;
}

/// The tabbed editor, for hosts that bring their own dialog: effect, trim, crop and watermark of
/// one item below a live preview. Nothing reaches the item before GetEditParams(). GUI thread only.
///
/// Its controls are wired already. The slots let a host do what the user does with them.
class ZvVideoEditor : public QFrame
{
    Q_OBJECT

public:
    enum EditorTab { EditorTab_Effect = 0, EditorTab_Trim = 1, EditorTab_Crop = 2, EditorTab_Watermark = 3 };

    explicit ZvVideoEditor(QWidget *parent = nullptr);
    ~ZvVideoEditor() override;

    /// False, with nothing changed, for an item without a source or an output.
    bool Init(const QModelIndex &index, int page);
    /// Writes the edit into the item. Telling the model, and applying it to all, is up to the host.
    bool GetEditParams(const QModelIndex &index, bool &applyToAll);
    bool isParamsChanged() const;

    /// Takes away what concerns the picture.
    void setAudioMode();

    /// The volume in percent; the answer is whether the sound is on.
    bool previewVolume(int &volume) const;
    void setPreviewVolume(bool soundOn, int volume);

    void resetCurrentPage();
    void resetAll();

signals:
    void gotOutputLog(const QString &strLog);

public slots:
    void on_play();
    void on_pause();
    void on_stepFrame();
    void on_playTrim();
    void on_stop();
    void on_trimStart();
    void on_trimEnd();
    /// The button that shows the sound to be on: it mutes.
    void on_speakerOn();
    void on_speakerOff();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);
    void onProgressChanged(int nProgress);
    void on_playPosPreChanged(int nAction);
    void on_playPosChanged(int nPlayPos);
    void onGotOutputOriginal();
    void onGotOutputRender();

    void on_effectChanged();
    void on_effectReset();
    void on_hueChanged(int nVal);
    void on_contrastChanged(int nVal);
    void on_brightnessChanged(int nVal);
    void on_saturationChanged(int nVal);
    void on_volumeChanged(int nVal);

    void onTrimStartChanged(int value);
    void onTrimEndChanged(int value);
    void on_trimStartChanged(QTime tmNew);
    void on_trimEndChanged(QTime tmNew);
    void on_trimLengthChanged(QTime tmNew);
    void on_trimChanged();
    void on_trimReset();

    void on_cropLeftChanged(int nVal);
    void on_cropTopChanged(int nVal);
    void on_cropWidthChanged(int nVal);
    void on_cropHeightChanged(int nVal);
    void on_cropChanged();
    void on_cropReset();
    void onKeepAspectRatioStateChanged(int nState);
    void onAspectRatioModeCurrentIndexChanged(int nIndex);
    void onProcKeepAspectRatio(bool bInit);
    void onOrgVideoFocusRectChanged(const QRect &rcCrop);

    void onOutVideoFocusRectChanged(const QRect &rcWater);
    void on_chkWatermarkEnableStateChanged(int state);
    void on_radioWatermarkTextToggled(bool checked);
    void on_radioWatermarkPicToggled(bool checked);
    void on_edtWatermarkTextEdited(const QString &text);
    void on_btnWatermarkTextFontClicked();
    void on_btnWatermarkTextColorClicked();
    void on_btnWatermarkPicSelClicked();
    void on_spinWatermarkLeftChanged(int nVal);
    void on_spinWatermarkTopChanged(int nVal);
    void on_spinWatermarkWidthChanged(int nVal);
    void on_spinWatermarkHeightChanged(int nVal);
    void on_spinWatermarkTransparentChanged(int nVal);
    void on_watermarkChanged();
    void on_watermarkReset();

    /// This editor has no 3D settings.
    void on3DSettingChanged() {}

protected:
    /// A preview that exists already stays as it was set up.
    bool InitFFPreview(bool playSection);
    void UpdatePlayPos(int pos, int duration);
    void UpdateTrimRange();
    void UpdateWatermarkUsability();
    // These two size the watermark to its content, and are always true. Follow them with on_watermarkChanged().
    bool GenTextMarkFile();
    bool PrepareImageMarkFile();
    void enableVideoEffect(bool enable);
    void retranslateUi();

    void changeEvent(QEvent *event) override;

protected slots:
    void on_showSourceClicked(bool bChecked);
    void on_showRenderClicked(bool bChecked);
    /// There is no pane for the sound.
    void on_showAudioClicked(bool /*bChecked*/) {}
    void on_aspectRatioChanged(int nIndex);

private:
    void createTabs();
    void connectPreview();
    PreviewSetup preparePanes();
    void loadTrim();
    void storeTrim();
    void showSourceKind();
    void showPreviewVolumeTip();
    bool watermarkFileDiffers() const;
    int duration() const;

    const std::unique_ptr<Ui::ZvVideoEditor> m_ui;
    const std::unique_ptr<EditState> m_state;
    const std::unique_ptr<PreviewTransport> m_transport;
    std::unique_ptr<EffectControls> m_effects;
    std::unique_ptr<TrimFields> m_trim;
    std::unique_ptr<CropControls> m_crop;
    std::unique_ptr<WatermarkControls> m_watermark;
    QPointer<ZvVideoModelItem> m_item;
    bool m_audioMode = false;
};
