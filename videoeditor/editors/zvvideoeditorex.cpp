/*
 * Loads an item, or one child of it, into m_state, where the control groups change it, and then
 * compares, resets or saves it page by page. loadItem() and a change of child both run
 * loadEditData() and then updateControls(), which brings pages, labels, controls and panes into
 * line with the new state. The table m_pages ties each page to its edit kind, button and widget,
 * and whether a page's widget is enabled decides if it takes part in saving, comparing and
 * resetting.
 */
#include "editors/zvvideoeditorex.h"

#include "editors/buddylabels.h"
#include "editors/cropcontrols.h"
#include "editors/effectcontrols.h"
#include "editors/stereocontrols.h"
#include "editors/watermarkcontrols.h"
#include "framework/plaintooltip.h"
#include "framework/wkmessagebox.h"
#include "model/zvvideomodel.h"
#include "profile/zvprofileitem.h"
#include "ui_zvvideoeditorex.h"

namespace {

// The lower bound for both the crop zone and the watermark zone.
constexpr QSize smallestZone(16, 16);

} // namespace

// The order matters: the widgets must exist before anything else, the pages before one can be
// selected, and the control groups before updateControls() loads them. With nothing loaded yet,
// every page starts disabled.
ZvVideoEditorEx::ZvVideoEditorEx(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::ZvVideoEditorEx>())
{
    m_ui->setupUi(this);
    greyLabelsWithTheirControls(this);
    connectPreview();
    createPages();
    setCurrentPage(EditPage_3D);
    m_state.clear();
    updateControls();

    connect(m_ui->cmbChildItem, &QComboBox::currentIndexChanged, this, &ZvVideoEditorEx::onPreviewChildItemChanged);
    connect(m_ui->btnApplyToAll, &QPushButton::clicked, this, &ZvVideoEditorEx::onBtnApplyToAllClicked);
    connect(m_ui->btnRestoreDefaults, &QPushButton::clicked, this, &ZvVideoEditorEx::onBtnRestoreDefaultsClicked);
}

// Defined here, where the control groups and the form class are complete types, as the unique_ptr
// members need that to delete them.
ZvVideoEditorEx::~ZvVideoEditorEx() = default;

void ZvVideoEditorEx::createPages()
{
    const Ui::ZvVideoEditorEx &ui = *m_ui;
    // The order counts: updatePagesEnabled() falls back to the first enabled entry. Effect and
    // Audio are separate pages but share one edit kind.
    m_pages = {
        {EditPage_3D, EditKind_3D, ui.btn3D, ui.page3D},
        {EditPage_Crop, EditKind_Crop, ui.btnCrop, ui.pageCrop},
        {EditPage_Effect, EditKind_Effect, ui.btnEffect, ui.pageEffect},
        {EditPage_Watermark, EditKind_Watermark, ui.btnWatermark, ui.pageWatermark},
        {EditPage_Audio, EditKind_Effect, ui.btnAudio, ui.pageAudio},
    };
    // The lambda holds its own copy of the page, so it does not depend on where the list keeps its
    // entries.
    for (const Page &page : std::as_const(m_pages))
        connect(page.button, &QAbstractButton::clicked, this, [this, page] { showPageWidget(page); });

    const EffectControls::Widgets effectWidgets{
        .brightness = {ui.sliderBrightness, ui.spinBrightness},
        .contrast = {ui.sliderContrast, ui.spinContrast},
        .saturation = {ui.sliderSaturation, ui.spinSaturation},
        .hue = {ui.sliderHue, ui.spinHue},
        .deinterlacing = ui.chkDeinterlacing,
        .volume = {ui.outputVolume, ui.spinOutputVolume},
    };
    m_stereo = std::make_unique<StereoControls>(ui, m_state, m_transport);
    m_crop = std::make_unique<CropControls>(CropControls::Widgets(ui, ui.frmOrgVideoViewer), staticMetaObject,
                                            smallestZone, m_state, m_transport);
    m_effects = std::make_unique<EffectControls>(effectWidgets, m_state, m_transport);
    m_watermark = std::make_unique<WatermarkControls>(WatermarkControls::Widgets(ui, ui.frmOutVideoViewer),
                                                      WatermarkControls::Rules{smallestZone}, staticMetaObject, m_state,
                                                      m_transport);

    // Connected before the common signal below, so after a 3D change the output labels are already
    // up to date when editSettingChanged goes out.
    connect(m_stereo.get(), &SettingControls::changed, this, &ZvVideoEditorEx::updateOutputInfo);
    const SettingControls *const all[] = {m_stereo.get(), m_crop.get(), m_effects.get(), m_watermark.get()};
    for (const SettingControls *controls : all)
        connect(controls, &SettingControls::changed, this, &ZvVideoEditorEx::editSettingChanged);
}

