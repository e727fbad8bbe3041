/*
 * Cuts one source into pieces and, after acceptance, builds a new trim item from them. init copies
 * the source's input and fills the piece list, either from the segments of a trim item or with a
 * single piece for a plain item, and sets m_trimItem or m_srcItem to match. The preview starts a
 * little later in postDialogInit, which also makes the chosen piece current. The edited state
 * lives in the list's widgets: isModified compares them with the item, and createNewTrimItem reads
 * them.
 */
#include "editors/zvtrimeditdialog.h"

#include "editors/editpanes.h"
#include "editors/zvtrimpiecewidget.h"
#include "framework/framework.h"
#include "framework/wkmessagebox.h"
#include "model/zvtrimitem.h"
#include "model/zvtrimmediaitem.h"
#include "model/zvvideomodel.h"
#include "preview/previeweditem.h"
#include "preview/previewtransport.h"
#include "ui_zvtrimeditdialog.h"

#include <QKeyEvent>
#include <QTimer>

using namespace std::chrono_literals;
using Thumb = ZvVideoModel::Thumb;

ZvTrimEditDialog::ZvTrimEditDialog(QWidget *parent)
    : WkDialogBase(parent), m_ui(std::make_unique<Ui::ZvTrimEditDialog>()),
      m_transport(std::make_unique<PreviewTransport>(this)), m_log(QStringLiteral("trim_log.txt"))
{
    m_ui->setupUi(this);
    Framework::customStyleNoEtchWin8(m_ui->wkDialogExClient);
    connectPreview();
    connectPieceCommands();
    updatePiecesInfo();
    postCreateDerivedDialog(true, false, nullptr);
}

ZvTrimEditDialog::~ZvTrimEditDialog()
{
    uninitZvPreview();
    // A field that is being typed into reports its value when the window goes.
    if (m_current)
        m_current->disconnect(this);
}

bool ZvTrimEditDialog::init(const QModelIndex &index)
{
    ZvVideoModelItem *item = itemOfIndex(index);
    // A set m_model means that init has already succeeded once; a second run would add its rows to
    // those in the list.
    if (!item || m_model)
        return false;

    // A segment is only a way in: its parent is edited, and its own index decides which row is
    // current first.
    const bool isSegment = item->itemType() == ZvVideoModelItem::Type_TrimMediaItem;
    m_trimItem = qobject_cast<ZvTrimItem *>(isSegment ? item->parentItem() : item);
    if (!m_trimItem && !item->input())
        return false;
    m_model = item->model();
    m_srcItem = m_trimItem ? nullptr : item;
    if (m_trimItem)
        loadTrimItem(isSegment ? item->index() : 0);
    else
        loadPlainItem();

    m_ui->trimSeekingBar->setRange(0, duration());
    m_ui->trimSeekingBar->setTrimStartEnd(0, duration(), TrimRange::minimumLength);
    updatePlayPosition(0, duration());
    updatePiecesInfo();
    m_ui->btnStepFrame->setEnabled(hasVideo());
    m_ui->wdgOrgVideo->setShowStaticPicture(!hasVideo(), audioPicturePath(QStringLiteral("audiopreview_clip.png")));

    // The preview's size comes from the pane, which has its own only when it is shown.
    QTimer::singleShot(1ms, this, &ZvTrimEditDialog::postDialogInit);
    return true;
}

void ZvTrimEditDialog::loadTrimItem(int position)
{
    m_input = *m_trimItem->sourceInput();
    ZvTrimPieceListView *list = m_ui->frmTrimPieceList;
    for (int row = 0; row < m_trimItem->itemCount(); ++row) {
        auto *segment = static_cast<ZvTrimMediaItem *>(m_trimItem->item(row));
        const auto [start, end] = TrimRange::of(*segment->input());
        // The segment stored with the row later tells a kept piece from a new one, which has null
        // there.
        list->appendItem(duration(), start, end, TrimRange::minimumLength, segment)
            ->setThumbnail(segment->thumbnail(), true);
    }
    m_ui->chkMerge->setChecked(m_trimItem->mergeIntoOneFile());
    m_current = list->itemAt(position);
}

void ZvTrimEditDialog::loadPlainItem()
{
    m_input = *m_srcItem->input();
    const auto [start, end] = TrimRange::of(m_input);
    m_current = m_ui->frmTrimPieceList->appendItem(duration(), start, end, TrimRange::minimumLength, nullptr);
    m_current->setThumbnail(standInThumbnail(), false);
    m_awaitingThumbnail = m_current;
}

void ZvTrimEditDialog::postDialogInit()
{
    initZvPreview();
    // m_current is emptied first because onCurrentItemChanged returns at once for a piece that is
    // already current, and would then neither connect it nor show its range.
    m_ui->frmTrimPieceList->setCurrentItem(std::exchange(m_current, nullptr));
}

