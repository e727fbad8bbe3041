#pragma once

#include "editors/settingcontrols.h"

class QCheckBox;

/// The volume of a record for a percentage. It is rounded up, so that it shows as that percentage again.
int volumeOfPercent(int percent);
int percentOfVolume(int volume);

/// The colour sliders, the deinterlacing switch and the output volume.
class EffectControls : public SettingControls
{
    Q_OBJECT

public:
    struct Pair
    {
        QSlider *slider;
        QSpinBox *spinBox;
    };

    struct Widgets
    {
        Pair brightness;
        Pair contrast;
        Pair saturation;
        Pair hue;
        QCheckBox *deinterlacing;
        Pair volume;
    };

    EffectControls(const Widgets &widgets, EditState &state, PreviewTransport &transport);

    void load();
    void setPictureControlsEnabled(bool enabled);

    // These take the controls' values into the working copy.
    void onEffectSettingChanged();
    void onAudioSettingChanged();

    void onEffectSettingReset();
    void onAudioSettingReset();

private:
    std::array<Pair, 4> colorPairs() const;
    void commit();

    const Widgets m_widgets;
};
