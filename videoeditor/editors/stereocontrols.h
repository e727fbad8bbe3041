#pragma once

#include "editors/settingcontrols.h"
#include "mediabridge/ciinput.h"

#include <QButtonGroup>

namespace Ui {
class ZvVideoEditorEx;
}

/// The 3D page of ZvVideoEditorEx.
class StereoControls : public SettingControls
{
    Q_OBJECT

public:
    struct Settings
    {
        Mode3D mode = Mode3D::Off;
        int depth = 0;
        bool switchLeftRight = false;

        static Settings of(const CIInput &input);
        /// Also switches the record's 3D bit.
        void writeTo(CIInput &input) const;

        friend bool operator==(const Settings &, const Settings &) = default;
    };

    StereoControls(const Ui::ZvVideoEditorEx &form, EditState &state, PreviewTransport &transport);

    void load();
    void retranslate();

    Settings get3DSettings() const;
    void resetTo(const Settings &settings);

private:
    void load3DSettings(const Settings &settings);
    void enable3DControls();
    void on3DSettingChanged();

    const Ui::ZvVideoEditorEx &m_form;
    QButtonGroup m_types;
    QButtonGroup m_layouts; ///< A button's id is its mode.
};
