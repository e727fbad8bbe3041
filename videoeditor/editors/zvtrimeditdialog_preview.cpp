/*
 * Runs the preview of the whole source and takes the pieces' thumbnails from its frames. Positions
 * count from the start of the source, on the same scale as the limits of the pieces. A section is
 * played by seeking to its start, playing, and stopping from onProgressChanged at its end. A
 * thumbnail is borrowed from a piece with the same start, taken from the last frame, or sought:
 * the seek carries the piece as its cookie, onSeekDone makes that piece the waiting one, and the
 * next usable frame goes to it.
 */
#include "editors/zvtrimeditdialog.h"

#include "editors/zvtrimpiecewidget.h"
#include "framework/clockformat.h"
#include "model/zvvideomodel.h"
#include "preview/pictureframe.h"
#include "preview/previewtransport.h"
#include "ui_zvtrimeditdialog.h"

#include <QTimer>

using namespace std::chrono_literals;

namespace {

constexpr QSize thumbnailSize(160, 120);
/// A frame this much before a segment's start may still stand for it.
constexpr double thumbnailLead = 0.2;

/// The whole source without its edits, but with its choice of tracks.
CIInput uneditedSource(CIInput input)
{
    // The parameter is a copy, so m_input keeps the trim that isModified compares with.
    const AVFileMediaInfo &info = input.mediaInfo;
    input.editKinds = defaultEditKinds;
    input.effect = {0, 0, 0, 0, fullVolume, info.interlaced};
    input.trimStart = 0;
    // A length of 0 stands for the whole source, which lets the preview reach places outside the
    // item's present trim.
    input.trimLength = 0;
    input.crop = {0, 0, info.width, info.height};
    input.zoomMode = ZoomMode::Letterbox;
    input.watermark.file = nullptr;
    input.video3D = {};
    return input;
}

} // namespace

void ZvTrimEditDialog::connectPreview()
{
    PreviewTransport *transport = m_transport.get();
    TransportControls controls(*m_ui, m_ui->trimSeekingBar);
    controls.whileStopped = {m_ui->btnPlayTrim};
    transport->addControls(controls);

    connect(m_ui->btnPlayTrim, &QToolButton::clicked, this, &ZvTrimEditDialog::onBtnPlayTrimClicked);
    connect(transport, &PreviewTransport::playRequested, transport, &PreviewTransport::play);
    connect(transport, &PreviewTransport::stopped, this, &ZvTrimEditDialog::onPreviewStopped);
    connect(transport, &PreviewTransport::progressChanged, this, &ZvTrimEditDialog::onProgressChanged);
    connect(transport, &PreviewTransport::positionShown, this,
            [this](int seconds) { m_ui->labelCurrentTime->setText(clockText(seconds)); });
    connect(transport, &PreviewTransport::gotRenderFrame, this, &ZvTrimEditDialog::onGotOutputOriginal);
    connect(transport, &PreviewTransport::seekDone, this, &ZvTrimEditDialog::onSeekDone);
    connect(transport, &PreviewTransport::gotOutputLog, this, [this](const QString &text) { m_log.write(text); });
}

bool ZvTrimEditDialog::initZvPreview()
{
    PreviewSetup setup;
    if (hasVideo())
        setup.renderSize = prepareViewer(*m_ui->wdgOrgVideo, PictureFrame::ofSource(m_input), Mode3D::Off);
    m_transport->createPreview();
    const bool ready = m_transport->initPreview(uneditedSource(m_input), setup);
    m_transport->engine()->PauseAfterPlay();
    return ready;
}

void ZvTrimEditDialog::uninitZvPreview()
{
    // Both done() and the destructor come here, so this has to bear being called twice.
    m_transport->releasePreview();
}

bool ZvTrimEditDialog::previewVolume(int &volume) const
{
    return m_transport->previewVolume(volume);
}

void ZvTrimEditDialog::setPreviewVolume(bool soundOn, int volume)
{
    m_transport->setPreviewVolume(soundOn, volume);
}

int ZvTrimEditDialog::playPosition() const
{
    // duration() has lost its fraction, so a source of 10.6 can play past 10; the limit keeps new
    // trim points within the bar.
    return std::min(m_transport->position(), duration());
}

