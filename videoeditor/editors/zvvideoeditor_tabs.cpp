/*
 * Routes the slots of the effect, trim, crop and watermark settings to the helper objects that
 * carry them out, or sets the matching widget directly. The trim exists twice: m_trim holds the
 * range being entered and m_state->input the stored one. loadTrim() copies from the state to the
 * fields and storeTrim() copies back, while UpdateTrimRange() only redraws from m_trim.
 */
#include "editors/zvvideoeditor.h"

#include "editors/cropcontrols.h"
#include "editors/editstate.h"
#include "editors/effectcontrols.h"
#include "editors/trimfields.h"
#include "editors/watermarkcontrols.h"
#include "framework/clockformat.h"
#include "preview/previewtransport.h"
#include "ui_zvvideoeditor.h"

// Effect

void ZvVideoEditor::on_effectChanged()
{
    showPreviewVolumeTip();
    m_effects->onEffectSettingChanged();
    m_effects->onAudioSettingChanged();
}

void ZvVideoEditor::showPreviewVolumeTip()
{
    // Only %1 is a placeholder; the last percent sign stays as text, so a value of 80 gives "80%".
    m_ui->previewVolume->setToolTip(QStringLiteral("%1%").arg(m_ui->previewVolume->value()));
}

void ZvVideoEditor::on_effectReset()
{
    // The box is cleared first, so it is already off when the two resets run.
    m_ui->chkApplyToAll->setChecked(false);
    m_effects->onEffectSettingReset();
    m_effects->onAudioSettingReset();
}

// Like the other slots that set a slider, this relies on Qt to clamp the value to the slider's
// range and to emit no change signal for an equal value, which keeps linked controls from calling
// each other endlessly.
void ZvVideoEditor::on_hueChanged(int nVal)
{
    m_ui->sliderHue->setValue(nVal);
}

void ZvVideoEditor::on_contrastChanged(int nVal)
{
    m_ui->sliderContrast->setValue(nVal);
}

void ZvVideoEditor::on_brightnessChanged(int nVal)
{
    m_ui->sliderBrightness->setValue(nVal);
}

void ZvVideoEditor::on_saturationChanged(int nVal)
{
    m_ui->sliderSaturation->setValue(nVal);
}

void ZvVideoEditor::on_volumeChanged(int nVal)
{
    m_ui->outputVolume->setValue(nVal);
}

void ZvVideoEditor::enableVideoEffect(bool enable)
{
    m_effects->setPictureControlsEnabled(enable);
}

// Trim

void ZvVideoEditor::loadTrim()
{
    // The limits are set before the range, so that the new range is not measured against the
    // limits of the item loaded earlier.
    m_ui->trimSeekingBar->setRange(0, duration());
    m_trim->setLimits(duration(), TrimRange::minimumLength);
    m_trim->setRange(TrimRange::of(m_state->input));
    UpdateTrimRange();
}

void ZvVideoEditor::storeTrim()
{
    CIInput &input = m_state->input;
    input.trimStart = m_trim->range().start;
    // trimStart must be stored first, since the length is counted from it. The end comes from
    // exactEnd(), which is given the media's duration, instead of from the range's own end. A
    // start of 2000 and an exact end of 8000 store a length of 6000.
    input.trimLength = m_trim->range().exactEnd(input.mediaInfo.duration) - input.trimStart;
    UpdateTrimRange();
}

// Reads m_trim alone, so it can run while the entered range has not been stored yet.
void ZvVideoEditor::UpdateTrimRange()
{
    const auto [start, end] = m_trim->range();
    m_ui->labelTrimStart->setText(clockText(start));
    m_ui->labelTrimEnd->setText(clockText(end));
    m_ui->trimSeekingBar->setTrimStartEnd(start, end, TrimRange::minimumLength);
}

// A value equal to the present start is dropped. This ends the echo when the seeking bar reports a
// start that was just set on it, which would otherwise enter it again and move the preview.
void ZvVideoEditor::onTrimStartChanged(int value)
{
    if (value == m_trim->range().start)
        return;
    m_trim->enterStart(value);
    m_transport->seek(value);
}

void ZvVideoEditor::onTrimEndChanged(int value)
{
    if (value == m_trim->range().end)
        return;
    m_trim->enterEnd(value);
    m_transport->seek(value);
}

// The position is taken only while a preview is active; when idle, the start stays as it was.
void ZvVideoEditor::on_trimStart()
{
    if (!m_transport->isIdle())
        m_trim->enterStart(m_transport->position());
}

void ZvVideoEditor::on_trimEnd()
{
    if (!m_transport->isIdle())
        m_trim->enterEnd(m_transport->position());
}

void ZvVideoEditor::on_trimStartChanged(QTime tmNew)
{
    m_trim->onTimeTrimStartChanged(tmNew);
}

void ZvVideoEditor::on_trimEndChanged(QTime tmNew)
{
    m_trim->onTimeTrimEndChanged(tmNew);
}

void ZvVideoEditor::on_trimLengthChanged(QTime tmNew)
{
    m_trim->onTimeTrimDurationChanged(tmNew);
}

// Refreshes the labels and the seeking bar; writing to m_state->input is left to storeTrim().
void ZvVideoEditor::on_trimChanged()
{
    UpdateTrimRange();
}

