/*
 * Runs the live preview through m_transport and keeps the time labels and trim buttons in step
 * with it. A play request goes through InitFFPreview(), which sets up a preview only when no
 * engine exists; progress signals then come back by way of onProgressChanged() to UpdatePlayPos().
 * A stop destroys the preview, so the next play reads m_state afresh. The other slots pass their
 * call on to the transport or adjust the two panes.
 */
#include "editors/zvvideoeditor.h"

#include "editors/editpanes.h"
#include "editors/editstate.h"
#include "editors/trimfields.h"
#include "framework/clockformat.h"
#include "model/zvvideomodelitem.h"
#include "preview/previewtransport.h"
#include "ui_zvvideoeditor.h"

// The two trim buttons are listed as running controls here, but UpdatePlayPos() narrows that
// further by comparing the position with the trim range.
void ZvVideoEditor::connectPreview()
{
    PreviewTransport *transport = m_transport.get();
    TransportControls controls(*m_ui, m_ui->trimSeekingBar);
    controls.whileStopped = {m_ui->btnPlayTrim};
    controls.whileRunning = {m_ui->btnTrimStart, m_ui->btnTrimEnd};
    controls.whileRunningVideo = {m_ui->btnStepFrame};
    transport->addControls(controls);
    showPreviewInPanes(*transport, m_ui->wdgOrgVideo, m_ui->wdgOutVideo);

    connect(transport, &PreviewTransport::playRequested, this, &ZvVideoEditor::on_play);
    connect(transport, &PreviewTransport::started, this, &ZvVideoEditor::onPreviewStarted);
    connect(transport, &PreviewTransport::stopped, this, &ZvVideoEditor::onPreviewStopped);
    connect(transport, &PreviewTransport::progressChanged, this, &ZvVideoEditor::onProgressChanged);
    connect(transport, &PreviewTransport::gotOutputLog, this, &ZvVideoEditor::gotOutputLog);
    connect(m_ui->btnPlayTrim, &QToolButton::clicked, this, &ZvVideoEditor::on_playTrim);
    connect(m_ui->btnShowSource, &QToolButton::clicked, this, &ZvVideoEditor::on_showSourceClicked);
    connect(m_ui->btnShowRender, &QToolButton::clicked, this, &ZvVideoEditor::on_showRenderClicked);
    connect(m_ui->btnShowAudio, &QToolButton::clicked, this, &ZvVideoEditor::on_showAudioClicked);
    connect(m_ui->cmbAspectRatio, &QComboBox::currentIndexChanged, this, &ZvVideoEditor::on_aspectRatioChanged);
}

// Both panes are prepared with 3D off. The output frame is fetched once, so the render pane and
// the watermark frame rest on the same size.
PreviewSetup ZvVideoEditor::preparePanes()
{
    const PictureFrame frame = m_state->outputFrame();
    return {
        .sourceFrames = true,
        .sourceSize = prepareViewer(*m_ui->wdgOrgVideo, m_state->sourceFrame(), Mode3D::Off),
        .renderSize = prepareViewer(*m_ui->wdgOutVideo, frame, Mode3D::Off),
        .watermarkFrame = frame.size,
    };
}

// An existing engine is kept as it is, so playing again resumes it and playSection counts only
// when a new preview is set up.
bool ZvVideoEditor::InitFFPreview(bool playSection)
{
    if (m_transport->engine())
        return true;
    if (!m_item)
        return false;

    // The trim is cleared in a copy, so playing the whole file leaves the trim in m_state alone.
    // With a trim start of 5000, on_play() begins by showing 0 and on_playTrim() by showing 5000.
    CIInput input = m_state->input;
    if (!playSection) {
        input.trimStart = 0;
        input.trimLength = 0;
    }
    m_transport->createPreview();
    UpdatePlayPos(int(input.trimStart), duration());
    // Without video the panes are not prepared and the transport gets a default setup.
    return m_transport->initPreview(input, m_state->hasVideo() ? preparePanes() : PreviewSetup());
}

void ZvVideoEditor::on_play()
{
    if (InitFFPreview(false))
        m_transport->play();
}

void ZvVideoEditor::on_playTrim()
{
    if (InitFFPreview(true))
        m_transport->play();
}

void ZvVideoEditor::on_pause()
{
    m_transport->pause();
}

void ZvVideoEditor::on_stepFrame()
{
    m_transport->stepFrame();
}

void ZvVideoEditor::on_stop()
{
    m_transport->stop();
}

// Updates the trim buttons at once, as they depend on the transport no longer being idle, instead
// of waiting for the first progress signal.
void ZvVideoEditor::onPreviewStarted()
{
    onProgressChanged(m_transport->position());
}

void ZvVideoEditor::onPreviewPaused()
{
    m_transport->onPreviewPaused();
}

// The flag is ignored: every stop ends the preview in the same way.
void ZvVideoEditor::onPreviewStopped(bool)
{
    // The next preview is set up anew, with the trim as it is by then.
    m_transport->destroyPreview();
    UpdatePlayPos(0, duration());
}

void ZvVideoEditor::onProgressChanged(int nProgress)
{
    UpdatePlayPos(nProgress, duration());
}

void ZvVideoEditor::UpdatePlayPos(int pos, int duration)
{
    m_transport->showPosition(pos);
    m_ui->labelCurrentTime->setText(clockText(pos));
    m_ui->labelTotalTime->setText(clockText(duration));

    // The start may be set only before the present end, and the end only after the present start.
    // With a range of 2000 to 8000, position 8000 leaves only the end button enabled, position
    // 2000 only the start button, and 5000 both.
    const bool running = !m_transport->isIdle();
    m_ui->btnTrimStart->setEnabled(running && pos < m_trim->range().end);
    m_ui->btnTrimEnd->setEnabled(running && pos > m_trim->range().start);
}

void ZvVideoEditor::on_playPosPreChanged(int)
{
    m_transport->onPlaySeekingBarPlayPosPreChanged();
}

void ZvVideoEditor::on_playPosChanged(int nPlayPos)
{
    m_transport->onPlaySeekingBarPlayPosChanged(nPlayPos);
}

void ZvVideoEditor::onGotOutputOriginal()
{
    m_transport->onGotOutputOriginal();
}

void ZvVideoEditor::onGotOutputRender()
{
    m_transport->onGotOutputRender(m_transport->position());
}

bool ZvVideoEditor::previewVolume(int &volume) const
{
    return m_transport->previewVolume(volume);
}

void ZvVideoEditor::setPreviewVolume(bool soundOn, int volume)
{
    m_transport->setPreviewVolume(soundOn, volume);
}

void ZvVideoEditor::on_speakerOn()
{
    m_transport->onBtnSpeakerOnClicked();
}

void ZvVideoEditor::on_speakerOff()
{
    m_transport->onBtnSpeakerOffClicked();
}

void ZvVideoEditor::on_showSourceClicked(bool bChecked)
{
    m_ui->wdgOrgVideo->setVisible(bChecked);
}

void ZvVideoEditor::on_showRenderClicked(bool bChecked)
{
    m_ui->wdgOutVideo->setVisible(bChecked);
}

void ZvVideoEditor::on_aspectRatioChanged(int nIndex)
{
    // The ratio comes from the entry's item data, not from its row, so rows can be reordered
    // freely. An index of -1 has no data and converts to 0.
    const auto ratio = WkVideoViewer::AspectRatio(m_ui->cmbAspectRatio->itemData(nIndex).toInt());
    m_ui->wdgOrgVideo->setAspectRatio(ratio);
    m_ui->wdgOutVideo->setAspectRatio(ratio);
}
