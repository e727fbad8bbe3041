/*
 * Edits effect, trim, crop and watermark of one item on a working copy, with a preview beside the
 * controls. Init() fills m_state from the item, and the effect, crop and watermark controls work
 * on that same state and on the shared m_transport. Trim goes through TrimFields, whose changes
 * storeTrim() receives. isParamsChanged() compares the copy with the item, and GetEditParams()
 * writes it back, so Init() has to succeed before either has something to work on.
 */
#include "editors/zvvideoeditor.h"

#include "editors/buddylabels.h"
#include "editors/cropcontrols.h"
#include "editors/editstate.h"
#include "editors/effectcontrols.h"
#include "editors/trimfields.h"
#include "editors/watermarkcontrols.h"
#include "framework/wkresourcemgr.h"
#include "model/zvvideomodel.h"
#include "preview/previeweditem.h"
#include "preview/previewtransport.h"
#include "ui_zvvideoeditor.h"

namespace {

// One limit for both the crop zone and the dragged watermark zone.
constexpr QSize smallestZone(32, 24);

// An item that EditState cannot hold comes back as null, so callers have a single pointer to test.
ZvVideoModelItem *editableItem(const QModelIndex &index)
{
    ZvVideoModelItem *item = itemOfIndex(index);
    return EditState::canHold(item) ? item : nullptr;
}

} // namespace

ZvVideoEditor::ZvVideoEditor(QWidget *parent)
    : QFrame(parent), m_ui(std::make_unique<Ui::ZvVideoEditor>()), m_state(std::make_unique<EditState>()),
      m_transport(std::make_unique<PreviewTransport>(this))
{
    m_ui->setupUi(this);
    greyLabelsWithTheirControls(this);
    m_ui->frmVideoEditorHeader->hide();
    m_ui->cmbAspectRatio->addItem(QStringLiteral("4:3"), WkVideoViewer::AspectRatio_4_3);
    m_ui->cmbAspectRatio->addItem(QStringLiteral("16:9"), WkVideoViewer::AspectRatio_16_9);
    connectPreview();
    createTabs();
    showPreviewVolumeTip();
}

// Members are destroyed in reverse order of declaration, so the controls go before the m_state and
// m_transport they were built on. Keep them declared after those two.
ZvVideoEditor::~ZvVideoEditor() = default;

void ZvVideoEditor::createTabs()
{
    const Ui::ZvVideoEditor &ui = *m_ui;
    const EffectControls::Widgets effectWidgets{
        .brightness = {ui.sliderBrightness, ui.spxBrightness},
        .contrast = {ui.sliderContrast, ui.spxContrast},
        .saturation = {ui.sliderSaturation, ui.spxSaturation},
        .hue = {ui.sliderHue, ui.spxHue},
        .deinterlacing = ui.chkDeinterlacing,
        .volume = {ui.outputVolume, ui.spxOutputVolume},
    };
    const WatermarkControls::Rules watermarkRules{
        .smallestDraggedZone = smallestZone,
        .refitsSameChoice = true,
        .correctsSourceAspect = false,
    };
    m_effects = std::make_unique<EffectControls>(effectWidgets, *m_state, *m_transport);
    m_trim = std::make_unique<TrimFields>(ui.tmTrimStart, ui.tmTrimEnd, ui.tmTrimLength);
    m_crop = std::make_unique<CropControls>(CropControls::Widgets(ui, ui.wdgOrgVideo), staticMetaObject, smallestZone,
                                            *m_state, *m_transport);
    m_watermark = std::make_unique<WatermarkControls>(WatermarkControls::Widgets(ui, ui.wdgOutVideo), watermarkRules,
                                                      staticMetaObject, *m_state, *m_transport);

    connect(m_trim.get(), &TrimFields::startChanged, this, &ZvVideoEditor::storeTrim);
    connect(m_trim.get(), &TrimFields::endChanged, this, &ZvVideoEditor::storeTrim);
    // The trim has two inputs: the fields report to storeTrim(), the seeking bar to its own pair
    // of slots.
    connect(ui.trimSeekingBar, &WkTrimSeekingBar::trimStartChanged, this, &ZvVideoEditor::onTrimStartChanged);
    connect(ui.trimSeekingBar, &WkTrimSeekingBar::trimEndChanged, this, &ZvVideoEditor::onTrimEndChanged);
    connect(ui.btnTrimStart, &QToolButton::clicked, this, &ZvVideoEditor::on_trimStart);
    connect(ui.btnTrimEnd, &QToolButton::clicked, this, &ZvVideoEditor::on_trimEnd);
}

bool ZvVideoEditor::Init(const QModelIndex &index, int page)
{
    ZvVideoModelItem *item = editableItem(index);
    const COOutput *output = item ? previewedOutput(*item) : nullptr;
    // Everything that can fail is checked by now, so a refusal leaves the previous item loaded and
    // its preview untouched.
    if (!output)
        return false;

    // The preview was set up for the previous item and must be gone before m_state is overwritten.
    m_transport->releasePreview();
    m_item = item;
    m_state->load(*item, *output);
    // The page is used directly as a tab index, so the order of the tabs has to match EditorTab.
    m_ui->tabVideoEdit->setCurrentIndex(page);
    m_ui->wdgOrgVideo->reset();
    m_ui->wdgOutVideo->reset();

    m_effects->load();
    on_effectChanged();
    loadTrim();
    m_crop->load();
    m_watermark->load();
    // Reads m_state, so it has to come after the load above.
    showSourceKind();
    UpdatePlayPos(0, duration());
    return true;
}

