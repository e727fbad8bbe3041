/*
 * Shows the video model as a tree with a delegate for each special column, and turns clicks on
 * rows into commands for the rest of the program. The selection, not Qt's current index, decides
 * which row a command is for: the trigger methods select the row first and emit the signal after a
 * short delay if it is still the only one selected. Changes in the model flow back into the
 * header's check box and, in list mode, into new row heights. Those layouts are gathered by
 * queueItemsLayout(), so that a burst of changes costs one pass.
 */
#include "view/zvvideoview.h"

#include "framework/filedrop.h"
#include "model/zvvideomodel.h"
#include "profile/zvprofilebox.h"
#include "view/zvcheckboxheaderview.h"
#include "view/zvvideoitem3dflagsdelegate.h"
#include "view/zvvideoiteminputdelegate.h"
#include "view/zvvideoitemoperationdelegate.h"
#include "view/zvvideoitemoutputdelegate.h"
#include "view/zvvideoitemprofiledelegate.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

using Item = ZvVideoModelItem;

/// Lets the new selection be seen, and taken up by the player, before the command acts on it.
constexpr std::chrono::milliseconds commandDelay{200};

constexpr const char *columnKeys[] = {
    Item::zvvideo_column_name,           Item::zvvideo_column_duration,
    Item::zvvideo_column_trimmed_length, Item::zvvideo_column_profile,
    Item::zvvideo_column_operation,      Item::zvvideo_column_output,
    Item::zvvideo_column_3dflags,        nullptr,
};

} // namespace

// The view becomes the delegate's parent and so deletes it, and is also handed over as the view
// the delegate paints for.
template<typename Delegate>
Delegate *ZvVideoView::makeDelegate()
{
    auto *delegate = new Delegate(this);
    delegate->setVideoView(this);
    return delegate;
}

