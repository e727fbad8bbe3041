/*
 * Plays the current item with its edits and shows the result in a pane and, on request, full
 * screen. Commands from the buttons or the owner go to the PreviewTransport, which runs the
 * engine; its signals come back here and update the item's play state, the labels, the panes and
 * the full-screen viewer before the player's own signals go out. The item can vanish or leave its
 * list at any time, so the code asks listedItem() anew at each use. setCurrentItem() stops the
 * running preview before it changes items, and an engine is set up only while idle.
 */
#include "preview/zvvideoplayer.h"

#include "framework/clockformat.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"
#include "preview/pictureframe.h"
#include "preview/previeweditem.h"
#include "preview/previewtransport.h"
#include "preview/trimrange.h"
#include "preview/zvvideocontrolbar.h"
#include "system/desktopservice.h"
#include "ui_zvvideocontrolbar.h"
#include "ui_zvvideoplayer.h"
#include "widgetry/wkvideofullscreenviewer.h"

#include <QScreen>

namespace {
constexpr int emptyBarLength = 100;
}

ZvVideoPlayer::ZvVideoPlayer(QWidget *parent)
    : QFrame(parent), m_ui(std::make_unique<Ui::ZvVideoPlayer>()), m_controlBar(std::make_unique<ZvVideoControlBar>()),
      m_transport(std::make_unique<PreviewTransport>(this))
{
    m_ui->setupUi(this);
    m_ui->wdgSource->hide();
    m_ui->btnThumbnail->hide();
    // Rows added later mirror the first, so the player's own form has to come before the control
    // bar's.
    connectControls(*m_ui);
    connectControls(m_controlBar->form());
    connect(m_controlBar->form().btnRestore, &QToolButton::clicked, this, &ZvVideoPlayer::hideFullScreenViewer);

    const PreviewTransport *transport = m_transport.get();
    connect(transport, &PreviewTransport::playRequested, this, &ZvVideoPlayer::onBtnPlayClicked);
    connect(transport, &PreviewTransport::started, this, &ZvVideoPlayer::onPreviewStarted);
    connect(transport, &PreviewTransport::paused, this, &ZvVideoPlayer::onPreviewPaused);
    connect(transport, &PreviewTransport::stopped, this, &ZvVideoPlayer::onPreviewStopped);
    connect(transport, &PreviewTransport::stopShowable, this, &ZvVideoPlayer::showStop);
    connect(transport, &PreviewTransport::positionShown, this,
            [this](int seconds) { updatePlayPosition(seconds, m_duration); });
    connect(transport, &PreviewTransport::progressChanged, this, &ZvVideoPlayer::onProgressChanged);
    connect(transport, &PreviewTransport::gotSnapshot, this, &ZvVideoPlayer::saveSnapshot);
    connect(transport, &PreviewTransport::gotSourceFrame, this,
            [this](const QImage &frame) { showFrame(m_ui->wdgSource, frame); });
    connect(transport, &PreviewTransport::gotRenderFrame, this,
            [this](const QImage &frame) { showFrame(m_ui->wdgRender, frame); });

    // Puts the labels, the bars and the Play button into their state without an item. It comes
    // last because it already uses the transport and both forms.
    setCurrentItem({});
}

ZvVideoPlayer::~ZvVideoPlayer()
{
    // The viewer holds a plain pointer to the control bar, so it is destroyed here, while all
    // members still exist.
    destroyFullScreenViewer();
}

// A template because the two form classes have no common base, only members of the same names.
template<typename Form>
void ZvVideoPlayer::connectControls(const Form &form)
{
    TransportControls controls(form, form.sliderPlayPos);
    controls.whileRunning = {form.sliderPlayPos};
    controls.whileRunningVideo = {form.btnStepFrame, form.btnSnap, form.btnThumbnail};
    m_transport->addControls(controls);

    connect(form.btnSnapFolder, &QToolButton::clicked, this, &ZvVideoPlayer::onBtnOpenSnapshotFolder);
    connect(form.btnSnap, &QToolButton::clicked, this, &ZvVideoPlayer::onBtnSnapClicked);
    connect(form.btnThumbnail, &QToolButton::clicked, this, &ZvVideoPlayer::onBtnThumbnailClicked);
}

bool ZvVideoPlayer::setCurrentItem(const QModelIndex &index)
{
    // Stopping sends signals to listeners outside, and one of them might delete the new item. The
    // QPointer then turns null instead of dangling.
    const QPointer<ZvVideoModelItem> item = itemOfIndex(index);
    // Has to precede the change of m_item: the stop is reported before this returns, and
    // onPreviewStopped() must still find the old item to mark it as stopped.
    stopPreview();
    m_item = item;
    // A thumbnail asked for on the old item must not turn the new item's first snapshot into one.
    m_thumbnailRequested = false;

    const CIInput *input = item ? item->input() : nullptr;
    m_duration = input ? wholeSeconds(input->mediaInfo.duration) : 0;
    m_ui->btnPlay->setEnabled(input != nullptr);
    showStaticPicture(WkResourceMgr::previewInitPictruePath());
    updatePlayPosition(0, m_duration);
    updatePlayRangeState();
    return true;
}