bool ZvTrimEditDialog::isModified(bool query) const
{
    const QList<ZvTrimPieceWidget *> &pieces = m_ui->frmTrimPieceList->items();
    const bool merge = m_ui->chkMerge->isChecked();
    // With query false a plain item counts as modified in any case. With query true it takes
    // merging, another number of pieces or a moved limit.
    if (m_srcItem)
        return !query || merge || pieces.size() != 1 || pieces.first()->range() != TrimRange::of(m_input);
    if (!m_trimItem)
        return false;

    if (merge != m_trimItem->mergeIntoOneFile() || pieces.size() != m_trimItem->itemCount())
        return true;
    for (int row = 0; row < pieces.size(); ++row) {
        const ZvVideoModelItem *segment = m_trimItem->item(row);
        // Rows are compared by identity as well as by range, so B, A, C in place of A, B, C is a
        // change even where the times are equal.
        if (pieces[row]->pieceItem() != segment || pieces[row]->range() != TrimRange::of(*segment->input()))
            return true;
    }
    return false;
}

bool ZvTrimEditDialog::createNewTrimItem(ZvVideoModelItem **item, bool &wasTrimItem, const QModelIndex &profile) const
{
    // A failure leaves *item null, but wasTrimItem is already set once these checks are passed.
    if (!item || *item || (!m_trimItem && !m_srcItem))
        return false;
    wasTrimItem = m_trimItem;

    const bool merge = m_ui->chkMerge->isChecked();
    auto trim = std::make_unique<ZvTrimItem>(m_model);
    // The flag before the profile is true only where the old item was merged and the new one is
    // merged too.
    const bool initialised =
        m_trimItem ? trim->initFromTrimItem(m_trimItem, merge, merge && m_trimItem->mergeIntoOneFile(), profile)
                   : trim->initFromItem(m_srcItem, merge, profile);
    if (!initialised)
        return false;
    m_model->giveDefaultThumbnails(trim.get(), merge ? Thumb::TrimMerge : Thumb::Trim);

    for (const ZvTrimPieceWidget *piece : m_ui->frmTrimPieceList->items()) {
        ZvTrimMediaItem *segment = createSegmentItem(*piece, trim.get(), profile);
        if (!segment)
            return false;
        trim->appendItem(segment);
    }
    *item = trim.release();
    return true;
}

ZvTrimMediaItem *ZvTrimEditDialog::createSegmentItem(const ZvTrimPieceWidget &piece, ZvTrimItem *trim,
                                                     const QModelIndex &profile) const
{
    auto segment = std::make_unique<ZvTrimMediaItem>(m_model, trim);
    segment->setParentItem(trim);
    const double start = piece.trimStart();
    // Pieces count in whole numbers, so a length of 10.6 is 10 on the bar; exactEnd is given the
    // uncut length.
    const double end = piece.range().exactEnd(m_input.mediaInfo.duration);

    bool initialised = false;
    if (m_srcItem) {
        initialised = segment->initFromItem(m_srcItem, start, end, profile);
    } else if (piece.pieceItem()) {
        // True only where the files are separate both before and after; a change to or from
        // merging makes it false.
        const bool keepOutput = !trim->mergeIntoOneFile() && !m_trimItem->mergeIntoOneFile();
        initialised = segment->initFromPiece(piece.pieceItem(), start, end, keepOutput, profile);
    } else {
        // A piece made in this dialog has no segment behind it and draws on the new trim item,
        // which must therefore be initialised before its segments are created.
        initialised = segment->initFromTrimItem(trim, start, end, profile);
    }
    if (!initialised)
        return nullptr;

    if (hasVideo() && piece.isThumbnailValid()) {
        segment->setThumbnail(piece.thumbnail());
        segment->setDecorationThumbnail(piece.thumbnail());
    } else {
        m_model->giveDefaultThumbnails(segment.get(), hasVideo() ? Thumb::Video : Thumb::Audio);
    }
    return segment.release();
}

int ZvTrimEditDialog::currentSelItemIndex() const
{
    return m_ui->frmTrimPieceList->indexOf(m_current);
}

ZvVideoModelItem *ZvTrimEditDialog::editSrcItem() const
{
    return m_srcItem;
}

ZvVideoModelItem *ZvTrimEditDialog::editTrimItem() const
{
    return m_trimItem;
}

QDialogButtonBox::StandardButton ZvTrimEditDialog::querySavingModification()
{
    if (!isModified(true))
        return QDialogButtonBox::No;
    return QDialogButtonBox::StandardButton(
        WkMessageBox::question(this, tr("Clip"), tr("You have changed some settings, do you want to save?"),
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes));
}

void ZvTrimEditDialog::reject()
{
    // Cancel matches neither branch below and leaves the dialog open.
    const QDialogButtonBox::StandardButton answer = querySavingModification();
    if (answer == QDialogButtonBox::Yes)
        accept();
    else if (answer == QDialogButtonBox::No)
        WkDialogBase::reject();
}

void ZvTrimEditDialog::done(int result)
{
    uninitZvPreview();
    WkDialogBase::done(result);
}

void ZvTrimEditDialog::keyPressEvent(QKeyEvent *event)
{
    // The key arrives here only if the focused child has not used it, so in a text field Delete
    // still edits the text.
    if (event->key() == Qt::Key_Delete)
        onBtnPieceRemoveClicked();
    else
        WkDialogBase::keyPressEvent(event);
}

void ZvTrimEditDialog::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_ui->retranslateUi(this);
    m_ui->frmTrimPieceList->retranslateUi();
    // This text is composed in code, where retranslateUi cannot translate it, so it is written
    // anew.
    updatePiecesInfo();
}
