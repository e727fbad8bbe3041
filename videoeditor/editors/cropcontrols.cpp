/*
 * Carries the crop area, the zoom mode and the aspect rule between the form, the source pane and
 * the working copy. A change to the area goes to the pane first, and takeZone() then reads back
 * what the pane made of it, rewrites the fields and stores the result. Changes to the area or the
 * zoom mode end in onCropSettingChanged(), which updates the preview transport and emits
 * changed(). The aspect rule goes to the pane through onProcKeepAspectRatio() and is kept in the
 * crop part of the state.
 */
#include "editors/cropcontrols.h"

#include "editors/editpanes.h"
#include "editors/editstate.h"
#include "editors/keyfilter.h"
#include "preview/previewtransport.h"
#include "widgetry/wkvideooperationviewer.h"

#include <QCheckBox>
#include <QComboBox>

using AspectMode = ZvCropHelper::AspectMode;

CropControls::CropControls(const Widgets &widgets, const QMetaObject &editor, const QSize &minimum, EditState &state,
                           PreviewTransport &transport)
    : SettingControls(state, transport), m_widgets(widgets), m_editor(editor), m_minimum(minimum)
{
    // The lists are filled before any handler is connected, because a combo box reports a new
    // current index when it gets its first entry.
    retranslate();
    const ZoneFields &zone = widgets.zone;
    for (QSpinBox *size : {zone.width, zone.height}) {
        // The first digits of a size are a size too, and the aspect rule would correct them.
        size->setKeyboardTracking(false);
        // A typed number outside the range becomes the nearest limit instead of falling back to
        // the previous value.
        size->setCorrectionMode(QSpinBox::CorrectToNearestValue);
        keepReturnKey(size);
    }
    nudgeWithArrowKeys(widgets.pane, zone.left, zone.top);

    onUser(zone.left, &QSpinBox::valueChanged, &CropControls::onSpinCropLeftChanged);
    onUser(zone.top, &QSpinBox::valueChanged, &CropControls::onSpinCropTopChanged);
    onUser(zone.width, &QSpinBox::valueChanged, &CropControls::onSpinCropWidthChanged);
    onUser(zone.height, &QSpinBox::valueChanged, &CropControls::onSpinCropHeightChanged);
    onUser(widgets.pane, &WkVideoOperationViewer::focusRectChanged, &CropControls::onOrgVideoFocusRectChanged);
    onUser(widgets.zoomMode, &QComboBox::currentIndexChanged, &CropControls::onZoomModeCurrendIndexChanged);
    onUser(widgets.keepAspect, &QCheckBox::stateChanged, &CropControls::onKeepAspectRatioStateChanged);
    onUser(widgets.aspectMode, &QComboBox::currentIndexChanged, &CropControls::onAspectRatioModeCurrentIndexChanged);
}

// Each text is paired with its enum value. load() finds entries by that value and the handlers
// read it back from the item data, so neither depends on the order of the lists.
void CropControls::retranslate()
{
    const QList<std::pair<ZoomMode, QString>> zoomModes{
        {ZoomMode::Letterbox, editorText(m_editor, "Letterbox")},
        {ZoomMode::Medium, editorText(m_editor, "Medium")},
        {ZoomMode::PanAndScan, editorText(m_editor, "Pan & Scan")},
        {ZoomMode::Full, editorText(m_editor, "Full")},
    };
    const QList<std::pair<AspectMode, QString>> aspectModes{
        {AspectMode::Original, editorText(m_editor, "Original")},
        {AspectMode::CropArea, editorText(m_editor, "Crop area")},
        {AspectMode::Wide16x9, QStringLiteral("16:9")},
        {AspectMode::Standard4x3, QStringLiteral("4:3")},
    };
    setEntries(m_widgets.zoomMode, zoomModes);
    setEntries(m_widgets.aspectMode, aspectModes);
}

void CropControls::load()
{
    const auto guard = filling();
    m_widgets.keepAspect->setChecked(m_state.crop.keepAspectRatio);
    m_widgets.aspectMode->setEnabled(m_state.crop.keepAspectRatio);
    m_widgets.aspectMode->setCurrentIndex(m_widgets.aspectMode->findData(int(m_state.crop.aspectMode)));
    m_widgets.zoomMode->setCurrentIndex(m_widgets.zoomMode->findData(int(m_state.input.zoomMode)));

    const PictureFrame frame = m_state.sourceFrame();
    // Limits go in before the values, since a spin box clamps a value to the range it has at that
    // moment and the last source's range could cut the new area.
    m_widgets.zone.setLimits(frame.size, m_minimum);
    m_widgets.zone.show(m_state.cropRect());
    m_widgets.pane->setLogicVideo(frame.size, frame.aspectNum, frame.aspectDen, m_state.cropRect(), m_minimum);
    // Comes after the pane has its picture and area; true marks the stored area as the initial
    // one, to be kept as it is.
    onProcKeepAspectRatio(true);
}

