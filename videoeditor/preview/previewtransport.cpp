/*
 * Drives one preview engine from several rows of controls and keeps those rows alike. User actions
 * go to the engine through calls that do nothing while there is none; its reports come back
 * through slots that update the rows and pass the news on. Controls must be added first, because
 * the volume is read from the first row; then come createPreview(), initPreview() and play(), with
 * releasePreview() at the end. The seeking bar under the user's hand, m_heldBar, is exempt from
 * position updates and from disabling until it is let go.
 */
#include "preview/previewtransport.h"

#include <QAbstractButton>
#include <QSlider>

namespace {

constexpr int fullPercent = 100;

QSize engineFrameSize(const AVFileMediaInfo &info)
{
    // Clearing the low bits rounds the width down to a multiple of 8 and the height to a multiple
    // of 4: 1366 x 767 becomes 1360 x 764.
    return info.hasVideo ? QSize(info.width & ~7, info.height & ~3) : PreviewSetup::sizeWithoutVideo;
}

/// Of two buttons that share a place, shows one. The keyboard focus stays in that place.
void swapButtons(QAbstractButton *shown, QAbstractButton *hidden)
{
    // Asked before hide(), since Qt takes the focus away from a widget that is hidden.
    const bool hadFocus = hidden->hasFocus();
    hidden->hide();
    shown->show();
    if (hadFocus)
        shown->setFocus();
}

/// Leaves one widget as it is.
void enableAll(const QList<QWidget *> &widgets, bool enabled, const QWidget *spared = nullptr)
{
    for (QWidget *widget : widgets) {
        if (widget != spared)
            widget->setEnabled(enabled);
    }
}

} // namespace

PreviewTransport::PreviewTransport(QWidget *owner) : m_owner(owner) {}

void PreviewTransport::addControls(const TransportControls &controls)
{
    // The calls below go over all rows and clear m_running, so controls are to be added before a
    // preview runs.
    m_rows.append(controls);
    showPlaying(false);
    showRunning(false);
    showSoundSwitch();

    connect(controls.play, &QAbstractButton::clicked, this, &PreviewTransport::playRequested);
    connect(controls.pause, &QAbstractButton::clicked, this, &PreviewTransport::pause);
    connect(controls.stepFrame, &QAbstractButton::clicked, this, &PreviewTransport::stepFrame);
    connect(controls.stop, &QAbstractButton::clicked, this, &PreviewTransport::stop);
    connect(controls.speakerOn, &QAbstractButton::clicked, this, &PreviewTransport::onBtnSpeakerOnClicked);
    connect(controls.speakerOff, &QAbstractButton::clicked, this, &PreviewTransport::onBtnSpeakerOffClicked);
    connect(controls.volume, &QSlider::valueChanged, this, &PreviewTransport::onPreviewVolumeChanged);

    QSlider *bar = controls.seekingBar;
    // Qt emits this signal when the slider position has moved but the value has not, so the
    // valueChanged that follows can be marked as the user's. A plain setValue() triggers no action
    // and therefore starts no seek.
    connect(bar, &QSlider::actionTriggered, this, [this, bar] {
        // An action that leaves the value alone is followed by no change that would end the wait.
        if (bar->sliderPosition() != bar->value())
            onPlaySeekingBarPlayPosPreChanged();
    });
    connect(bar, &QSlider::valueChanged, this, &PreviewTransport::onPlaySeekingBarPlayPosChanged);
    connect(bar, &QSlider::sliderPressed, this, [this, bar] { onSeekingBarPressed(bar); });
    connect(bar, &QSlider::sliderReleased, this, [this, bar] { onSeekingBarReleased(bar); });
}

QFFPreviewWrapper::ZvPreviewState PreviewTransport::state() const
{
    return m_engine ? m_engine->zvPreviewState() : QFFPreviewWrapper::ZvPreviewState_Idle;
}

int PreviewTransport::position() const
{
    int seconds = 0;
    if (m_engine)
        m_engine->GetProgress(&seconds);
    return seconds;
}

void PreviewTransport::createPreview()
{
    if (m_engine)
        return;
    m_engine = new QFFPreviewWrapper(this);
    connect(m_engine, &QFFPreviewWrapper::previewStarted, this, &PreviewTransport::onPreviewStarted);
    connect(m_engine, &QFFPreviewWrapper::previewPaused, this, &PreviewTransport::onPreviewPaused);
    connect(m_engine, &QFFPreviewWrapper::previewStopped, this, &PreviewTransport::onPreviewStopped);
    connect(m_engine, &QFFPreviewWrapper::gotOutputOriginal, this, &PreviewTransport::onGotOutputOriginal);
    connect(m_engine, &QFFPreviewWrapper::gotOutputRender, this, &PreviewTransport::onGotOutputRender);
    connect(m_engine, &QFFPreviewWrapper::gotOutputPicture, this, &PreviewTransport::onGotOutputPicture);
    connect(m_engine, &QFFPreviewWrapper::progressChanged, this, &PreviewTransport::progressChanged);
    connect(m_engine, &QFFPreviewWrapper::seekDone, this, &PreviewTransport::seekDone);
    connect(m_engine, &QFFPreviewWrapper::gotOutputLog, this, &PreviewTransport::gotOutputLog);
}