void ZvVideoEditor::showSourceKind()
{
    const bool hasAudio = m_state->input.audioTrack != noTrack;
    m_ui->outputVolume->setEnabled(hasAudio);
    m_ui->spxOutputVolume->setEnabled(hasAudio);

    const bool hasVideo = m_state->hasVideo();
    // Audio mode outlives the item: once set, it keeps the picture effects off even for a source
    // with video.
    enableVideoEffect(hasVideo && !m_audioMode);
    // In audio mode both tabs have been removed. indexOf() then gives -1, which QTabWidget
    // ignores.
    for (QWidget *tab : {m_ui->tabCrop, m_ui->tabWatermark})
        m_ui->tabVideoEdit->setTabEnabled(m_ui->tabVideoEdit->indexOf(tab), hasVideo);
    for (WkVideoViewer *pane : {m_ui->wdgOrgVideo, m_ui->wdgOutVideo})
        pane->setShowStaticPicture(!hasVideo, WkResourceMgr::previewAudioPicturePath());
    if (hasVideo)
        preparePanes();
}

bool ZvVideoEditor::GetEditParams(const QModelIndex &index, bool &applyToAll)
{
    const ZvVideoModelItem *item = editableItem(index);
    // Besides an unusable target, this refuses a call made before Init() has loaded something or
    // after the loaded item was deleted.
    if (!item || !m_item)
        return false;

    CIInput &input = *item->input();
    ZvWatermarkHelper &watermark = *item->zvWatermarkHelper();
    // input refers to the item's own data, so this assignment already changes the item, and the
    // watermark lines below read the edited values through it.
    input = m_state->input;
    *item->zvCropHelper() = m_state->crop;
    watermark.takeLook(m_state->watermark);
    watermark.activate(input.watermark);
    // Without a watermark file the item keeps the placement it had; only the look and the active
    // state are taken over.
    if (input.watermark.file) {
        // The fractions are stored in m_state first, because takePlace() is then handed the
        // watermark from there.
        m_state->storeWatermarkFractions();
        watermark.takePlace(m_state->watermark);
    }
    applyToAll = m_ui->chkApplyToAll->isChecked();
    return true;
}

bool ZvVideoEditor::isParamsChanged() const
{
    // m_item turns null when the item is deleted, and the model is asked whether it still knows
    // the item. In both cases there is nothing to save to, so the edit counts as unchanged.
    if (!m_item || !m_item->model()->isItemValid(m_item))
        return false;
    const CIInput &own = m_state->input;
    const CIInput &stored = *m_item->input();
    return m_state->cropDiffersFrom(*m_item) || m_state->pictureEffectDiffersFrom(*m_item)
           || own.effect.volume != stored.effect.volume || own.trimStart != stored.trimStart
           || own.trimLength != stored.trimLength || m_state->watermarkPlacementDiffersFrom(*m_item)
           || m_state->watermarkTextDiffersFrom(*m_item) || watermarkFileDiffers();
}

bool ZvVideoEditor::watermarkFileDiffers() const
{
    // The two text pictures are different files even when they show the same.
    const ZvWatermarkHelper &own = m_state->watermark;
    const ZvWatermarkHelper &stored = *m_item->zvWatermarkHelper();
    // A different text mode matters only if a watermark file is set on at least one side. With
    // none on either side, switching from picture to text is no change; a different picture path
    // always is.
    const bool drawn = m_state->input.watermark.file || m_item->input()->watermark.file;
    return own.picturePath != stored.picturePath || (drawn && own.textMode != stored.textMode);
}

void ZvVideoEditor::setAudioMode()
{
    m_audioMode = true;
    // The index is looked up anew for each tab, since removing one shifts those after it.
    // removeTab() does not delete the page, so its controls remain usable.
    for (QWidget *tab : {m_ui->tabWatermark, m_ui->tabCrop})
        m_ui->tabVideoEdit->removeTab(m_ui->tabVideoEdit->indexOf(tab));
    enableVideoEffect(false);
}

void ZvVideoEditor::resetCurrentPage()
{
    // Pages are compared as widgets, not by index, so the choice stays right after setAudioMode()
    // has removed tabs.
    const QWidget *page = m_ui->tabVideoEdit->currentWidget();
    if (page == m_ui->tabEffect)
        on_effectReset();
    else if (page == m_ui->tabTrim)
        on_trimReset();
    else if (page == m_ui->tabCrop)
        on_cropReset();
    else if (page == m_ui->tabWatermark)
        on_watermarkReset();
}

void ZvVideoEditor::resetAll()
{
    // The four resets run whatever tab is shown, including tabs that are disabled or removed.
    on_effectReset();
    on_trimReset();
    on_cropReset();
    on_watermarkReset();
}

int ZvVideoEditor::duration() const
{
    return int(m_state->input.mediaInfo.duration);
}

void ZvVideoEditor::retranslateUi()
{
    m_ui->retranslateUi(this);
    // The form's own retranslateUi() renews just the texts that come from the form, so the crop
    // controls are told separately.
    m_crop->retranslate();
}

void ZvVideoEditor::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