void CropControls::onSpinCropLeftChanged(int nVal)
{
    m_widgets.pane->onFocusLeftChanged(nVal);
    takeZone();
}

void CropControls::onSpinCropTopChanged(int nVal)
{
    m_widgets.pane->onFocusTopChanged(nVal);
    takeZone();
}

// Raises the wish to the minimum before the pane sees it: with a minimum width of 32, a typed 10
// is passed on as 32. The field itself is put right by takeZone().
void CropControls::onSpinCropWidthChanged(int nVal)
{
    m_widgets.pane->onFocusWidthChanged(std::max(nVal, m_minimum.width()));
    takeZone();
}

void CropControls::onSpinCropHeightChanged(int nVal)
{
    m_widgets.pane->onFocusHeightChanged(std::max(nVal, m_minimum.height()));
    takeZone();
}

// The pane's own report takes the same route as a typed number, so both end in the same stored
// area.
void CropControls::onOrgVideoFocusRectChanged(const QRect &rcCrop)
{
    m_widgets.pane->onFocusRectChanged(rcCrop);
    takeZone();
}

// Call it after every request to the pane. The fields are rewritten even if the area stayed as it
// was, because a field may still show a number that the pane did not take.
void CropControls::takeZone()
{
    const QRect zone = m_widgets.pane->focusRect();
    {
        const auto guard = filling();
        m_widgets.zone.show(zone);
    }
    // Without a real change neither the preview nor the listeners of changed() are bothered.
    if (zone == m_state.cropRect())
        return;
    m_state.input.crop = {zone.x(), zone.y(), zone.width(), zone.height()};
    onCropSettingChanged();
}

void CropControls::onZoomModeCurrendIndexChanged(int nIndex)
{
    // A combo box reports -1 when it has no current entry, and there is no mode to read then.
    if (nIndex < 0)
        return;
    m_state.input.zoomMode = ZoomMode(m_widgets.zoomMode->itemData(nIndex).toInt());
    onCropSettingChanged();
}

void CropControls::onKeepAspectRatioStateChanged(int nState)
{
    const bool keep = nState == Qt::Checked;
    if (keep == m_state.crop.keepAspectRatio)
        return;
    // Stored before the call below, which reads the rule from the state.
    m_state.crop.keepAspectRatio = keep;
    m_widgets.aspectMode->setEnabled(keep);
    onProcKeepAspectRatio(false);
    emit changed();
}

void CropControls::onAspectRatioModeCurrentIndexChanged(int nIndex)
{
    const auto mode = AspectMode(m_widgets.aspectMode->itemData(nIndex).toInt());
    if (nIndex < 0 || mode == m_state.crop.aspectMode)
        return;
    m_state.crop.aspectMode = mode;
    onProcKeepAspectRatio(false);
    emit changed();
}

// The first two modes take the ratio from pixel counts, the others pass a fixed one. CropArea uses
// the area as it is at the time of the call: a crop of 640 by 480 gives 640:480. With the rule off
// the pane is still told, with keep false.
void CropControls::onProcKeepAspectRatio(bool bInit)
{
    const bool keep = m_state.crop.keepAspectRatio;
    const CIInput &input = m_state.input;
    switch (m_state.crop.aspectMode) {
    case AspectMode::Original:
        m_widgets.pane->setFocusZoneKeepAspectRatioByLogic(keep, input.mediaInfo.width, input.mediaInfo.height, bInit);
        break;
    case AspectMode::CropArea:
        m_widgets.pane->setFocusZoneKeepAspectRatioByLogic(keep, input.crop.width, input.crop.height, bInit);
        break;
    case AspectMode::Wide16x9:
        m_widgets.pane->setFocusZoneKeepAspectRatioByView(keep, 16, 9, bInit);
        break;
    case AspectMode::Standard4x3:
        m_widgets.pane->setFocusZoneKeepAspectRatioByView(keep, 4, 3, bInit);
        break;
    }
}

void CropControls::onCropSettingReset()
{
    CIInput &input = m_state.input;
    input.crop = {0, 0, input.mediaInfo.width, input.mediaInfo.height};
    input.zoomMode = ZoomMode::Letterbox;
    m_state.crop = {};
    // load() brings the form and the pane in line with the reset state, but does not itself call
    // the transport or emit changed(), so the call after it has to.
    load();
    onCropSettingChanged();
}

void CropControls::onCropSettingChanged()
{
    m_transport.setCrop(m_state.input.crop, m_state.input.zoomMode);
    emit changed();
}