// Gives null for a number without a page. The pointer leads into m_pages, so it holds only while
// that list is unchanged.
const ZvVideoEditorEx::Page *ZvVideoEditorEx::findPage(int number) const
{
    const auto page = std::ranges::find(m_pages, number, &Page::number);
    return page == m_pages.end() ? nullptr : &*page;
}

int ZvVideoEditorEx::currentPage() const
{
    const auto page = std::ranges::find(m_pages, m_ui->stackedWidget->currentWidget(), &Page::widget);
    return page == m_pages.end() ? EditPage_None : page->number;
}

void ZvVideoEditorEx::setCurrentPage(int page)
{
    if (const Page *found = findPage(page))
        showPageWidget(*found);
}

// isEnabledTo() leaves out the state of the editor itself and its parents. With isEnabled(), a
// disabled dialog would make every page look unusable, and saveToItem() would store no edit kinds.
bool ZvVideoEditorEx::isPageEnabled(int page) const
{
    const Page *found = findPage(page);
    return found && found->widget->isEnabledTo(this);
}

void ZvVideoEditorEx::showPageWidget(const Page &page)
{
    m_ui->stackedWidget->setCurrentWidget(page.widget);
    page.button->setChecked(true);
    m_ui->frmOrgVideoContainer->setVisible(page.number == EditPage_Crop || page.number == EditPage_Effect);
    // Shown just for the two pages that onBtnApplyToAllClicked() has a branch for.
    m_ui->btnApplyToAll->setVisible(page.number == EditPage_Effect || page.number == EditPage_Watermark);
    m_ui->btnApplyToAll->setEnabled(isPageEnabled(page.number));
    m_ui->btnRestoreDefaults->setEnabled(isPageEnabled(page.number));
}

void ZvVideoEditorEx::updatePagesEnabled()
{
    const auto suitsItem = [this](EditPage page) {
        const ZvVideoModel *model = m_item->model();
        if (page == EditPage_3D)
            return model->is3DEditCanPerformed(m_item);
        return page == EditPage_Audio ? model->isAudioEditCanPerformed(m_item) : model->isVideoEditCanPerformed(m_item);
    };
    for (const Page &page : std::as_const(m_pages)) {
        // m_loaded is tested first, because suitsItem() goes through m_item, which may be null
        // when nothing is loaded.
        const bool enabled = m_loaded && suitsItem(page.number);
        page.button->setEnabled(enabled);
        page.widget->setEnabled(enabled);
    }

    // The current page stays if it is still enabled, or if no page is. For an item that allows
    // audio editing only, an open 3D page gives way to Audio. setCurrentPage() runs even when the
    // page stays, since it also refreshes the two buttons that depend on the page's enabled state.
    const auto first = std::ranges::find_if(m_pages, [this](const Page &page) { return isPageEnabled(page.number); });
    const bool stays = isPageEnabled(currentPage()) || first == m_pages.end();
    setCurrentPage(stays ? currentPage() : first->number);
}

ZvVideoModelItem *ZvVideoEditorEx::currentItem() const
{
    return m_item;
}

