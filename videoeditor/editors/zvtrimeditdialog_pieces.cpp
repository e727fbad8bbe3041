/*
 * Turns the buttons, the seeking bar and the fields of the current piece into changes of the piece
 * list. A changed limit goes to the piece first, then showCurrentRange brings the bar, the labels
 * and the trim buttons in line, and where needed the preview seeks or a thumbnail is looked for.
 * m_current follows the list's currentItemChanged signal, and the limit signals of the current
 * piece alone are connected. While a section plays, m_playingSection locks the commands that add,
 * split, remove or move pieces.
 */
#include "editors/zvtrimeditdialog.h"

#include "editors/zvtrimpiecewidget.h"
#include "framework/clockformat.h"
#include "model/zvvideomodel.h"
#include "preview/previewtransport.h"
#include "ui_zvtrimeditdialog.h"

namespace {

// For a piece from 10 to 20, 5 and 15 pass; 10 would change nothing, and 20 would leave no length.
bool canStartAt(const TrimRange &range, int position)
{
    return position < range.end && position != range.start;
}

// The mirror case: for 10 to 20, 15 and 25 pass, while 10 and 20 do not.
bool canEndAt(const TrimRange &range, int position)
{
    return position > range.start && position != range.end;
}

// Both limits are excluded, since a cut there would leave one side empty: 10 to 20 can be split
// from 11 to 19.
bool canSplitAt(const TrimRange &range, int position)
{
    return range.start < position && position < range.end;
}

} // namespace

void ZvTrimEditDialog::connectPieceCommands()
{
    const std::pair<QToolButton *, void (ZvTrimEditDialog::*)()> commands[] = {
        {m_ui->btnTrimStart, &ZvTrimEditDialog::onBtnTrimStartClicked},
        {m_ui->btnTrimEnd, &ZvTrimEditDialog::onBtnTrimEndClicked},
        {m_ui->btnPieceNew, &ZvTrimEditDialog::onBtnPieceNewClicked},
        {m_ui->btnPieceNew2, &ZvTrimEditDialog::onBtnPieceNewClicked},
        {m_ui->btnPieceSplit, &ZvTrimEditDialog::onBtnPieceSplitClicked},
        {m_ui->btnPieceRemove, &ZvTrimEditDialog::onBtnPieceRemoveClicked},
        {m_ui->btnPieceMoveUp, &ZvTrimEditDialog::onBtnPieceMoveUpClicked},
        {m_ui->btnPieceMoveDown, &ZvTrimEditDialog::onBtnPieceMoveDownClicked},
    };
    for (const auto &[button, command] : commands)
        connect(button, &QToolButton::clicked, this, command);

    connect(m_ui->trimSeekingBar, &WkTrimSeekingBar::trimStartChanged, this,
            &ZvTrimEditDialog::onTrimSeekingBarTrimStartChanged);
    connect(m_ui->trimSeekingBar, &WkTrimSeekingBar::trimEndChanged, this,
            &ZvTrimEditDialog::onTrimSeekingBarTrimEndChanged);
    connect(m_ui->frmTrimPieceList, &ZvTrimPieceListView::currentItemChanged, this,
            &ZvTrimEditDialog::onCurrentItemChanged);
}

bool ZvTrimEditDialog::canEditPieces() const
{
    return m_transport->engine() && m_current && !m_playingSection;
}

void ZvTrimEditDialog::onCurrentItemChanged(ZvTrimPieceWidget *pItem)
{
    if (pItem == m_current)
        return;
    // The old piece has to let go first, or its fields would go on acting on the new one.
    if (m_current)
        m_current->disconnect(this);
    // onProgressChanged reads the section's end from m_current, so playback is stopped before
    // another piece takes that place.
    if (m_playingSection)
        m_transport->stop();
    m_current = pItem;
    if (!pItem)
        return;

    connect(pItem, &ZvTrimPieceWidget::trimStartChanged, this, &ZvTrimEditDialog::onCurSelPieceWdgTrimStartChanged);
    connect(pItem, &ZvTrimPieceWidget::trimEndChanged, this, &ZvTrimEditDialog::onCurSelPieceWdgTrimEndChanged);
    showCurrentRange(playPosition());
    updatePieceCtrlButtonState();
}

void ZvTrimEditDialog::onBtnTrimStartClicked()
{
    const int position = playPosition();
    // canEditPieces is not asked here, so the start can also be set while a section plays.
    if (!m_transport->engine() || !m_current || !canStartAt(m_current->range(), position))
        return;
    m_current->onTrimStartChanged(position);
    showCurrentRange(position);
    takeThumbnailAtPlayPosition(m_current);
}

void ZvTrimEditDialog::onBtnTrimEndClicked()
{
    const int position = playPosition();
    // This works during a section too. With the end set to the play position, onProgressChanged
    // stops playback at the next report that has reached it.
    if (!m_transport->engine() || !m_current || !canEndAt(m_current->range(), position))
        return;
    m_current->onTrimEndChanged(position);
    showCurrentRange(position);
}

void ZvTrimEditDialog::onBtnPieceNewClicked()
{
    if (canEditPieces())
        createNewPieceImpl(playPosition());
}

