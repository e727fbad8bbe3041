#include "editors/settingcontrols.h"

#include <QSlider>
#include <QSpinBox>

void SettingControls::pair(QSlider *slider, QSpinBox *spinBox)
{
    connect(spinBox, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    connect(slider, &QSlider::valueChanged, spinBox, [spinBox](int value) {
        // Setting the value that is being typed would rewrite the text under the cursor.
        if (spinBox->value() != value)
            spinBox->setValue(value);
    });
}