// The pointer is checked as well as m_loaded, because m_item turns null by itself when the item is
// deleted while the flag remains set.
bool ZvVideoEditorEx::isItemEditable() const
{
    return m_loaded && m_item && m_item->model()->isItemValid(m_item);
}

bool ZvVideoEditorEx::loadItem(ZvVideoModelItem *item)
{
    // An item without a model is treated as no item, since later steps call the model without
    // checking it.
    m_item = item && item->model() ? item : nullptr;
    loadEditData(EditTarget::noChild);
    fillChildList();
    updateControls();
    return m_loaded;
}

void ZvVideoEditorEx::loadEditData(int childIndex)
{
    // The child index is taken from the target and not from the argument, so getEditTarget() may
    // answer a request for no child with a child of its choice. Without a target the state is
    // cleared.
    const std::optional<EditTarget> target = m_item ? getEditTarget(*m_item, childIndex) : std::nullopt;
    m_loaded = target.has_value();
    m_childIndex = target ? target->childIndex : EditTarget::noChild;
    if (target)
        m_state.load(*target->source, *target->output);
    else
        m_state.clear();
}

void ZvVideoEditorEx::fillChildList()
{
    QComboBox *list = m_ui->cmbChildItem;
    // Clearing and filling the list changes its current index, and the signal would make
    // onPreviewChildItemChanged() load another child midway.
    const QSignalBlocker blocker(list);
    list->clear();
    if (!isEditingChild())
        return;
    // The row of a merged item's outputs, which follows its sources, has nothing to show.
    for (int row = 0; row < m_item->itemCount() && m_item->item(row)->input(); ++row) {
        // Rows are added without gaps from the first child on, so a row in the list is also a
        // child index. Three sources followed by an output row give rows 0 to 2.
        const QString name = m_item->item(row)->name();
        list->addItem(name);
        list->setItemData(row, plainToolTip(name), Qt::ToolTipRole);
    }
    list->setCurrentIndex(m_childIndex);
}

void ZvVideoEditorEx::onPreviewChildItemChanged(int nIndex)
{
    if (!isEditingChild() || nIndex == m_childIndex)
        return;
    // The 3D settings carry over from child to child. They must be read before loadEditData()
    // replaces the state, and written back before updateControls() loads the 3D page from it.
    const StereoControls::Settings entered = m_stereo->get3DSettings();
    releasePreview();
    loadEditData(nIndex);
    entered.writeTo(m_state.input);
    updateControls();
}

// Also serves the case where nothing is loaded. The panes are set up last, because the resets
// would otherwise undo their preparation.
void ZvVideoEditorEx::updateControls()
{
    updatePagesEnabled();
    updateOriginalInfo();
    updateOutputInfo();
    m_ui->cmbChildItem->setVisible(isEditingChild());
    m_ui->btnPlay->setEnabled(m_loaded);
    setUpSeekingBar();

    // The pages of an item that cannot be edited show nothing of the item before it.
    m_ui->frmOrgVideoViewer->reset();
    m_ui->frmOutVideoViewer->reset();
    m_stereo->load();
    m_crop->load();
    m_effects->load();
    m_watermark->load();
    if (m_loaded)
        setUpPanes();
}

bool ZvVideoEditorEx::saveToItem()
{
    if (!isItemEditable())
        return false;
    // The edit kinds are collected in a copy, so the working state is not changed by saving.
    CIInput edited = m_state.input;
    edited.editKinds = 0;
    for (const Page &page : std::as_const(m_pages))
        edited.editKinds |= isPageEnabled(page.number) ? page.kind : 0;
    // Must come before the update, which is handed the watermark these fractions belong to.
    m_state.storeWatermarkFractions();
    return m_item->updateInputData(&edited, &m_state.crop, &m_state.watermark);
}

