#include "editors/watermarkcontrols.h"

#include "editors/editpanes.h"
#include "editors/editstate.h"
#include "editors/keyfilter.h"
#include "editors/watermarkrenderer.h"
#include "mediabridge/mediabridge.h"
#include "preview/previewtransport.h"
#include "widgetry/wkvideooperationviewer.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>

WatermarkControls::WatermarkControls(const Widgets &widgets, const Rules &rules, const QMetaObject &editor,
                                     EditState &state, PreviewTransport &transport)
    : SettingControls(state, transport), m_widgets(widgets), m_rules(rules), m_editor(editor)
{
    const ZoneFields &zone = widgets.zone;
    // A rectangle that leaves the frame is refused, so the first digits of a number must not count.
    for (QSpinBox *field : {zone.left, zone.top, zone.width, zone.height})
        field->setKeyboardTracking(false);
    widgets.pane->setMaskUnfocusZone(false);
    nudgeWithArrowKeys(widgets.pane, zone.left, zone.top);
    keepReturnKey(widgets.text);
    enableWatermarkControls();

    onUser(widgets.enable, &QCheckBox::stateChanged, &WatermarkControls::onChkWatermarkEnableStateChanged);
    onUser(widgets.textMode, &QAbstractButton::toggled, &WatermarkControls::onRadioWatermarkTextToggled);
    onUser(widgets.text, &QLineEdit::textEdited, &WatermarkControls::onEdtWatermarkTextEdited);
    onUser(widgets.font, &QAbstractButton::clicked, &WatermarkControls::onBtnWatermarkTextFontClicked);
    onUser(widgets.color, &QAbstractButton::clicked, &WatermarkControls::onBtnWatermarkTextColorClicked);
    onUser(widgets.browse, &QAbstractButton::clicked, &WatermarkControls::onBtnWatermarkPicSelClicked);
    onUser(zone.left, &QSpinBox::valueChanged, &WatermarkControls::onSpinWatermarkLeftChanged);
    onUser(zone.top, &QSpinBox::valueChanged, &WatermarkControls::onSpinWatermarkTopChanged);
    onUser(zone.width, &QSpinBox::valueChanged, &WatermarkControls::onSpinWatermarkWidthChanged);
    onUser(zone.height, &QSpinBox::valueChanged, &WatermarkControls::onSpinWatermarkHeightChanged);
    onUser(widgets.transparency, &QSpinBox::valueChanged, &WatermarkControls::onSpinWatermarkTransparentChanged);
    onUser(widgets.pane, &WkVideoOperationViewer::focusRectChanged, &WatermarkControls::onOutVideoFocusRectChanged);
}

void WatermarkControls::load()
{
    const auto guard = filling();
    const ZvWatermarkHelper &watermark = m_state.watermark;
    m_widgets.enable->setChecked(watermark.enabled);
    (watermark.textMode ? m_widgets.textMode : m_widgets.pictureMode)->setChecked(true);
    m_widgets.text->setText(watermark.text);
    m_widgets.picture->setText(watermark.picturePath);
    m_widgets.transparency->setValue(m_state.input.watermark.transparency);

    const PictureFrame frame = m_state.outputFrame();
    m_widgets.zone.setLimits(frame.size, {0, 0});
    m_widgets.zone.show(m_state.watermarkRect());
    m_widgets.pane->setLogicVideo(frame.size, frame.aspectNum, frame.aspectDen, m_state.watermarkRect(),
                                  m_rules.smallestDraggedZone);
    enableWatermarkControls();
}

void WatermarkControls::enableWatermarkControls()
{
    const Widgets &w = m_widgets;
    const bool enabled = m_state.watermark.enabled;
    const auto enable = [](std::initializer_list<QWidget *> widgets, bool on) {
        for (QWidget *widget : widgets)
            widget->setEnabled(on);
    };
    enable({w.textMode, w.pictureMode, w.zone.left, w.zone.top, w.zone.width, w.zone.height, w.transparency}, enabled);
    enable({w.text, w.font, w.color}, enabled && m_state.watermark.textMode);
    enable({w.picture, w.browse}, enabled && !m_state.watermark.textMode);
    w.pane->setShowFocusZone(enabled && m_state.hasVideo());
}

void WatermarkControls::onChkWatermarkEnableStateChanged(int state)
{
    m_state.watermark.enabled = state == Qt::Checked;
    // The output may have shrunk while the watermark was off; the pane has kept the zone inside it.
    setRect(m_widgets.pane->focusRect());
    enableWatermarkControls();
    onWatermarkSettingChanged();
}

void WatermarkControls::onRadioWatermarkTextToggled(bool textMode)
{
    m_state.watermark.textMode = textMode;
    enableWatermarkControls();
    if (textMode)
        renderAndFitText();
    else
        fitPicture();
    onWatermarkSettingChanged();
}

void WatermarkControls::onEdtWatermarkTextEdited(const QString &text)
{
    if (text == m_state.watermark.text)
        return;
    m_state.watermark.text = text;
    renderAndFitText();
    onWatermarkSettingChanged();
}

void WatermarkControls::onBtnWatermarkTextFontClicked()
{
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, m_state.watermark.font, m_widgets.font->window());
    if (!accepted || (font == m_state.watermark.font && !m_rules.refitsSameChoice))
        return;
    m_state.watermark.font = font;
    renderAndFitText();
    onWatermarkSettingChanged();
}