void ZvTrimEditDialog::onBtnPlayTrimClicked()
{
    if (!m_transport->engine() || !m_current)
        return;
    // Set before the seek, so that the piece commands are already locked between this click and
    // the delayed start.
    m_playingSection = true;
    updatePieceCtrlButtonState();
    m_transport->seek(m_current->trimStart());
    onProgressChanged(m_current->trimStart());
    QTimer::singleShot(1ms, this, &ZvTrimEditDialog::postBtnPlayTrimClicked);
}

void ZvTrimEditDialog::postBtnPlayTrimClicked()
{
    // A stop during the delay clears the flag, and playback then does not start.
    if (m_playingSection)
        m_transport->play();
}

void ZvTrimEditDialog::onPreviewStopped()
{
    m_playingSection = false;
    updatePieceCtrlButtonState();
    QTimer::singleShot(1ms, this, &ZvTrimEditDialog::postPreviewStopped);
}

void ZvTrimEditDialog::postPreviewStopped()
{
    // During the delay the preview may have been released or started again, and a new playback
    // must not have its display thrown back to 0.
    if (!m_transport->engine() || !m_transport->isIdle())
        return;
    m_transport->engine()->PauseAfterPlay();
    // Where the user holds the bar, the display stays with the hand, and the release seeks there.
    updatePlayPosition(0, duration());
    updateBtnTrimStartEndState(0);
}

void ZvTrimEditDialog::onProgressChanged(int nProgress)
{
    updatePlayPosition(nProgress, duration());
    updateBtnTrimStartEndState(nProgress);
    // The end counts for a section only; ordinary playback runs on past it. A section from 10 to
    // 20 stops at the report of 20.
    if (m_playingSection && m_current && nProgress >= m_current->trimEnd())
        m_transport->stop();
}

void ZvTrimEditDialog::updatePlayPosition(int position, int duration)
{
    m_transport->showPosition(position);
    m_ui->labelTotalTime->setText(clockText(duration));
}

void ZvTrimEditDialog::onGotOutputOriginal(const QImage &frame, double timestamp)
{
    m_ui->wdgOrgVideo->onUpdateVideo(frame);
    m_cachedImage = frame.scaled(thumbnailSize);
    m_cachedTime = timestamp;
    // The exchange ends the waiting, so one frame is taken and later ones leave the picture alone.
    // For a start of 10 a frame from 9.7 is refused and the piece goes on waiting, while 9.85 will
    // do.
    if (m_awaitingThumbnail && isCachedImageUsable(m_awaitingThumbnail->trimStart()))
        std::exchange(m_awaitingThumbnail, nullptr)->setThumbnail(m_cachedImage, true);
}

void ZvTrimEditDialog::onSeekDone(void *cookie)
{
    auto *piece = static_cast<ZvTrimPieceWidget *>(cookie);
    // The piece may have been removed during the seek, so the pointer is not followed here before
    // the list has confirmed it.
    if (m_ui->frmTrimPieceList->contains(piece))
        m_awaitingThumbnail = piece;
}

bool ZvTrimEditDialog::isCachedImageUsable(double seconds) const
{
    return !m_cachedImage.isNull() && seconds - thumbnailLead <= m_cachedTime;
}

QImage ZvTrimEditDialog::standInThumbnail() const
{
    return hasVideo() ? m_model->imgThumbVideoImage() : m_model->imgThumbAudioImage();
}

bool ZvTrimEditDialog::retrieveThumbnailFromOtherPiece(ZvTrimPieceWidget *piece) const
{
    for (const ZvTrimPieceWidget *other : m_ui->frmTrimPieceList->items()) {
        // Equal starts are enough, because the picture shows the start of a piece whatever its
        // end.
        if (other != piece && other->trimStart() == piece->trimStart() && other->isThumbnailValid())
            return piece->setThumbnail(other->thumbnail(), true);
    }
    return false;
}

void ZvTrimEditDialog::takeThumbnailAtPlayPosition(ZvTrimPieceWidget *piece)
{
    // The cheapest way comes first: another piece's picture, then the last frame, and only then a
    // seek.
    if (!hasVideo() || retrieveThumbnailFromOtherPiece(piece))
        return;
    if (isCachedImageUsable(piece->trimStart()))
        piece->setThumbnail(m_cachedImage, true);
    else
        seekForThumbnail(piece);
}

void ZvTrimEditDialog::seekForThumbnail(ZvTrimPieceWidget *piece)
{
    // Without an engine the piece simply keeps the picture it has.
    if (QFFPreviewWrapper *engine = m_transport->engine())
        engine->SeekPosWithCookie(piece->trimStart(), piece);
}