void ZvVideoEditor::on_trimReset()
{
    // The full range goes through storeTrim(), so the fields, the state and the display all change
    // together.
    m_trim->setRange({0, duration()});
    storeTrim();
}

// Crop

void ZvVideoEditor::on_cropLeftChanged(int nVal)
{
    m_crop->onSpinCropLeftChanged(nVal);
}

void ZvVideoEditor::on_cropTopChanged(int nVal)
{
    m_crop->onSpinCropTopChanged(nVal);
}

void ZvVideoEditor::on_cropWidthChanged(int nVal)
{
    m_crop->onSpinCropWidthChanged(nVal);
}

void ZvVideoEditor::on_cropHeightChanged(int nVal)
{
    m_crop->onSpinCropHeightChanged(nVal);
}

void ZvVideoEditor::on_cropChanged()
{
    // No value arrives with this call, so the zoom mode is read from the combo box and applied
    // again.
    m_crop->onZoomModeCurrendIndexChanged(m_ui->cmbZoomMode->currentIndex());
}

void ZvVideoEditor::on_cropReset()
{
    m_crop->onCropSettingReset();
}

// Only Qt::Checked sets the box; a partly checked state counts as unchecked.
void ZvVideoEditor::onKeepAspectRatioStateChanged(int nState)
{
    m_ui->chkKeepAspectRatio->setChecked(nState == Qt::Checked);
}

void ZvVideoEditor::onAspectRatioModeCurrentIndexChanged(int nIndex)
{
    m_ui->cmbAspectRatioMode->setCurrentIndex(nIndex);
}

void ZvVideoEditor::onProcKeepAspectRatio(bool bInit)
{
    m_crop->onProcKeepAspectRatio(bInit);
}

void ZvVideoEditor::onOrgVideoFocusRectChanged(const QRect &rcCrop)
{
    m_crop->onOrgVideoFocusRectChanged(rcCrop);
}

// Watermark

void ZvVideoEditor::onOutVideoFocusRectChanged(const QRect &rcWater)
{
    m_watermark->onOutVideoFocusRectChanged(rcWater);
}

void ZvVideoEditor::on_chkWatermarkEnableStateChanged(int state)
{
    m_ui->chkWatermarkEnable->setChecked(state == Qt::Checked);
}

// A false value checks the picture button instead of unchecking the text button, because Qt
// ignores a request to uncheck the checked button of an exclusive group.
void ZvVideoEditor::on_radioWatermarkTextToggled(bool checked)
{
    (checked ? m_ui->radioWatermarkText : m_ui->radioWatermarkPic)->setChecked(true);
}

// The inverse of the text slot: true selects the picture, false the text.
void ZvVideoEditor::on_radioWatermarkPicToggled(bool checked)
{
    on_radioWatermarkTextToggled(!checked);
}

void ZvVideoEditor::on_edtWatermarkTextEdited(const QString &text)
{
    m_ui->edtWatermarkText->setText(text);
    // The text is read back from the field, so the watermark gets what the field really holds,
    // even if it did not take the text as given.
    m_watermark->onEdtWatermarkTextEdited(m_ui->edtWatermarkText->text());
}

void ZvVideoEditor::on_btnWatermarkTextFontClicked()
{
    m_watermark->onBtnWatermarkTextFontClicked();
}

void ZvVideoEditor::on_btnWatermarkTextColorClicked()
{
    m_watermark->onBtnWatermarkTextColorClicked();
}

void ZvVideoEditor::on_btnWatermarkPicSelClicked()
{
    m_watermark->onBtnWatermarkPicSelClicked();
}

void ZvVideoEditor::on_spinWatermarkLeftChanged(int nVal)
{
    m_ui->spinWatermarkLeft->setValue(nVal);
}

void ZvVideoEditor::on_spinWatermarkTopChanged(int nVal)
{
    m_ui->spinWatermarkTop->setValue(nVal);
}

void ZvVideoEditor::on_spinWatermarkWidthChanged(int nVal)
{
    m_ui->spinWatermarkWidth->setValue(nVal);
}

void ZvVideoEditor::on_spinWatermarkHeightChanged(int nVal)
{
    m_ui->spinWatermarkHeight->setValue(nVal);
}

void ZvVideoEditor::on_spinWatermarkTransparentChanged(int nVal)
{
    m_ui->spinWatermarkTransparent->setValue(nVal);
}

void ZvVideoEditor::on_watermarkChanged()
{
    m_watermark->onWatermarkSettingChanged();
}

void ZvVideoEditor::on_watermarkReset()
{
    m_watermark->onWatermarkSettingReset();
}

void ZvVideoEditor::UpdateWatermarkUsability()
{
    m_watermark->enableWatermarkControls();
}

// The result is true whatever renderAndFitText() does, so it tells a caller nothing about the
// rendering.
bool ZvVideoEditor::GenTextMarkFile()
{
    m_watermark->renderAndFitText();
    return true;
}

// As with the text mark, the result is fixed and does not reflect fitPicture().
bool ZvVideoEditor::PrepareImageMarkFile()
{
    m_watermark->fitPicture();
    return true;
}