ZvVideoPlayer::PlayerState ZvVideoPlayer::playerState() const
{
    switch (m_transport->state()) {
    case QFFPreviewWrapper::ZvPreviewState_Playing:
        return PlayerState_Playing;
    case QFFPreviewWrapper::ZvPreviewState_Paused:
        return PlayerState_Paused;
    default:
        return PlayerState_Stopped;
    }
}

bool ZvVideoPlayer::previewVolume(int &volume) const
{
    return m_transport->previewVolume(volume);
}

void ZvVideoPlayer::setPreviewVolume(bool soundOn, int volume)
{
    m_transport->setPreviewVolume(soundOn, volume);
}

void ZvVideoPlayer::getInput3DScreenInfo(Mode3D mode, bool &is3D, bool &topBottom, bool &half)
{
    const ScreenLayout3D layout(mode);
    is3D = layout.is3D;
    topBottom = layout.topBottom;
    half = layout.half;
}

void ZvVideoPlayer::getOutput3DScreenInfo(Mode3D mode, bool &is3D, bool &topBottom, bool &half)
{
    getInput3DScreenInfo(mode, is3D, topBottom, half);
}

void ZvVideoPlayer::startPreview()
{
    // The button doubles as the test for something to play, since setCurrentItem() disables it
    // when there is no input.
    if (m_ui->btnPlay->isEnabled())
        onBtnPlayClicked();
}

void ZvVideoPlayer::pausePreview()
{
    m_transport->pause();
}

void ZvVideoPlayer::stopPreview()
{
    m_transport->releasePreview();
}

void ZvVideoPlayer::onBtnPlayClicked()
{
    if (!listedItem())
        return;
    m_transport->createPreview();
    // A paused engine is not idle and skips the setup, so a preview under way is not set up anew.
    if (m_transport->isIdle())
        startFFPreview();
    m_transport->play();
}

ZvVideoModelItem *ZvVideoPlayer::listedItem() const
{
    // Null when there is no item, and also when the item still exists but is no longer listed.
    return m_item && m_item->isListed() ? m_item.data() : nullptr;
}

bool ZvVideoPlayer::startFFPreview()
{
    const ZvVideoModelItem *item = listedItem();
    const CIInput *input = item ? item->input() : nullptr;
    const COOutput *output = input ? previewedOutput(*item) : nullptr;
    if (!output)
        return false;

    PreviewSetup setup;
    // The size for sources without video, 100 by 100, stands unless the branch below replaces it.
    // The render size has the same default, and the watermark frame stays 0 by 0.
    m_sourceSize = setup.sourceSize;
    if (input->mediaInfo.hasVideo) {
        const PictureFrame frame = PictureFrame::ofOutput(*input, *output);
        m_sourceSize = prepareViewer(*m_ui->wdgSource, PictureFrame::ofSource(*input), input->video3D.sourceLayout);
        setup.renderSize = prepareViewer(*m_ui->wdgRender, frame, input->output3DMode());
        setup.watermarkFrame = frame.size;
    }
    m_renderSize = setup.renderSize;
    // The engine is not asked for source frames, as sourceFrames keeps its default of false. The
    // real size lives on in m_sourceSize for the full-screen viewer.
    setup.sourceSize = {0, 0};

    showStaticPicture(input->mediaInfo.hasVideo ? QString() : WkResourceMgr::previewAudioPicturePath());
    return m_transport->initPreview(*input, setup);
}

void ZvVideoPlayer::onBtnOpenSnapshotFolder()
{
    DesktopService::instance().openFolder(WkSettings::snapshotDir());
}

void ZvVideoPlayer::onBtnSnapClicked()
{
    if (QFFPreviewWrapper *engine = m_transport->engine())
        engine->Snap();
}

void ZvVideoPlayer::onBtnThumbnailClicked()
{
    // Set only if there is an engine to take the picture. Otherwise the request would linger and
    // claim a later, ordinary snapshot.
    m_thumbnailRequested = m_transport->engine() != nullptr;
    onBtnSnapClicked();
}

void ZvVideoPlayer::saveSnapshot(const QImage &picture)
{
    // The exchange uses the request up, so the snapshot after this one is an ordinary one again.
    if (ZvVideoModelItem *item = listedItem())
        item->saveSnapshotPicture(picture, std::exchange(m_thumbnailRequested, false));
}

void ZvVideoPlayer::setItemPlayState(ZvVideoModelItem::PlayState state)
{
    if (ZvVideoModelItem *item = listedItem())
        item->setPlayState(state);
}

