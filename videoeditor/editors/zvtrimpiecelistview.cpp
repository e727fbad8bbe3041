/*
 * Keeps the pieces as a column of row widgets in a scroll area. m_rows and the layout hold the
 * same rows at the same indices, with a stretch below the last, so inserting, removing and moving
 * have to change both. The names are numbered by position and are renewed after such changes.
 * setCurrentItem marks the row, emits currentItemChanged and has the row scrolled into view a
 * moment later.
 */
#include "editors/zvtrimpiecelistview.h"

#include "editors/zvtrimpiecewidget.h"

#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

void markCurrent(ZvTrimPieceWidget *row, bool current)
{
    if (!row)
        return;
    row->setSelected(current);
    row->setProperty("currentSel", current ? QStringLiteral("1") : QString());
    // A style sheet looks at a property only when it polishes.
    row->style()->unpolish(row);
    row->style()->polish(row);
    row->update();
}

} // namespace

ZvTrimPieceListView::ZvTrimPieceListView(QWidget *parent) : QScrollArea(parent)
{
    auto *content = new QFrame;
    content->setObjectName("smsListContent");
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins({});
    m_layout->setSpacing(0);
    m_layout->addStretch();

    setWidget(content);
    setWidgetResizable(true);
    // QScrollArea::setWidget switches this on, so it can be switched off only after that call.
    content->setAutoFillBackground(false);
}

int ZvTrimPieceListView::totalDuration() const
{
    // Overlaps count twice: 0 to 10 and 5 to 15 make 20.
    int total = 0;
    for (const ZvTrimPieceWidget *row : m_rows)
        total += row->trimEnd() - row->trimStart();
    return total;
}

ZvTrimPieceWidget *ZvTrimPieceListView::insertItem(int position, const QString &name, int duration, int start, int end,
                                                   int minimumLength, ZvTrimMediaItem *item)
{
    auto *row = new ZvTrimPieceWidget(widget());
    row->init(name, duration, start, end, minimumLength, item);
    connect(row, &ZvTrimPieceWidget::itemClicked, this, &ZvTrimPieceListView::procItemClicked);
    // With 3 rows the highest position is 3, the index of the stretch, so a new row still lands
    // above it.
    position = std::clamp(position, 0, count());
    m_layout->insertWidget(position, row);
    m_rows.insert(position, row);
    row->show();
    return row;
}

ZvTrimPieceWidget *ZvTrimPieceListView::appendItem(int duration, int start, int end, int minimumLength,
                                                   ZvTrimMediaItem *item)
{
    return insertItemAfter(itemAt(count() - 1), duration, start, end, minimumLength, item);
}

ZvTrimPieceWidget *ZvTrimPieceListView::insertItemAfter(const ZvTrimPieceWidget *row, int duration, int start, int end,
                                                        int minimumLength, ZvTrimMediaItem *item)
{
    // A null row has the index -1, which puts the new one at 0; appendItem relies on this while
    // the list is empty.
    ZvTrimPieceWidget *added = insertItem(indexOf(row) + 1, {}, duration, start, end, minimumLength, item);
    updateItemNames();
    return added;
}

bool ZvTrimPieceListView::removeItem(ZvTrimPieceWidget *row, bool selectNeighbour)
{
    const int position = indexOf(row);
    if (position < 0)
        return false;
    m_layout->removeWidget(row);
    m_rows.removeAt(position);
    // The row has left m_rows, so its position now belongs to the next one: of rows 0 to 2,
    // removing 1 selects the former 2, and removing 2 selects 1.
    if (selectNeighbour)
        setCurrentItem(itemAt(std::min(position, count() - 1)));
    else if (row == m_current)
        setCurrentItem(nullptr);
    // Deleted last, because markCurrent and the listeners of currentItemChanged still touch the
    // old row.
    delete row;
    updateItemNames();
    return true;
}

bool ZvTrimPieceListView::moveItem(ZvTrimPieceWidget *row, int places)
{
    const int from = indexOf(row);
    if (from < 0 || !itemAt(from + places))
        return false;
    m_rows.move(from, from + places);
    // Taken out first, so that the target index counts without the row: A, B, C becomes B, C and,
    // with A put in at 1, B, A, C.
    m_layout->removeWidget(row);
    m_layout->insertWidget(from + places, row);
    updateItemNames();
    ensureItemVisible(row);
    return true;
}

void ZvTrimPieceListView::clear()
{
    // Comes while the rows still exist, since unmarking touches the current one; it also cancels a
    // pending scroll to a row.
    setCurrentItem(nullptr);
    qDeleteAll(std::exchange(m_rows, {}));
}

void ZvTrimPieceListView::setCurrentItem(ZvTrimPieceWidget *row)
{
    if (row == m_current)
        return;
    markCurrent(m_current, false);
    m_current = row;
    markCurrent(row, true);
    emit currentItemChanged(row);
    ensureItemVisible(row);
}

void ZvTrimPieceListView::ensureItemVisible(ZvTrimPieceWidget *row)
{
    // A row that is new or has moved gets its place when the layout has run.
    m_rowToShow = row;
    QTimer::singleShot(1ms, this, &ZvTrimPieceListView::procEnsureMoveItemVisible);
}

void ZvTrimPieceListView::procEnsureMoveItemVisible()
{
    // Of several requests within the delay the last one wins, and the timers left over find null.
    if (const ZvTrimPieceWidget *row = std::exchange(m_rowToShow, nullptr)) {
        const int half = row->height() / 2;
        // A row at 200 with a height of 40 gives the centre 220 and a margin of 20, which asks for
        // 200 to 240.
        ensureVisible(0, row->y() + half, 0, half);
    }
}

void ZvTrimPieceListView::updateItemNames()
{
    for (int position = 0; position < count(); ++position)
        m_rows[position]->setName(tr("Segment %1").arg(position + 1));
}
