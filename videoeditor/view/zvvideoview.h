#pragma once

#include "view/zvskinnedtreeview.h"

#include <QPointer>

class ZvCheckBoxHeaderView;
class ZvVideoItem3DFlagsDelegate;
class ZvVideoItemInputDelegate;
class ZvVideoItemOperationDelegate;
class ZvVideoItemOutputDelegate;
class ZvVideoItemProfileDelegate;
class ZvVideoModel;

/// Shows the media list as skinned cards or as a table, and turns the buttons of its rows into
/// commands. It does not own the model. GUI thread only.
class ZvVideoView : public ZvSkinnedTreeView
{
    Q_OBJECT

public:
    enum ViewMode { ViewMode_List = 1, ViewMode_Report = 2 };
    Q_ENUM(ViewMode)

    explicit ZvVideoView(QWidget *parent = nullptr);

    /// Anything but a ZvVideoModel is ignored.
    void setModel(QAbstractItemModel *model) override;
    ZvVideoModel *zvVideoModel() const;
    ViewMode viewMode() const { return m_mode; }
    void setViewMode(ViewMode mode);
    /// The Profile column of the next model gets no editor.
    void hideProfileColumn() { m_profileDelegateEnabled = false; }

    /// The selected rows, in column 0.
    QList<QModelIndex> selectedItems() const;
    /// The selected row, when there is exactly one.
    QModelIndex currentItem() const;
    /// Scrolls to the row and selects it alone.
    void setCurrentItem(const QModelIndex &index);
    void selectItem(const QModelIndex &index);
    bool isItemSelected(const QModelIndex &index) const;
    /// Whether this is the lowest row on show of an expanded top-level row.
    bool isItemVisibleGroupLastItem(const QModelIndex &index) const;
    /// In the viewport's coordinates.
    QPoint cursorPosition() const;

    // The buttons of a row. Each selects the row alone and signals a moment later; false when the
    // command does not apply to the row.
    bool triggerItemPlayEvent(const QModelIndex &index);
    bool triggerItemProfileSetting(const QModelIndex &index);
    bool triggerItemDelete(const QModelIndex &index);
    bool triggerItemMoveUp(const QModelIndex &index);
    bool triggerItemMoveDown(const QModelIndex &index);

signals:
    void selectedItemsChanged(const QModelIndexList &lstIndexes);
    /// A URL that is no local file gives an empty path.
    void fileDropped(const QStringList &lstFiles);
    // The commands apply to the selection.
    void triggerCurItemPlay();
    void triggerCurItemPause();
    void triggerCurItemStop();
    void triggerCurItemProfileSetting();
    void triggerCurItemDelete();
    void triggerCurItemMoveUp();
    void triggerCurItemMoveDown();

protected slots:
    void profileItemEdit(const QModelIndex &idxItem);
    void onHeaderSectionResized(int logicalIndex, int oldSize, int newSize);
    void onModelRowsInserted(const QModelIndex &parent, int start, int end);
    void onModelRowsRemoved(const QModelIndex &parent, int start, int end);
    void onModelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void onHeaderCheckStateChanged(int state);
    void onItemCollapsed(const QModelIndex &index);
    void onItemExpanded(const QModelIndex &index);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *) override {}
    void dropEvent(QDropEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

    QModelIndex hoverIndex() const;
    bool areIndicesOfSameRow(const QModelIndex &a, const QModelIndex &b) const;
    int levelForIndex(const QModelIndex &index) const;

    void changeShowViewMode(ViewMode mode);
    void resizeListView();
    void initReportViewState();
    void saveReportViewState();
    void restoreReportViewState();

private:
    struct ColumnWidth
    {
        int column;
        int width;
    };

    template<typename Delegate>
    Delegate *makeDelegate();
    int columnOf(const char *key) const;
    void placeColumn(int column, int position);
    void signalCommand(const QModelIndex &index, void (ZvVideoView::*command)());
    void onModelDataChangedImpl();
    void queueItemsLayout();

    bool showsChildren(const QModelIndex &row) const;
    bool isRowHovered(const QModelIndex &index) const;
    const Card &cardOf(const QModelIndex &index) const;
    QList<int> shownColumns() const;
    void drawCell(QPainter *painter, QStyleOptionViewItem option, const QModelIndex &cell) const;

    QPointer<ZvVideoModel> m_model;
    ViewMode m_mode = ViewMode_List;
    ZvCheckBoxHeaderView *m_header;
    ZvVideoItemInputDelegate *m_inputDelegate;
    ZvVideoItemProfileDelegate *m_profileDelegate;
    ZvVideoItemOutputDelegate *m_outputDelegate;
    ZvVideoItem3DFlagsDelegate *m_3DFlagsDelegate;
    ZvVideoItemOperationDelegate *m_operationDelegate;

    bool m_profileDelegateEnabled = true;
    bool m_rightButtonReleased = false;
    bool m_focusReturnPending = false;
    bool m_layoutQueued = false;
    bool m_refreshingHeader = false;

    QList<ColumnWidth> m_reportLayout; ///< In visual order: weights at first, then the user's widths.
    bool m_savesLayout = true;         ///< False while the view itself moves and resizes sections.
    QSize m_lastSize{0, 0};
};