ZvVideoView::ZvVideoView(QWidget *parent)
    : ZvSkinnedTreeView(parent), m_header(new ZvCheckBoxHeaderView(Qt::Horizontal, this)),
      m_inputDelegate(makeDelegate<ZvVideoItemInputDelegate>()),
      m_profileDelegate(makeDelegate<ZvVideoItemProfileDelegate>()),
      m_outputDelegate(makeDelegate<ZvVideoItemOutputDelegate>()),
      m_3DFlagsDelegate(makeDelegate<ZvVideoItem3DFlagsDelegate>()),
      m_operationDelegate(makeDelegate<ZvVideoItemOperationDelegate>())
{
    m_header->setObjectName("zvCheckBoxHeaderView");
    m_header->setVideoView(this);
    setHeader(m_header);
    m_header->setStretchLastSection(false);

    setContextMenuPolicy(Qt::CustomContextMenu);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setRootIsDecorated(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(DoubleClicked | EditKeyPressed);
    // Without tracking, move events arrive only while a button is held, and mouseMoveEvent() could
    // not light up the parts under the cursor.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);

    connect(m_header, &ZvCheckBoxHeaderView::checkStateChanged, this, &ZvVideoView::onHeaderCheckStateChanged);
    connect(m_header, &QHeaderView::sectionResized, this, &ZvVideoView::onHeaderSectionResized);
    connect(this, &QTreeView::clicked, this, &ZvVideoView::profileItemEdit);
    connect(this, &QTreeView::collapsed, this, &ZvVideoView::onItemCollapsed);
    connect(this, &QTreeView::expanded, this, &ZvVideoView::onItemExpanded);
    changeShowViewMode(m_mode);
}

// Ignores null, a model of another type and the model already in use, so the view never goes back
// to having no model once it has one.
void ZvVideoView::setModel(QAbstractItemModel *model)
{
    auto *videoModel = qobject_cast<ZvVideoModel *>(model);
    if (!videoModel || videoModel == m_model)
        return;
    if (m_model) {
        disconnect(m_model, &ZvVideoModel::rowsInserted, this, &ZvVideoView::onModelRowsInserted);
        disconnect(m_model, &ZvVideoModel::rowsRemoved, this, &ZvVideoView::onModelRowsRemoved);
        disconnect(m_model, &ZvVideoModel::dataChanged, this, &ZvVideoView::onModelDataChanged);
    }
    // Stays false to the end of the function, so it also covers the header changes made by
    // changeShowViewMode() below.
    const QScopedValueRollback notSaving(m_savesLayout, false);
    m_model = videoModel;
    QTreeView::setModel(videoModel);
    connect(videoModel, &ZvVideoModel::rowsInserted, this, &ZvVideoView::onModelRowsInserted);
    connect(videoModel, &ZvVideoModel::rowsRemoved, this, &ZvVideoView::onModelRowsRemoved);
    connect(videoModel, &ZvVideoModel::dataChanged, this, &ZvVideoView::onModelDataChanged);
    videoModel->setShownColumns(columnKeys);

    setItemDelegateForColumn(columnOf(Item::zvvideo_column_name), m_inputDelegate);
    // A null delegate hands the column back to the view's general delegate.
    setItemDelegateForColumn(columnOf(Item::zvvideo_column_profile),
                             m_profileDelegateEnabled ? m_profileDelegate : nullptr);
    setItemDelegateForColumn(columnOf(Item::zvvideo_column_operation), m_operationDelegate);
    setItemDelegateForColumn(columnOf(Item::zvvideo_column_output), m_outputDelegate);
    setItemDelegateForColumn(columnOf(Item::zvvideo_column_3dflags), m_3DFlagsDelegate);

    // Qt's own connection would lay all rows out once for every row that is announced.
    disconnect(m_inputDelegate, &QAbstractItemDelegate::sizeHintChanged, this, nullptr);
    // The disconnect has to follow setItemDelegateForColumn(), which makes Qt's connection. It
    // also removes this connection if an earlier model set it up, so a second call does not double
    // it.
    connect(m_inputDelegate, &QAbstractItemDelegate::sizeHintChanged, this, &ZvVideoView::queueItemsLayout);

    m_header->setCheckBoxSection(columnOf(Item::zvvideo_column_name));
    onModelDataChangedImpl();
    changeShowViewMode(m_mode);
}

ZvVideoModel *ZvVideoView::zvVideoModel() const
{
    return m_model;
}

void ZvVideoView::setViewMode(ViewMode mode)
{
    if (mode == m_mode)
        return;
    // Must run while m_mode still names the mode being left.
    saveReportViewState();
    m_mode = mode;
    changeShowViewMode(mode);
    m_inputDelegate->refreshSizeHints({});
}

// Asks for one layout on the next pass of the event loop, however many calls come before it: ten
// size changes in a row give one doItemsLayout(). The call is bound to the view and is dropped if
// the view is destroyed first.
void ZvVideoView::queueItemsLayout()
{
    if (std::exchange(m_layoutQueued, true))
        return;
    const auto layOut = [this] {
        // Cleared before the layout, so a request made during it queues another instead of being
        // lost.
        m_layoutQueued = false;
        doItemsLayout();
    };
    QMetaObject::invokeMethod(this, layOut, Qt::QueuedConnection);
}

// Returns one column 0 index per selected row, in the order of the selection's ranges, which need
// not be the order on screen. A range over rows 2 to 4 gives three indexes. The list is empty
// while there is no selection model.
QList<QModelIndex> ZvVideoView::selectedItems() const
{
    // Rows are only ever selected whole. selectedRows() would search all ranges for each row to make sure.
    QModelIndexList rows;
    for (const QItemSelectionRange &range : selectionModel() ? selectionModel()->selection() : QItemSelection()) {
        if (!range.isValid() || range.left() != 0)
            continue;
        const QModelIndex parent = range.parent();
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(range.model()->index(row, 0, parent));
    }
    return rows;
}

// The row commands act on: the selected one, if it is the only one. With none or several selected
// the result is invalid, even where Qt's currentIndex() is valid.
QModelIndex ZvVideoView::currentItem() const
{
    const QModelIndexList rows = selectedItems();
    return rows.size() == 1 ? rows.first() : QModelIndex();
}

void ZvVideoView::setCurrentItem(const QModelIndex &index)
{
    // The scrolling must see the rows that were just added, at their final heights.
    executeDelayedItemsLayout();
    scrollTo(index, EnsureVisible);
    selectItem(index);
}

// Replaces the selection with the whole row of the index; an invalid index clears it. Qt's current
// index is left as it is, unlike in signalCommand().
void ZvVideoView::selectItem(const QModelIndex &index)
{
    if (!selectionModel() || !m_model)
        return;
    // Starting at column 0 matters, as selectedItems() skips ranges that begin elsewhere.
    const QItemSelection row(index.siblingAtColumn(0), index.siblingAtColumn(m_model->columnCount() - 1));
    selectionModel()->select(index.isValid() ? row : QItemSelection(),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ZvVideoView::isItemSelected(const QModelIndex &index) const
{
    return m_model && selectionModel() && selectionModel()->isSelected(index.siblingAtColumn(0));
}

void ZvVideoView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    emit selectedItemsChanged(selectedItems());
}

// Reads where the cursor is now rather than where an event saw it, so it can be used while
// painting, when there is no mouse event.
QPoint ZvVideoView::cursorPosition() const
{
    return viewport()->mapFromGlobal(QCursor::pos());
}

QModelIndex ZvVideoView::hoverIndex() const
{
    const QPoint position = cursorPosition();
    return viewport()->rect().contains(position) ? indexAt(position) : QModelIndex();
}

// Compares the items behind the indexes, so two cells in different columns of one row count as the
// same.
bool ZvVideoView::areIndicesOfSameRow(const QModelIndex &a, const QModelIndex &b) const
{
    return m_model && m_model->itemByModelIndex(a) == m_model->itemByModelIndex(b);
}

// Starts or pauses the row. Pausing is signalled at once, and only if the playing row is the
// current one; playing goes through the delayed signalCommand(). True means the row has a source,
// not that a signal was sent.
bool ZvVideoView::triggerItemPlayEvent(const QModelIndex &index)
{
    const Item *item = m_model ? m_model->itemByModelIndex(index) : nullptr;
    if (!item || !item->input())
        return false;
    if (item->playState() != Item::PlayState_Playing)
        signalCommand(index, &ZvVideoView::triggerCurItemPlay);
    else if (areIndicesOfSameRow(index, currentItem()))
        emit triggerCurItemPause();
    return true;
}

// Like the delete and move methods below, asks the operation delegate first, so a command that is
// disabled for this row is refused here as well. True means the command was scheduled;
// signalCommand() may still drop it.
bool ZvVideoView::triggerItemProfileSetting(const QModelIndex &index)
{
    if (!m_operationDelegate->isEnabled(ZvVideoItemOperationDelegate::ProfileSetting, index))
        return false;
    signalCommand(index, &ZvVideoView::triggerCurItemProfileSetting);
    return true;
}

bool ZvVideoView::triggerItemDelete(const QModelIndex &index)
{
    if (!m_operationDelegate->isEnabled(ZvVideoItemOperationDelegate::Delete, index))
        return false;
    signalCommand(index, &ZvVideoView::triggerCurItemDelete);
    return true;
}

bool ZvVideoView::triggerItemMoveUp(const QModelIndex &index)
{
    if (!m_operationDelegate->isEnabled(ZvVideoItemOperationDelegate::MoveUp, index))
        return false;
    signalCommand(index, &ZvVideoView::triggerCurItemMoveUp);
    return true;
}

bool ZvVideoView::triggerItemMoveDown(const QModelIndex &index)
{
    if (!m_operationDelegate->isEnabled(ZvVideoItemOperationDelegate::MoveDown, index))
        return false;
    signalCommand(index, &ZvVideoView::triggerCurItemMoveDown);
    return true;
}

void ZvVideoView::signalCommand(const QModelIndex &index, void (ZvVideoView::*command)())
{
    // With the flags spelled out, a held Shift or Ctrl key cannot widen the command to other rows.
    if (!areIndicesOfSameRow(index, currentItem()))
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The item is remembered instead of the index, because rows can move or vanish during the
    // delay; the pointer turns null if the item is destroyed. After a click on row 3 and another
    // on row 5 within 200 ms, the first timer finds row 5 selected and does nothing, and the
    // second one runs its command.
    QTimer::singleShot(commandDelay, this, [this, command, clicked = QPointer(m_model->itemByModelIndex(index))] {
        // The command acts on the selection, which a second click may have moved or put behind a dialog.
        if (clicked && m_model->itemByModelIndex(currentItem()) == clicked && !QApplication::activeModalWidget())
            (this->*command)();
    });
}

// Opens the profile box on a single click, where the edit triggers would need a double click. It
// is called from the clicked signal and ignores other columns, right clicks and cells that cannot
// be edited.
void ZvVideoView::profileItemEdit(const QModelIndex &idxItem)
{
    if (!idxItem.isValid() || idxItem.column() != columnOf(Item::zvvideo_column_profile) || m_rightButtonReleased
        || !idxItem.flags().testFlag(Qt::ItemIsEditable))
        return;
    // Taking the focus from an editor still open on the current cell makes its delegate commit and
    // close it.
    if (indexWidget(currentIndex()))
        setFocus(Qt::OtherFocusReason);
    edit(idxItem);
    // The editor that edit() just created is found through its index. Opening its list here saves
    // a second click, and the pending flag has the next mouse move return the focus to the view.
    if (auto *box = qobject_cast<ZvProfileBox *>(indexWidget(idxItem))) {
        box->showPopup();
        m_focusReturnPending = true;
    }
}

void ZvVideoView::onModelRowsInserted(const QModelIndex &parent, int, int)
{
    // A layout that is already on its way covers these rows too.
    if (m_mode == ViewMode_List && !m_layoutQueued)
        m_inputDelegate->refreshSizeHints(parent);
    onModelDataChangedImpl();
}

// Removal needs the same two updates: heights below the parent in list mode, and the header's
// check state.
void ZvVideoView::onModelRowsRemoved(const QModelIndex &parent, int start, int end)
{
    onModelRowsInserted(parent, start, end);
}

void ZvVideoView::onModelDataChanged(const QModelIndex &topLeft, const QModelIndex &)
{
    // The virtual root stands for the check state of the whole list, so its change concerns the
    // header and not a row.
    if (m_model->isItemVirtualRootItem(topLeft))
        onModelDataChangedImpl();
    else if (m_mode == ViewMode_List)
        viewport()->update(); // A card shows the values of hidden columns too.
}

void ZvVideoView::onModelDataChangedImpl()
{
    if (!m_model)
        return;
    // Setting the state can make the header report a change, which would come back through
    // onHeaderCheckStateChanged() and check or uncheck every item. The flag marks the change as
    // the view's own.
    const QScopedValueRollback refreshing(m_refreshingHeader, true);
    // An empty list counts as unchecked. The partial state is what remains when the root is
    // neither fully unchecked nor fully checked.
    if (m_model->rowCount() == 0 || m_model->isVirtualRootUnchecked())
        m_header->setCheckState(Qt::Unchecked);
    else
        m_header->setCheckState(m_model->isVirtualRootChecked() ? Qt::Checked : Qt::PartiallyChecked);
}

// Passes the user's click on to all items. A partial state is no instruction and changes nothing.
void ZvVideoView::onHeaderCheckStateChanged(int state)
{
    if (!m_model || m_refreshingHeader)
        return;
    if (state == Qt::Checked)
        m_model->checkAll();
    else if (state == Qt::Unchecked)
        m_model->uncheckAll();
}

void ZvVideoView::onItemCollapsed(const QModelIndex &index)
{
    // The group's bottom strip moves between this row and its last child.
    if (m_mode == ViewMode_List && !m_model->isItemFirstLevelItem(index) && m_model->isItemLastChild(index))
        emit m_inputDelegate->sizeHintChanged(index);
}

// Expanding moves the strip the other way, and the same row needs a new height.
void ZvVideoView::onItemExpanded(const QModelIndex &index)
{
    onItemCollapsed(index);
}

void ZvVideoView::mouseReleaseEvent(QMouseEvent *event)
{
    // Set before the base class handles the release, because that is where clicked is emitted and
    // profileItemEdit() reads the flag.
    m_rightButtonReleased = event->button() == Qt::RightButton;
    QTreeView::mouseReleaseEvent(event);
}

void ZvVideoView::mouseMoveEvent(QMouseEvent *event)
{
    // These cells have parts that light up under the cursor.
    const QModelIndex hovered = hoverIndex();
    for (const char *key : {Item::zvvideo_column_name, Item::zvvideo_column_profile, Item::zvvideo_column_operation}) {
        if (hovered.column() == columnOf(key))
            update(hovered);
    }
    // The first move after a profile box was opened only returns the focus; it is not passed to
    // the base class. The exchange clears the flag, so later moves are handled as usual.
    if (std::exchange(m_focusReturnPending, false)) {
        setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

bool ZvVideoView::viewportEvent(QEvent *event)
{
    // A right click outside the selection selects that row before the menu is requested, so the
    // menu applies to what was clicked. Inside the selection, several selected rows stay selected;
    // on empty space the selection is cleared.
    if (event->type() == QEvent::ContextMenu) {
        const QModelIndex index = indexAt(static_cast<QContextMenuEvent *>(event)->pos());
        if (!isItemSelected(index))
            selectItem(index);
    }
    return QTreeView::viewportEvent(event);
}

void ZvVideoView::dragEnterEvent(QDragEnterEvent *event)
{
    acceptFileDrag(event);
}

void ZvVideoView::dragMoveEvent(QDragMoveEvent *event)
{
    acceptFileDrag(event);
}

void ZvVideoView::dropEvent(QDropEvent *event)
{
    // The drop is tested again with the check used for entering and moving, and the paths are
    // emitted only if it passes.
    if (acceptFileDrag(event))
        emit fileDropped(droppedPaths(event));
}
