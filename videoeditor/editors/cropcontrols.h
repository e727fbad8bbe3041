#pragma once

#include "editors/settingcontrols.h"
#include "editors/zonefields.h"

class QCheckBox;
class QComboBox;
class WkVideoOperationViewer;

/// The crop area and the zoom mode. The source pane has the last word on the area: every wish goes
/// to its zone, and the fields and the working copy take what the zone has become.
class CropControls : public SettingControls
{
    Q_OBJECT

public:
    struct Widgets
    {
        /// Both editors' forms give these controls the same names.
        template<typename Form>
        Widgets(const Form &form, WkVideoOperationViewer *sourcePane)
            : pane(sourcePane), zone{form.spinCropLeft, form.spinCropTop, form.spinCropWidth, form.spinCropHeight},
              keepAspect(form.chkKeepAspectRatio), aspectMode(form.cmbAspectRatioMode), zoomMode(form.cmbZoomMode)
        {}

        WkVideoOperationViewer *pane;
        ZoneFields zone;
        QCheckBox *keepAspect;
        QComboBox *aspectMode;
        QComboBox *zoomMode;
    };

    /// The lists speak in the editor's translation context.
    CropControls(const Widgets &widgets, const QMetaObject &editor, const QSize &minimum, EditState &state,
                 PreviewTransport &transport);

    void load();
    /// Words the lists anew; the choices stay.
    void retranslate();

    void onSpinCropLeftChanged(int nVal);
    void onSpinCropTopChanged(int nVal);
    void onSpinCropWidthChanged(int nVal);
    void onSpinCropHeightChanged(int nVal);
    void onOrgVideoFocusRectChanged(const QRect &rcCrop);
    void onZoomModeCurrendIndexChanged(int nIndex);
    /// Hands the aspect rule to the pane, which reshapes the area unless it is the initial one.
    void onProcKeepAspectRatio(bool bInit);
    void onCropSettingReset();

private:
    void onKeepAspectRatioStateChanged(int nState);
    void onAspectRatioModeCurrentIndexChanged(int nIndex);
    void takeZone();
    void onCropSettingChanged();

    const Widgets m_widgets;
    const QMetaObject &m_editor;
    const QSize m_minimum;
};
