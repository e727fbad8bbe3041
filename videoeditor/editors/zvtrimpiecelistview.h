#pragma once

#include <QPointer>
#include <QScrollArea>

class QVBoxLayout;
class ZvTrimMediaItem;
class ZvTrimPieceWidget;

/// The clip editor's list of segments. It owns the rows, numbers them by their place, and keeps the
/// current one in view. The skin knows that one by its property "currentSel".
class ZvTrimPieceListView : public QScrollArea
{
    Q_OBJECT

public:
    explicit ZvTrimPieceListView(QWidget *parent = nullptr);

    const QList<ZvTrimPieceWidget *> &items() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    ZvTrimPieceWidget *itemAt(int position) const { return m_rows.value(position); }
    // The row is only compared, and may be one that was deleted.
    int indexOf(const ZvTrimPieceWidget *row) const { return int(m_rows.indexOf(row)); }
    bool contains(const ZvTrimPieceWidget *row) const { return m_rows.contains(row); }
    int totalDuration() const;

    // The arguments are those of ZvTrimPieceWidget::init().
    ZvTrimPieceWidget *insertItem(int position, const QString &name, int duration, int start, int end,
                                  int minimumLength, ZvTrimMediaItem *item);
    ZvTrimPieceWidget *appendItem(int duration, int start, int end, int minimumLength, ZvTrimMediaItem *item);
    /// First in the list when there is no such row.
    ZvTrimPieceWidget *insertItemAfter(const ZvTrimPieceWidget *row, int duration, int start, int end,
                                       int minimumLength, ZvTrimMediaItem *item);

    bool removeItem(ZvTrimPieceWidget *row, bool selectNeighbour);
    bool moveItemUp(ZvTrimPieceWidget *row) { return moveItem(row, -1); }
    bool moveItemDown(ZvTrimPieceWidget *row) { return moveItem(row, 1); }
    void clear();

    ZvTrimPieceWidget *currentItem() const { return m_current; }
    void setCurrentItem(ZvTrimPieceWidget *row);
    void ensureItemVisible(ZvTrimPieceWidget *row);

    void updateItemNames();
    void retranslateUi() { updateItemNames(); }

public slots:
    void procItemClicked(ZvTrimPieceWidget *pItem) { setCurrentItem(pItem); }
    void procEnsureMoveItemVisible();

signals:
    void currentItemChanged(ZvTrimPieceWidget *pItem);

private:
    bool moveItem(ZvTrimPieceWidget *row, int places);

    QVBoxLayout *m_layout;
    QList<ZvTrimPieceWidget *> m_rows;
    ZvTrimPieceWidget *m_current = nullptr;
    QPointer<ZvTrimPieceWidget> m_rowToShow;
};