bool PreviewTransport::initPreview(CIInput input, const PreviewSetup &setup)
{
    if (!m_engine)
        return false;
    // Stored before renderedWatermark() is called below, which reads the frame sizes from it.
    m_setup = setup;
    m_effect = input.effect;
    m_hasVideo = input.mediaInfo.hasVideo;

    // The input is this function's own copy, so the adjusted effect and watermark do not reach the
    // caller's.
    input.effect = heardEffect();
    input.watermark = renderedWatermark(input.watermark);
    return m_engine->Init(setup.sourceFrames, setup.sourceSize, setup.renderSize, engineFrameSize(input.mediaInfo),
                          false, m_owner->window()->winId(), &input);
}

void PreviewTransport::releasePreview()
{
    // A preview that has just ended by itself is idle with its report still on the way.
    if (m_running || !isIdle())
        stop();
    destroyPreview();
}

void PreviewTransport::destroyPreview()
{
    m_userSeeks = false;
    // m_engine is cleared first, so later calls find no engine, and the disconnect keeps its late
    // reports away. deleteLater() lets the engine outlive a signal of its own that may have led
    // here.
    if (QFFPreviewWrapper *engine = std::exchange(m_engine, nullptr)) {
        engine->disconnect(this);
        engine->deleteLater();
    }
}

void PreviewTransport::play()
{
    if (m_engine)
        m_engine->Play();
}

void PreviewTransport::pause()
{
    if (m_engine)
        m_engine->Pause();
}

void PreviewTransport::stepFrame()
{
    if (m_engine)
        m_engine->SeekNext();
}

void PreviewTransport::stop()
{
    if (m_engine)
        m_engine->Stop();
}

void PreviewTransport::seek(int seconds)
{
    if (m_engine)
        m_engine->SeekPos(seconds);
}

void PreviewTransport::setEffect(const CIEffect &effect)
{
    // Keeps the volume as the caller gave it. Only the copy for the engine is scaled; otherwise
    // each slider change would scale the previous result again.
    m_effect = effect;
    const CIEffect heard = heardEffect();
    if (m_engine)
        m_engine->SetEffect(&heard);
}

void PreviewTransport::setCrop(const CICrop &crop, ZoomMode zoomMode)
{
    if (m_engine)
        m_engine->SetCropAndZoom(&crop, zoomMode);
}

void PreviewTransport::setWatermark(const AVWaterMark &watermark)
{
    const AVWaterMark rendered = renderedWatermark(watermark);
    if (m_engine)
        m_engine->SetWaterMark(&rendered);
}

void PreviewTransport::set3D(const AVVideo3D &video3D)
{
    if (m_engine)
        m_engine->SetV3D(&video3D);
}

// Answers whether the sound is on. The volume is the slider's percentage, also while muted, and
// needs at least one row.
bool PreviewTransport::previewVolume(int &volume) const
{
    volume = m_rows.first().volume->value();
    return m_soundOn;
}

void PreviewTransport::setPreviewVolume(bool soundOn, int volume)
{
    m_soundOn = soundOn;
    showSoundSwitch();
    onPreviewVolumeChanged(volume);
}

void PreviewTransport::onBtnSpeakerOnClicked()
{
    // The button on show stands for the current state, so a click on speakerOn mutes. The slider
    // keeps its percentage for when the sound returns.
    setPreviewVolume(false, m_rows.first().volume->value());
}

void PreviewTransport::onBtnSpeakerOffClicked()
{
    setPreviewVolume(true, m_rows.first().volume->value());
}

void PreviewTransport::onPreviewVolumeChanged(int percent)
{
    percent = std::clamp(percent, 0, fullPercent);
    for (const TransportControls &row : std::as_const(m_rows)) {
        // Without the blocker each setValue() that changes a slider would call this slot again.
        const QSignalBlocker blocker(row.volume);
        row.volume->setValue(percent);
        row.volume->setToolTip(QStringLiteral("%1%").arg(percent));
    }
    // Comes after the loop because heardEffect() reads the first row's slider. The effect itself
    // is unchanged and is sent again for its new volume.
    setEffect(m_effect);
}

void PreviewTransport::showPosition(int seconds)
{
    // While a bar is held, playback moves neither the other bars nor the shown position; both
    // would jump away from where the user is pointing.
    if (m_heldBar)
        return;
    mirrorBars(seconds);
    emit positionShown(seconds);
}

void PreviewTransport::mirrorBars(int seconds)
{
    // Each change made here comes back through onPlaySeekingBarPlayPosChanged(), which ignores it
    // as long as m_userSeeks is false.
    for (const TransportControls &row : std::as_const(m_rows)) {
        if (row.seekingBar != m_heldBar)
            row.seekingBar->setValue(seconds);
    }
}

void PreviewTransport::onPlaySeekingBarPlayPosPreChanged()
{
    m_userSeeks = m_engine != nullptr;
}

