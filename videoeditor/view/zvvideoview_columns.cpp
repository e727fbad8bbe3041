// Which columns each mode shows, and how wide they are.

#include "view/zvvideoview.h"

#include "model/zvvideomodel.h"
#include "view/zvcheckboxheaderview.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>

namespace {

// Sets which columns show in each mode, their order and their widths. changeShowViewMode hides and
// shows columns, then list mode computes widths from the viewport by a fixed formula, while report
// mode scales m_reportLayout to it. Section resizes flow back into that list unless m_savesLayout
// is false, as it is while the code here moves and resizes sections. A resize of the view repeats
// the width step of the current mode.
Q_LOGGING_CATEGORY(layoutLog, "recaster.view.layout", QtWarningMsg)

using Item = ZvVideoModelItem;

constexpr const char *listOrder[] = {Item::zvvideo_column_name, Item::zvvideo_column_output,
                                     Item::zvvideo_column_3dflags, Item::zvvideo_column_profile,
                                     Item::zvvideo_column_operation};

// Shares, not pixels. They add up to 57, so a viewport of 1140 pixels gives the first column 20 *
// 1140 / 57 = 400.
constexpr std::pair<const char *, int> reportWeights[] = {
    {Item::zvvideo_column_name, 20},   {Item::zvvideo_column_trimmed_length, 6}, {Item::zvvideo_column_profile, 16},
    {Item::zvvideo_column_output, 12}, {Item::zvvideo_column_3dflags, 3},
};

constexpr int narrowestText = 40;

} // namespace

int ZvVideoView::columnOf(const char *key) const
{
    return m_model ? m_model->keyColumn(key) : -1;
}

void ZvVideoView::placeColumn(int column, int position)
{
    if (const int current = m_header->visualIndex(column); current != position)
        m_header->moveSection(current, position);
}

void ZvVideoView::changeShowViewMode(ViewMode mode)
{
    // The functions called below nest their own rollback, which puts back false, so saving resumes
    // only when this outer one ends.
    const QScopedValueRollback notSaving(m_savesLayout, false);
    const bool isList = mode == ViewMode_List;
    setHeaderHidden(isList);
    if (m_model) {
        setColumnHidden(columnOf(Item::zvvideo_column_duration), true);
        setColumnHidden(columnOf(Item::zvvideo_column_trimmed_length), isList);
        setColumnHidden(columnOf(Item::zvvideo_column_operation), !isList);
        if (isList) {
            // Filling from the left leaves finished positions alone: a section that comes from
            // further right shifts only those between.
            for (int position = 0; const char *key : listOrder)
                placeColumn(columnOf(key), position++);
            resizeListView();
        } else {
            restoreReportViewState();
        }
    }
    viewport()->update();
}

void ZvVideoView::resizeListView()
{
    if (!m_model)
        return;
    const int type = zoomed(40) + 10;
    const int operation = zoomed(16) + 20;
    const int profile = zoomed(72) + 10;
    const int checkAndThumbnail = indentation() + zoomed(125);
    // The two names share the rest. A window too narrow for them scrolls.
    const int texts = std::max(viewport()->width() - checkAndThumbnail - operation - profile - type, 2 * narrowestText);
    // If texts is 487, output gets 243 and the name column 244, so the odd pixel is not lost.
    const int output = texts / 2;

    const QScopedValueRollback notSaving(m_savesLayout, false);
    setColumnWidth(columnOf(Item::zvvideo_column_name), checkAndThumbnail + texts - output);
    setColumnWidth(columnOf(Item::zvvideo_column_output), output);
    setColumnWidth(columnOf(Item::zvvideo_column_3dflags), type);
    setColumnWidth(columnOf(Item::zvvideo_column_profile), profile);
    setColumnWidth(columnOf(Item::zvvideo_column_operation), operation);
}

void ZvVideoView::initReportViewState()
{
    for (const auto &[key, weight] : reportWeights)
        m_reportLayout.append({columnOf(key), weight});
}

void ZvVideoView::saveReportViewState()
{
    // Widths of list mode must not replace the stored report layout.
    if (m_mode != ViewMode_Report)
        return;
    qCDebug(layoutLog, "saveReportViewState:");
    m_reportLayout.clear();
    for (const int column : shownColumns()) {
        qCDebug(layoutLog, "%d: %d,%d", int(m_reportLayout.size()), column, columnWidth(column));
        m_reportLayout.append({column, columnWidth(column)});
    }
}

void ZvVideoView::restoreReportViewState()
{
    if (!m_model)
        return;
    if (m_reportLayout.isEmpty())
        initReportViewState();
    int sum = 0;
    for (const ColumnWidth &stored : std::as_const(m_reportLayout))
        sum += stored.width;

    // A save during the loop would clear m_reportLayout while it is being read.
    const QScopedValueRollback notSaving(m_savesLayout, false);
    qCDebug(layoutLog, "restoreReportViewState:");
    const int available = viewport()->width();
    int taken = 0;
    for (int position = 0; position < m_reportLayout.size(); ++position) {
        const auto [column, stored] = m_reportLayout[position];
        const bool isLast = position == m_reportLayout.size() - 1;
        // The stored value is also a minimum. Widths of 300 and 300 become 450 each in 900 pixels,
        // but stay at 300 in 500, and the view scrolls. The last column takes what rounding down
        // left over.
        const int width = std::max(isLast ? available - taken : int(double(stored) * available / sum), stored);
        placeColumn(column, position);
        setColumnWidth(column, width);
        qCDebug(layoutLog, "%d: %d,%d", position, column, width);
        // Adds the width the header really gave, which its minimum section size may have raised.
        taken += columnWidth(column);
    }
}

void ZvVideoView::onHeaderSectionResized(int, int, int)
{
    if (m_savesLayout)
        saveReportViewState();
}

void ZvVideoView::resizeEvent(QResizeEvent *event)
{
    // Must precede the base class call, which can resize sections itself.
    const QScopedValueRollback notSaving(m_savesLayout, false);
    QTreeView::resizeEvent(event);
    // The viewport's width, so that the columns also make room for a scroll bar that appears.
    const QSize newSize(viewport()->width(), height());
    const bool changed = std::exchange(m_lastSize, newSize) != newSize;
    if (m_mode == ViewMode_List)
        resizeListView();
    else if (changed)
        restoreReportViewState();
}

QList<int> ZvVideoView::shownColumns() const
{
    // Visual order, not logical: saveReportViewState stores it as the layout and drawRow takes the
    // row's two ends from it.
    QList<int> columns;
    for (int position = 0; position < m_header->count(); ++position) {
        if (const int column = m_header->logicalIndex(position); !isColumnHidden(column))
            columns << column;
    }
    return columns;
}