void ZvVideoPlayer::onPreviewStarted()
{
    setItemPlayState(ZvVideoModelItem::PlayState_Playing);
    emit previewStarted();
}

void ZvVideoPlayer::onPreviewPaused()
{
    setItemPlayState(ZvVideoModelItem::PlayState_Paused);
    emit previewPaused();
}

void ZvVideoPlayer::onPreviewStopped(bool bError)
{
    hideFullScreenViewer();
    showStaticPicture(WkResourceMgr::previewInitPictruePath());
    // The item's state changes before the signal, so listeners already find it stopped.
    setItemPlayState(ZvVideoModelItem::PlayState_Stopped);
    emit previewStopped(bError);
}

// Kept apart from onPreviewStopped() because it moves the seeking bars: if the user holds one
// across the stop, the transport delays this until the release.
void ZvVideoPlayer::showStop()
{
    updatePlayPosition(0, m_duration);
    updatePlayRangeState();
}

void ZvVideoPlayer::onProgressChanged(int nProgress)
{
    // The bars are not set directly, since the user may be holding one. The transport decides, and
    // the labels follow through positionShown().
    m_transport->showPosition(nProgress);
}

void ZvVideoPlayer::updatePlayRangeState()
{
    const CIInput *input = listedItem() ? m_item->input() : nullptr;
    // For a source of 60.5 seconds, a trim start of 10 and a length of 20 give 10 to 30; a length
    // of 0 gives 10 to 60. Without an input the bar gets a nominal 0 to 100.
    const TrimRange range = input ? TrimRange::of(*input) : TrimRange{0, emptyBarLength};
    for (WkPlaySeekingBar *bar : {m_ui->sliderPlayPos, m_controlBar->form().sliderPlayPos}) {
        // The range comes first because a slider clamps its value to the range it has: a start of
        // 150 set on a bar that still ends at 100 would become 100.
        bar->setRange(0, input ? m_duration : emptyBarLength);
        bar->setUsableRange(range.start, range.end);
        bar->setValue(range.start);
    }
}

void ZvVideoPlayer::updatePlayPosition(int current, int total)
{
    m_ui->labelCurrentTime->setText(clockText(current));
    m_ui->labelTotalTime->setText(clockText(total));
}

void ZvVideoPlayer::showStaticPicture(const QString &file)
{
    // The full-screen viewer is null until its first use and is then skipped. The cast gives the
    // list one element type.
    for (WkVideoViewer *viewer : {m_ui->wdgSource, m_ui->wdgRender, static_cast<WkVideoViewer *>(m_fullScreen.get())}) {
        if (viewer)
            viewer->setShowStaticPicture(!file.isEmpty(), file);
    }
}

void ZvVideoPlayer::showFrame(WkVideoViewer *pane, const QImage &frame)
{
    pane->onUpdateVideo(frame);
    // No null check is needed: m_fullScreenPane is set only after the viewer has been created, and
    // is cleared before the viewer is hidden or destroyed.
    if (pane == m_fullScreenPane)
        m_fullScreen->onUpdateVideo(frame);
}

void ZvVideoPlayer::createFullScreenViewer()
{
    // The viewer is created on first use and afterwards only hidden, so later calls reuse it.
    if (m_fullScreen)
        return;
    m_fullScreen = std::make_unique<WkVideoFullScreenViewer>();
    m_fullScreen->setControlBar(m_controlBar.get());
    m_fullScreen->setGeometry(screen()->geometry());
}

void ZvVideoPlayer::showSourceVideoFullScreen()
{
    showFullScreen(m_ui->wdgSource, m_sourceSize);
}

void ZvVideoPlayer::showRenderVideoFullScreen()
{
    showFullScreen(m_ui->wdgRender, m_renderSize);
}

void ZvVideoPlayer::showFullScreen(const WkVideoViewer *pane, const QSize &size)
{
    createFullScreenViewer();
    if (!m_transport->engine())
        return;
    m_fullScreenPane = pane;
    announceVideo(*m_fullScreen, size, Mode3D::Off);
    // Copies the pane's present picture, so that the viewer has something to show before the next
    // frame arrives, which can take long during a pause.
    m_fullScreen->onUpdateVideo(pane->currentFrame());
    m_fullScreen->showFullScreen();
}

void ZvVideoPlayer::hideFullScreenViewer()
{
    // From here on showFrame() feeds the pane alone. This must happen even without a viewer, as
    // destroyFullScreenViewer() relies on it before the reset.
    m_fullScreenPane = nullptr;
    if (m_fullScreen)
        m_fullScreen->hide();
}

void ZvVideoPlayer::destroyFullScreenViewer()
{
    hideFullScreenViewer();
    m_fullScreen.reset();
}

void ZvVideoPlayer::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