void PreviewTransport::onPlaySeekingBarPlayPosChanged(int seconds)
{
    // The mark is used up before mirrorBars() runs. If the user pages one of two bars from 10 to
    // 20, the engine gets a single seek to 20, and the echo from the second bar returns here.
    if (!std::exchange(m_userSeeks, false))
        return;
    seek(seconds);
    mirrorBars(seconds);
    emit positionShown(seconds);
}

void PreviewTransport::onSeekingBarPressed(QSlider *bar)
{
    m_heldBar = bar;
    emit positionShown(bar->value());
}

/// Seeks where the hand let go, also when it has not moved, since playback has gone on meanwhile.
void PreviewTransport::onSeekingBarReleased(QSlider *bar)
{
    if (bar != m_heldBar)
        return;
    // Let go of before showRunning() below, which would otherwise spare this bar once more.
    m_heldBar = nullptr;
    // A mark left over from the drag would make the next playback update look like a seek by the
    // user.
    m_userSeeks = false;
    seek(bar->value());
    // A stop during the hold left this bar as it was and held back stopShowable(); both are made
    // up for now.
    if (std::exchange(m_stoppedWhileHeld, false)) {
        showRunning(m_running);
        emit stopShowable();
    }
}

void PreviewTransport::onPreviewStarted()
{
    // A new start cancels the announcement still owed for a stop during the hold.
    m_stoppedWhileHeld = false;
    showPlaying(true);
    showRunning(true);
    emit started();
}

void PreviewTransport::onPreviewPaused()
{
    showPlaying(false);
    emit paused();
}

void PreviewTransport::onPreviewStopped(bool error)
{
    showPlaying(false);
    showRunning(false);
    // stopped() goes out at once, but stopShowable() waits for the release if a bar is held, so
    // that listeners do not react to it in the middle of a drag.
    m_stoppedWhileHeld = m_heldBar != nullptr;
    if (!m_stoppedWhileHeld)
        emit stopShowable();
    emit stopped(error);
}

void PreviewTransport::onGotOutputOriginal()
{
    // The signal brings no picture; it is fetched here, and nothing is passed on if that fails.
    if (QImage frame; m_engine && m_engine->retrieveOutputOriginal(frame))
        emit gotSourceFrame(frame);
}

void PreviewTransport::onGotOutputRender(double seconds)
{
    if (QImage frame; m_engine && m_engine->retrieveOutputRender(frame))
        emit gotRenderFrame(frame, seconds);
}

void PreviewTransport::onGotOutputPicture()
{
    if (QImage picture; m_engine->retrieveOutputPicture(picture))
        emit gotSnapshot(picture);
}

void PreviewTransport::showPlaying(bool playing)
{
    // The visible button offers the opposite of the current state: pause while playing, play
    // otherwise.
    for (const TransportControls &row : std::as_const(m_rows))
        swapButtons(playing ? row.pause : row.play, playing ? row.play : row.pause);
}

void PreviewTransport::showRunning(bool running)
{
    m_running = running;
    // Disabling a bar would let go of it under the user's hand; it waits for the release.
    for (const TransportControls &row : std::as_const(m_rows)) {
        row.stop->setEnabled(running);
        enableAll(row.whileStopped, !running, m_heldBar);
        enableAll(row.whileRunning, running, m_heldBar);
        // These controls also need a picture, so they stay disabled for a source without video.
        enableAll(row.whileRunningVideo, running && m_hasVideo, m_heldBar);
    }
}

void PreviewTransport::showSoundSwitch()
{
    for (const TransportControls &row : std::as_const(m_rows)) {
        swapButtons(m_soundOn ? row.speakerOn : row.speakerOff, m_soundOn ? row.speakerOff : row.speakerOn);
        row.volume->setEnabled(m_soundOn);
    }
}

CIEffect PreviewTransport::heardEffect() const
{
    CIEffect effect = m_effect;
    // A slider at 50 and an effect volume of 150 give 50 * 150 / 100 = 75. Muting gives 0 and
    // leaves both of those values as they are.
    effect.volume = m_soundOn ? m_rows.first().volume->value() * effect.volume / fullPercent : 0;
    return effect;
}

AVWaterMark PreviewTransport::renderedWatermark(AVWaterMark watermark) const
{
    const QSize frame = m_setup.watermarkFrame;
    // An empty frame means the rectangle is passed on unscaled; it would also make the divisions
    // below divide by zero.
    if (frame.isEmpty())
        return watermark;
    const QSize render = m_setup.renderSize;
    // Converts from the watermark's frame to the render size: x = 300 in a frame 1920 wide becomes
    // 300 * 640 / 1920 = 100 at a render width of 640. The multiplication has to come first, as
    // 640 / 1920 in whole numbers is 0.
    watermark.x = watermark.x * render.width() / frame.width();
    watermark.y = watermark.y * render.height() / frame.height();
    watermark.width = watermark.width * render.width() / frame.width();
    watermark.height = watermark.height * render.height() / frame.height();
    return watermark;
}
