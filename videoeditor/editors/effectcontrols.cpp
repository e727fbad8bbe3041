/*
 * Ties the color, deinterlacing and volume controls to the effect record of the working copy. User
 * changes are read from the sliders into the record, and commit() then passes the whole record to
 * the preview transport and emits changed(). load() goes the other way, from record to controls,
 * and the resets change the record before calling both.
 */
#include "editors/effectcontrols.h"

#include "editors/editstate.h"
#include "preview/previewtransport.h"

#include <QCheckBox>
#include <QSlider>
#include <QSpinBox>

namespace {
constexpr int fullPercent = 100;
}

// Rounds up where percentOfVolume() rounds down, so that a percentage survives the trip through a
// volume if fullVolume is at least 100. Were it 256, 33 percent would become 85 and come back as
// 33; rounded down it would be 84 and come back as 32.
int volumeOfPercent(int percent)
{
    return (percent * fullVolume + fullPercent - 1) / fullPercent;
}

int percentOfVolume(int volume)
{
    return volume * fullPercent / fullVolume;
}

EffectControls::EffectControls(const Widgets &widgets, EditState &state, PreviewTransport &transport)
    : SettingControls(state, transport), m_widgets(widgets)
{
    for (const Pair &color : colorPairs()) {
        // Only the slider of each pair is connected to a handler and read, so a number typed in
        // the spin box counts through its slider.
        pair(color.slider, color.spinBox);
        onUser(color.slider, &QSlider::valueChanged, &EffectControls::onEffectSettingChanged);
    }
    onUser(widgets.deinterlacing, &QCheckBox::toggled, &EffectControls::onEffectSettingChanged);
    pair(widgets.volume.slider, widgets.volume.spinBox);
    onUser(widgets.volume.slider, &QSlider::valueChanged, &EffectControls::onAudioSettingChanged);
}

std::array<EffectControls::Pair, 4> EffectControls::colorPairs() const
{
    return {m_widgets.brightness, m_widgets.contrast, m_widgets.saturation, m_widgets.hue};
}

void EffectControls::load()
{
    const auto guard = filling();
    const CIEffect &effect = m_state.input.effect;
    m_widgets.brightness.slider->setValue(int(effect.brightness));
    m_widgets.contrast.slider->setValue(int(effect.contrast));
    m_widgets.saturation.slider->setValue(int(effect.saturation));
    m_widgets.hue.slider->setValue(int(effect.hue));
    m_widgets.deinterlacing->setChecked(effect.deinterlace);
    m_widgets.volume.slider->setValue(percentOfVolume(effect.volume));
}

// Leaves the volume pair alone, so sound stays adjustable when the picture controls are off.
void EffectControls::setPictureControlsEnabled(bool enabled)
{
    for (const Pair &color : colorPairs()) {
        color.slider->setEnabled(enabled);
        color.spinBox->setEnabled(enabled);
    }
    m_widgets.deinterlacing->setEnabled(enabled);
}

// One handler serves all the picture controls and rereads every one of them, whichever changed.
// The volume has its own handler.
void EffectControls::onEffectSettingChanged()
{
    CIEffect &effect = m_state.input.effect;
    effect.brightness = m_widgets.brightness.slider->value();
    effect.contrast = m_widgets.contrast.slider->value();
    effect.saturation = m_widgets.saturation.slider->value();
    effect.hue = m_widgets.hue.slider->value();
    effect.deinterlace = m_widgets.deinterlacing->isChecked();
    commit();
}

void EffectControls::onAudioSettingChanged()
{
    m_state.input.effect.volume = volumeOfPercent(m_widgets.volume.slider->value());
    commit();
}

void EffectControls::onEffectSettingReset()
{
    CIEffect &effect = m_state.input.effect;
    // Keeps the volume, which has its own reset, and sets deinterlacing by whether the source is
    // interlaced.
    effect = {0, 0, 0, 0, effect.volume, m_state.input.mediaInfo.interlaced != 0};
    load();
    commit();
}

void EffectControls::onAudioSettingReset()
{
    m_state.input.effect.volume = fullVolume;
    load();
    commit();
}

void EffectControls::commit()
{
    m_transport.setEffect(m_state.input.effect);
    emit changed();
}
