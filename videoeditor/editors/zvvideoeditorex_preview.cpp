/*
 * Prepares the panes, the seeking bar and the information labels for the loaded state and starts
 * the preview with them. setUpPanes() fills m_setup whenever an item is loaded, and
 * onBtnPlayClicked() hands it to the transport together with m_state.input. A position goes to the
 * transport through updatePlayPosition(), and the transport's positionShown signal sets the label.
 */
#include "editors/zvvideoeditorex.h"

#include "editors/editinfo.h"
#include "editors/editpanes.h"
#include "framework/clockformat.h"
#include "preview/trimrange.h"
#include "ui_zvvideoeditorex.h"

namespace {

// An empty value leaves the bare caption without a trailing space: "Channels:" with "2" gives
// "Channels: 2".
void showValue(QLabel *label, const QString &caption, const QString &value)
{
    label->setText(value.isEmpty() ? caption : caption + u' ' + value);
}

} // namespace

void ZvVideoEditorEx::connectPreview()
{
    TransportControls controls(*m_ui, m_ui->playSeekingBar);
    controls.whileRunning = {m_ui->playSeekingBar};
    controls.whileRunningVideo = {m_ui->btnStepFrame};
    m_transport.addControls(controls);
    showPreviewInPanes(m_transport, m_ui->frmOrgVideoViewer, m_ui->frmOutVideoViewer);

    connect(&m_transport, &PreviewTransport::playRequested, this, &ZvVideoEditorEx::onBtnPlayClicked);
    connect(&m_transport, &PreviewTransport::stopShowable, this, &ZvVideoEditorEx::showTrimStart);
    connect(&m_transport, &PreviewTransport::progressChanged, this, &ZvVideoEditorEx::updatePlayPosition);
    connect(&m_transport, &PreviewTransport::positionShown, this, &ZvVideoEditorEx::showPlayPosition);
    connect(&m_transport, &PreviewTransport::gotOutputLog, this, &ZvVideoEditorEx::gotOutputLog);
}

// Needs its own check, since callers do not pass through the play button, which is disabled when
// nothing is loaded.
void ZvVideoEditorEx::startPreview()
{
    if (m_loaded)
        onBtnPlayClicked();
}

void ZvVideoEditorEx::onBtnPlayClicked()
{
    m_transport.createPreview();
    // Only an idle transport is set up; a paused preview goes straight on to play() and continues
    // with the setup it has.
    if (m_transport.isIdle()) {
        // The pane has grown if the window has, or if the source pane has made room.
        const PictureFrame frame = m_state.outputFrame();
        const QSize filling = m_ui->frmOutVideoViewer->calcVideoHint(frame.size, frame.aspectNum, frame.aspectDen);
        // The render size only grows: from a width of 640, a pane offering 800 raises it, while
        // one offering 500 leaves it at 640.
        if (m_state.hasVideo() && filling.width() > m_setup.renderSize.width())
            m_setup.renderSize = filling;
        m_transport.initPreview(m_state.input, m_setup);
    }
    m_transport.play();
}

void ZvVideoEditorEx::setUpPanes()
{
    WkVideoOperationViewer *sourcePane = m_ui->frmOrgVideoViewer;
    WkVideoOperationViewer *outputPane = m_ui->frmOutVideoViewer;
    const bool hasVideo = m_state.hasVideo();
    // A child without video still gets an output picture if the output is not audio only, so a
    // sound file merged with videos shows a render pane but no source frames.
    const bool writesVideo = hasVideo || (isEditingChild() && !m_state.output.audioOnly);

    // Clearing first keeps sizes of the previous item out of a setup that fills only some fields.
    m_setup = {};
    m_setup.sourceFrames = hasVideo;
    if (hasVideo) {
        // The source pane is hidden on most pages, and has no size of its own then.
        const PictureFrame frame = m_state.sourceFrame();
        // The output pane's width stands in for that of the source pane.
        m_setup.sourceSize =
            sourcePane->calcVideoHint(outputPane->width(), frame.size, frame.aspectNum, frame.aspectDen);
        announceVideo(*sourcePane, m_setup.sourceSize, m_state.input.video3D.sourceLayout);
    }
    if (writesVideo) {
        m_setup.renderSize = prepareViewer(*outputPane, m_state.outputFrame(), m_state.input.output3DMode());
        m_setup.watermarkFrame = m_state.outputFrame().size;
    }

    const QString audioPicture = audioPicturePath(QStringLiteral("audiopreview_edit.png"));
    // Called in either case, because a false flag also turns off the static picture of an earlier
    // item.
    sourcePane->setShowStaticPicture(!hasVideo, audioPicture);
    outputPane->setShowStaticPicture(!writesVideo, audioPicture);
}

void ZvVideoEditorEx::setUpSeekingBar()
{
    const TrimRange range = m_loaded ? TrimRange::of(m_state.input) : TrimRange();
    // With nothing loaded the bar gets the range 0 to 1, so that it is never empty. The duration
    // is cut to a whole number.
    m_ui->playSeekingBar->setRange(0, m_loaded ? int(m_state.input.mediaInfo.duration) : 1);
    m_ui->playSeekingBar->setUsableRange(range.start, range.end);
    showTrimStart();
}

// Also runs when the preview has stopped, which puts the position back to the trim start and not
// to zero.
void ZvVideoEditorEx::showTrimStart()
{
    updatePlayPosition(m_loaded ? int(m_state.input.trimStart) : 0);
}

void ZvVideoEditorEx::updatePlayPosition(int position)
{
    m_transport.showPosition(position);
}

void ZvVideoEditorEx::showPlayPosition(int position)
{
    const double duration = m_loaded ? m_state.input.mediaInfo.duration : 0;
    m_ui->labelPlayPosition->setText(QStringLiteral("%1/%2").arg(clockText(position), clockText(duration)));
}

void ZvVideoEditorEx::updateOriginalInfo()
{
    // While a child is edited the source labels show only their captions, as an empty EditInfo has
    // no values; the output labels are filled for children too.
    const EditInfo info = m_loaded && !isEditingChild() ? EditInfo::ofSource(m_state.input) : EditInfo();
    showValue(m_ui->labelOrgResolution, tr("Resolution:"), info.resolution);
    showValue(m_ui->labelOrgAspectRatio, tr("Aspect Ratio:"), info.aspectRatio);
    showValue(m_ui->labelOrgChannels, tr("Channels:"), info.channels);
}

void ZvVideoEditorEx::updateOutputInfo()
{
    const EditInfo info = m_loaded ? EditInfo::ofOutput(m_state.input, m_state.output) : EditInfo();
    showValue(m_ui->labelOutResolution, tr("Resolution:"), info.resolution);
    showValue(m_ui->labelOutLREyeResolution, tr("Left/Right Eye Size:"), info.eyeSize);
    showValue(m_ui->labelOutAspectRatio, tr("Aspect Ratio:"), info.aspectRatio);
    showValue(m_ui->labelOutChannels, tr("Channels:"), info.channels);
}