void WatermarkControls::onBtnWatermarkTextColorClicked()
{
    const QColor color = QColorDialog::getColor(m_state.watermark.color, m_widgets.color->window());
    if (!color.isValid() || color.rgb() == m_state.watermark.color.rgb())
        return;
    m_state.watermark.color = QColor(color.rgb());
    renderWatermarkTextImage(m_state.watermark);
    onWatermarkSettingChanged();
}

QString WatermarkControls::pictureFilter() const
{
    const std::pair<QString, const char *> kinds[] = {
        {editorText(m_editor, "All Supported Images"), "*.jpg *.jpeg *.jp2 *.j2k *.png *.bmp *.gif *.tif *.tga"},
        {editorText(m_editor, "JPEG Images"), "*.jpg *.jpeg *.jp2 *.j2k"},
        {editorText(m_editor, "PNG Images"), "*.png"},
        {editorText(m_editor, "BMP Images"), "*.bmp"},
        {editorText(m_editor, "GIF Images"), "*.gif"},
        {editorText(m_editor, "TIF Images"), "*.tif"},
        {editorText(m_editor, "TGA Images"), "*.tga"},
    };
    QStringList filters;
    for (const auto &[name, patterns] : kinds)
        filters.append(QStringLiteral("%1 (%2)").arg(name, QLatin1String(patterns)));
    return filters.join(u";;");
}

void WatermarkControls::onBtnWatermarkPicSelClicked()
{
    const QString path =
        QFileDialog::getOpenFileName(m_widgets.browse->window(), editorText(m_editor, "Select Picture"),
                                     m_state.watermark.picturePath, pictureFilter());
    if (path.isEmpty() || (path == m_state.watermark.picturePath && !m_rules.refitsSameChoice))
        return;
    m_state.watermark.picturePath = path;
    m_widgets.picture->setText(path);
    fitPicture();
    onWatermarkSettingChanged();
}

void WatermarkControls::renderAndFitText()
{
    const PictureFrame frame = m_state.outputFrame();
    const bool corrects = m_rules.correctsSourceAspect || !m_state.output.keepsSourceSize();
    const QPoint position = m_state.watermarkRect().topLeft();
    const QSize rendered = renderWatermarkTextImage(m_state.watermark);
    setRect({position, fitWatermarkTextSize(rendered, corrects ? frame.pixelAspect() : 1, position, frame.size)});
}

void WatermarkControls::fitPicture()
{
    const QPoint position = m_state.watermarkRect().topLeft();
    const QString &path = m_state.watermark.picturePath;
    const QSize picture = path.isEmpty() ? QSize(0, 0) : MediaBridge::readPicture(path).size();
    setRect({position, fitWatermarkPictureSize(picture, position, m_state.outputFrame().size)});
}

void WatermarkControls::onSpinWatermarkLeftChanged(int nVal)
{
    const AVWaterMark &mark = m_state.input.watermark;
    onOutVideoFocusRectChanged({nVal, mark.y, mark.width, mark.height});
}

void WatermarkControls::onSpinWatermarkTopChanged(int nVal)
{
    const AVWaterMark &mark = m_state.input.watermark;
    onOutVideoFocusRectChanged({mark.x, nVal, mark.width, mark.height});
}

void WatermarkControls::onSpinWatermarkWidthChanged(int nVal)
{
    const AVWaterMark &mark = m_state.input.watermark;
    onOutVideoFocusRectChanged({mark.x, mark.y, nVal, mark.height});
}

void WatermarkControls::onSpinWatermarkHeightChanged(int nVal)
{
    const AVWaterMark &mark = m_state.input.watermark;
    onOutVideoFocusRectChanged({mark.x, mark.y, mark.width, nVal});
}

void WatermarkControls::onSpinWatermarkTransparentChanged(int nVal)
{
    m_state.input.watermark.transparency = nVal;
    onWatermarkSettingChanged();
}

void WatermarkControls::onOutVideoFocusRectChanged(const QRect &rcWater)
{
    const QSize frame = m_state.outputFrame().size;
    const bool fits = std::min({rcWater.x(), rcWater.y(), rcWater.width(), rcWater.height()}) >= 0
                      && rcWater.x() + rcWater.width() <= frame.width()
                      && rcWater.y() + rcWater.height() <= frame.height();
    setRect(fits ? rcWater : m_state.watermarkRect());
    if (fits)
        onWatermarkSettingChanged();
}

void WatermarkControls::setRect(const QRect &rect)
{
    AVWaterMark &mark = m_state.input.watermark;
    rect.getRect(&mark.x, &mark.y, &mark.width, &mark.height);
    const auto guard = filling();
    m_widgets.zone.show(rect);
    m_widgets.pane->onFocusRectChanged(rect);
}

void WatermarkControls::onWatermarkSettingChanged()
{
    m_state.watermark.activate(m_state.input.watermark);
    m_transport.setWatermark(m_state.input.watermark);
    emit changed();
}

void WatermarkControls::onWatermarkSettingReset()
{
    m_state.watermark.takeLook(ZvWatermarkHelper());
    m_state.input.watermark = {nullptr, 0, 0, 0, 0, defaultTransparency};
    load();
    onWatermarkSettingChanged();
}
