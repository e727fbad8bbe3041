#include "editors/stereocontrols.h"

#include "editors/editstate.h"
#include "editors/zvvideoeditorex.h"
#include "preview/previewtransport.h"
#include "ui_zvvideoeditorex.h"

namespace {
// What the page offers while the settings say nothing else.
constexpr Mode3D offeredLayout = Mode3D::SideBySideHalf;
constexpr Mode3D offeredAnaglyph = Mode3D::RedCyanColor;
constexpr int offeredDepth = 5;
} // namespace

StereoControls::Settings StereoControls::Settings::of(const CIInput &input)
{
    return {input.video3D.mode, input.video3D.depth, input.video3D.switchLeftRight != 0};
}

void StereoControls::Settings::writeTo(CIInput &input) const
{
    input.video3D.mode = mode;
    input.video3D.depth = depth;
    input.video3D.switchLeftRight = switchLeftRight;
    input.editKinds = mode == Mode3D::Off ? input.editKinds & ~EditKind_3D : input.editKinds | EditKind_3D;
}

StereoControls::StereoControls(const Ui::ZvVideoEditorEx &form, EditState &state, PreviewTransport &transport)
    : SettingControls(state, transport), m_form(form)
{
    m_types.addButton(form.radio3DAnaglyph);
    m_types.addButton(form.radio3DSplitScreen);
    m_layouts.addButton(form.radio3DSide, int(Mode3D::SideBySide));
    m_layouts.addButton(form.radio3DSideHalf, int(Mode3D::SideBySideHalf));
    m_layouts.addButton(form.radioTopBottom, int(Mode3D::TopBottom));
    m_layouts.addButton(form.radioTopBottomHalf, int(Mode3D::TopBottomHalf));
    pair(form.slider3DDepth, form.spin3DDepth);
    retranslate();
    load3DSettings({});

    onUser(form.chk3DEnable, &QCheckBox::toggled, &StereoControls::on3DSettingChanged);
    onUser(&m_types, &QButtonGroup::idToggled, &StereoControls::on3DSettingChanged);
    onUser(&m_layouts, &QButtonGroup::idToggled, &StereoControls::on3DSettingChanged);
    onUser(form.cmb3DAnaglyph, &QComboBox::currentIndexChanged, &StereoControls::on3DSettingChanged);
    onUser(form.slider3DDepth, &QSlider::valueChanged, &StereoControls::on3DSettingChanged);
    onUser(form.chk3DSwitchLR, &QCheckBox::toggled, &StereoControls::on3DSettingChanged);
}

void StereoControls::retranslate()
{
    // The page's texts are its editor's.
    const QList<std::pair<Mode3D, QString>> anaglyphs{
        {Mode3D::RedCyanMono, ZvVideoEditorEx::tr("Red/cyan anaglyph, monochrome")},
        {Mode3D::RedCyanHalfColor, ZvVideoEditorEx::tr("Red/cyan anaglyph, half color")},
        {Mode3D::RedCyanColor, ZvVideoEditorEx::tr("Red/cyan anaglyph, full color")},
        {Mode3D::RedCyanDubois, ZvVideoEditorEx::tr("Red/cyan anaglyph, high quality Dubois")},
        {Mode3D::GreenMagentaMono, ZvVideoEditorEx::tr("Green/magenta anaglyph, monochrome")},
        {Mode3D::GreenMagentaHalfColor, ZvVideoEditorEx::tr("Green/magenta anaglyph, half color")},
        {Mode3D::GreenMagentaColor, ZvVideoEditorEx::tr("Green/magenta anaglyph, full color")},
        {Mode3D::AmberBlueMono, ZvVideoEditorEx::tr("Amber/blue anaglyph, monochrome")},
        {Mode3D::AmberBlueHalfColor, ZvVideoEditorEx::tr("Amber/blue anaglyph, half color")},
        {Mode3D::AmberBlueColor, ZvVideoEditorEx::tr("Amber/blue anaglyph, full color")},
    };
    QComboBox *list = m_form.cmb3DAnaglyph;
    setEntries(list, anaglyphs);
    for (int row = 0; row < list->count(); ++row)
        list->setItemData(row, list->itemText(row), Qt::ToolTipRole);
}

void StereoControls::load()
{
    load3DSettings(Settings::of(m_state.input));
}

void StereoControls::resetTo(const Settings &settings)
{
    load3DSettings(settings);
    on3DSettingChanged();
}

void StereoControls::load3DSettings(const Settings &settings)
{
    const auto guard = filling();
    const bool on = settings.mode > Mode3D::Off;
    QComboBox *anaglyphs = m_form.cmb3DAnaglyph;
    const int anaglyph = anaglyphs->findData(int(settings.mode));
    QAbstractButton *layout = m_layouts.button(int(settings.mode));

    m_form.chk3DEnable->setChecked(on);
    (anaglyph >= 0 ? m_form.radio3DAnaglyph : m_form.radio3DSplitScreen)->setChecked(true);
    anaglyphs->setCurrentIndex(anaglyph >= 0 ? anaglyph : anaglyphs->findData(int(offeredAnaglyph)));
    (layout ? layout : m_layouts.button(int(offeredLayout)))->setChecked(true);
    m_form.slider3DDepth->setValue(on ? settings.depth : offeredDepth);
    m_form.chk3DSwitchLR->setChecked(on && settings.switchLeftRight);
    enable3DControls();
}

StereoControls::Settings StereoControls::get3DSettings() const
{
    if (!m_form.chk3DEnable->isChecked())
        return {};
    const int mode =
        m_form.radio3DAnaglyph->isChecked() ? m_form.cmb3DAnaglyph->currentData().toInt() : m_layouts.checkedId();
    return {Mode3D(mode), m_form.slider3DDepth->value(), m_form.chk3DSwitchLR->isChecked()};
}

void StereoControls::enable3DControls()
{
    const bool on = m_form.chk3DEnable->isChecked();
    for (QAbstractButton *type : m_types.buttons())
        type->setEnabled(on);
    for (QAbstractButton *layout : m_layouts.buttons())
        layout->setEnabled(on && m_form.radio3DSplitScreen->isChecked());
    m_form.cmb3DAnaglyph->setEnabled(on && m_form.radio3DAnaglyph->isChecked());
    m_form.slider3DDepth->setEnabled(on);
    m_form.spin3DDepth->setEnabled(on);
    m_form.chk3DSwitchLR->setEnabled(on);
}

void StereoControls::on3DSettingChanged()
{
    enable3DControls();
    get3DSettings().writeTo(m_state.input);
    m_transport.set3D(m_state.input.video3D);

    const ScreenLayout3D layout(m_state.input.output3DMode());
    m_form.frmOutVideoViewer->update3DInput(layout.is3D, layout.topBottom, layout.half);
    emit changed();
}