// Compares with what the item holds now, on enabled pages only. An item that is gone or not
// editable counts as unmodified.
bool ZvVideoEditorEx::isModified() const
{
    const std::optional<EditTarget> target = isItemEditable() ? getEditTarget(*m_item, m_childIndex) : std::nullopt;
    return target && std::ranges::any_of(m_pages, [&](const Page &page) {
               return isPageEnabled(page.number) && pageDiffers(page.number, *target->source);
           });
}

bool ZvVideoEditorEx::pageDiffers(EditPage page, const ZvVideoModelItem &source) const
{
    switch (page) {
    case EditPage_3D:
        return StereoControls::Settings::of(m_state.input) != StereoControls::Settings::of(*source.input());
    case EditPage_Crop:
        return m_state.cropDiffersFrom(source);
    case EditPage_Effect:
        return m_state.pictureEffectDiffersFrom(source);
    case EditPage_Watermark: {
        const ZvWatermarkHelper &own = m_state.watermark;
        const ZvWatermarkHelper &stored = *source.zvWatermarkHelper();
        const bool showsOther =
            own.textMode != stored.textMode
            || (own.textMode ? m_state.watermarkTextDiffersFrom(source) : own.picturePath != stored.picturePath);
        // A different placement always counts, but different content only if the stored watermark
        // is enabled. If the stored one is disabled and merely its text differs, that text does
        // not make the page modified.
        return m_state.watermarkPlacementDiffersFrom(source) || (stored.enabled && showsOther);
    }
    case EditPage_Audio:
        return m_state.input.effect.volume != source.input()->effect.volume;
    default:
        return false;
    }
}

void ZvVideoEditorEx::onAllSettingReset()
{
    for (const Page &page : std::as_const(m_pages))
        resetPage(page.number);
}

void ZvVideoEditorEx::onBtnRestoreDefaultsClicked()
{
    resetPage(currentPage());
}

void ZvVideoEditorEx::resetPage(int page)
{
    // A disabled page is mapped to EditPage_None, which has no case, so nothing is reset. This
    // lets onAllSettingReset() try every page.
    switch (isPageEnabled(page) ? page : EditPage_None) {
    case EditPage_3D:
        return on3DSettingReset();
    case EditPage_Crop:
        return m_crop->onCropSettingReset();
    case EditPage_Effect:
        return m_effects->onEffectSettingReset();
    case EditPage_Watermark:
        return m_watermark->onWatermarkSettingReset();
    case EditPage_Audio:
        return m_effects->onAudioSettingReset();
    }
}

void ZvVideoEditorEx::on3DSettingReset()
{
    // The 3D defaults come from the item's profile; if there is none, the settings stay as they
    // are.
    const ZvProfileItem *profile = isItemEditable() ? m_item->model()->profileByIndex(m_item->profileIndex()) : nullptr;
    if (profile)
        m_stereo->resetTo({profile->settings.mode3D, profile->settings.depth3D, profile->settings.switchLeftRight});
}

void ZvVideoEditorEx::onBtnApplyToAllClicked()
{
    const auto answer =
        WkMessageBox::question(this, tr("Edit"), tr("Are you sure you want to apply the settings to all items?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Whether the item is editable is asked after the message box, because events are still
    // handled while it is open and the item may disappear in that time.
    if (answer != QMessageBox::Yes || !isItemEditable())
        return;

    if (currentPage() == EditPage_Effect) {
        m_item->model()->applyEffect2All(&m_state.input, false);
    } else if (currentPage() == EditPage_Watermark) {
        m_state.storeWatermarkFractions();
        m_item->model()->applyWatermark2All(&m_state.input, &m_state.watermark);
    }
    emit editSettingChanged();
}

void ZvVideoEditorEx::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // retranslateUi() covers only the texts of the form, so the captions joined with values in
    // code have to be built again afterwards.
    m_ui->retranslateUi(this);
    m_stereo->retranslate();
    m_crop->retranslate();
    updateOriginalInfo();
    updateOutputInfo();
}
