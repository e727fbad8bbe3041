#pragma once

#include "editors/settingcontrols.h"
#include "editors/zonefields.h"

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class WkVideoOperationViewer;

/// The watermark: its text or picture, and its rectangle, which is also the output pane's zone.
class WatermarkControls : public SettingControls
{
    Q_OBJECT

public:
    struct Widgets
    {
        /// Both editors' forms give these controls the same names.
        template<typename Form>
        Widgets(const Form &form, WkVideoOperationViewer *outputPane)
            : pane(outputPane), enable(form.chkWatermarkEnable), textMode(form.radioWatermarkText),
              text(form.edtWatermarkText), font(form.btnWatermarkTextFont), color(form.btnWatermarkTextColor),
              pictureMode(form.radioWatermarkPic), picture(form.edtWatermarkPic),
              browse(form.btnWatermarkPicSel), zone{form.spinWatermarkLeft, form.spinWatermarkTop,
                                                    form.spinWatermarkWidth, form.spinWatermarkHeight},
              transparency(form.spinWatermarkTransparent)
        {}

        WkVideoOperationViewer *pane;
        QCheckBox *enable;
        QAbstractButton *textMode;
        QLineEdit *text;
        QAbstractButton *font;
        QAbstractButton *color;
        QAbstractButton *pictureMode;
        QLineEdit *picture;
        QAbstractButton *browse;
        ZoneFields zone;
        QSpinBox *transparency;
    };

    /// Where the editors differ.
    struct Rules
    {
        QSize smallestDraggedZone;
        /// Confirming the font or the picture that is in use fits the size anew.
        bool refitsSameChoice = false;
        /// Text is corrected for the source's pixel aspect where the source lends the frame.
        bool correctsSourceAspect = true;
    };

    /// The picture dialog speaks in the editor's translation context.
    WatermarkControls(const Widgets &widgets, const Rules &rules, const QMetaObject &editor, EditState &state,
                      PreviewTransport &transport);

    void load();
    void enableWatermarkControls();
    // These give the rectangle the size of what it shows. Follow them with onWatermarkSettingChanged().
    void renderAndFitText();
    void fitPicture();

    void onEdtWatermarkTextEdited(const QString &text);
    void onBtnWatermarkTextFontClicked();
    void onBtnWatermarkTextColorClicked();
    void onBtnWatermarkPicSelClicked();
    /// A rectangle that reaches out of the frame is refused.
    void onOutVideoFocusRectChanged(const QRect &rcWater);
    void onWatermarkSettingChanged();
    void onWatermarkSettingReset();

private:
    QString pictureFilter() const;
    void onChkWatermarkEnableStateChanged(int state);
    void onRadioWatermarkTextToggled(bool textMode);
    void onSpinWatermarkLeftChanged(int nVal);
    void onSpinWatermarkTopChanged(int nVal);
    void onSpinWatermarkWidthChanged(int nVal);
    void onSpinWatermarkHeightChanged(int nVal);
    void onSpinWatermarkTransparentChanged(int nVal);
    void setRect(const QRect &rect);

    const Widgets m_widgets;
    const Rules m_rules;
    const QMetaObject &m_editor;
};