void ZvTrimEditDialog::onBtnPieceSplitClicked()
{
    const int position = playPosition();
    if (!canEditPieces() || !canSplitAt(m_current->range(), position))
        return;
    m_current->onTrimEndChanged(position);
    createNewPieceImpl(position);
}

// With a duration of 60 and a minimum length of 1, a start of 60 becomes 59. The outer max gives 0
// for a source shorter than the minimum.
void ZvTrimEditDialog::createNewPieceImpl(int start)
{
    // The records would read a segment without length as the whole source.
    start = std::max(0, std::min(start, duration() - TrimRange::minimumLength));
    ZvTrimPieceListView *list = m_ui->frmTrimPieceList;
    ZvTrimPieceWidget *piece =
        list->insertItemAfter(m_current, duration(), start, duration(), TrimRange::minimumLength, nullptr);
    piece->setThumbnail(standInThumbnail(), false);
    takeThumbnailAtPlayPosition(piece);
    list->setCurrentItem(piece);
}

void ZvTrimEditDialog::onBtnPieceRemoveClicked()
{
    // The Delete key leads here as well, whatever the state of the button, so the conditions are
    // checked again. The last remaining piece cannot be removed.
    if (canEditPieces() && m_ui->frmTrimPieceList->count() > 1)
        m_ui->frmTrimPieceList->removeItem(m_current, true);
}

void ZvTrimEditDialog::onBtnPieceMoveUpClicked()
{
    // A moved piece stays current, so no currentItemChanged comes to refresh the buttons.
    if (canEditPieces() && m_ui->frmTrimPieceList->moveItemUp(m_current))
        updatePieceCtrlButtonState();
}

void ZvTrimEditDialog::onBtnPieceMoveDownClicked()
{
    if (canEditPieces() && m_ui->frmTrimPieceList->moveItemDown(m_current))
        updatePieceCtrlButtonState();
}

void ZvTrimEditDialog::onTrimSeekingBarTrimStartChanged(int value)
{
    // showCurrentRange sets the bar in its turn; a value that the piece already has is dropped
    // here, so an echo goes no further.
    if (!m_current || value == m_current->trimStart())
        return;
    m_current->onTrimStartChanged(value);
    onCurSelPieceWdgTrimStartChanged(value);
}

void ZvTrimEditDialog::onTrimSeekingBarTrimEndChanged(int value)
{
    if (!m_current || value == m_current->trimEnd())
        return;
    m_current->onTrimEndChanged(value);
    onCurSelPieceWdgTrimEndChanged(value);
}

void ZvTrimEditDialog::onCurSelPieceWdgTrimStartChanged(int value)
{
    showCurrentRange(value);
    // Both branches seek to the new start. The seek for a thumbnail also carries the piece along,
    // and is needed only when no other piece has a picture of the same start.
    if (hasVideo() && !retrieveThumbnailFromOtherPiece(m_current))
        seekForThumbnail(m_current);
    else
        m_transport->seek(value);
}

void ZvTrimEditDialog::onCurSelPieceWdgTrimEndChanged(int value)
{
    // The thumbnail belongs to the start, so a new end leaves it alone.
    showCurrentRange(value);
    m_transport->seek(value);
}

// Needs a current piece. The position is handed in because the limit handlers call this before
// they seek, when the transport may still stand elsewhere.
void ZvTrimEditDialog::showCurrentRange(int position)
{
    m_ui->trimSeekingBar->setTrimStartEnd(m_current->trimStart(), m_current->trimEnd(), TrimRange::minimumLength);
    updateBtnTrimStartEndState(position);
    updateTrimRangeLabel();
    updatePiecesInfo();
}

void ZvTrimEditDialog::updateBtnTrimStartEndState(int position)
{
    // Preview signals lead here too, and they can come while no piece is current.
    if (!m_current)
        return;
    const TrimRange range = m_current->range();
    m_ui->btnPieceSplit->setEnabled(!m_playingSection && canSplitAt(range, position));
    m_ui->btnTrimStart->setEnabled(canStartAt(range, position));
    m_ui->btnTrimEnd->setEnabled(canEndAt(range, position));
}

void ZvTrimEditDialog::updatePieceCtrlButtonState()
{
    const int count = m_ui->frmTrimPieceList->count();
    const int position = currentSelItemIndex();
    const bool free = !m_playingSection;
    m_ui->btnPieceNew->setEnabled(free);
    m_ui->btnPieceNew2->setEnabled(free);
    m_ui->btnPieceRemove->setEnabled(free && count > 1);
    m_ui->btnPieceMoveUp->setEnabled(free && position > 0);
    // With 3 pieces and the last one current, position is 2: it can move up, but 2 < 2 fails and
    // it cannot move down.
    m_ui->btnPieceMoveDown->setEnabled(free && position < count - 1);
}

void ZvTrimEditDialog::updateTrimRangeLabel()
{
    m_ui->labelTrimStart->setText(clockText(m_current->trimStart()));
    m_ui->labelTrimEnd->setText(clockText(m_current->trimEnd()));
}

void ZvTrimEditDialog::updatePiecesInfo()
{
    const ZvTrimPieceListView *list = m_ui->frmTrimPieceList;
    m_ui->labelPiecesInfo->setText(
        tr("%1 Segment(s) / Total Duration %2").arg(QString::number(list->count()), clockText(list->totalDuration())));
}
