/*
 * Fills a two-column table with file names and reasons, and exports the same pairs to a text file.
 * The derived dialog first calls attachForm() with its widgets, after which the info text and the
 * list can be set; both setters use these widgets without a check. The column headings come from
 * words(), so that they follow the language.
 */
#include "import/zvfailedfilesdialog.h"

#include "framework/plaintooltip.h"
#include "import/textexport.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int nameColumnWidth = 200;
constexpr int digitWidth = 10;
constexpr int rowHeaderPadding = 8;

// The table takes ownership of the cell when it is set. The tooltip shows the full text where the
// cell elides it.
QTableWidgetItem *newCell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    cell->setToolTip(plainToolTip(text));
    return cell;
}

} // namespace

ZvFailedFilesDialog::ZvFailedFilesDialog(const QString &exportName, QWidget *parent)
    : WkDialogBase(parent), m_exportName(exportName)
{}

void ZvFailedFilesDialog::attachForm(QLabel *info, QTableWidget *table, QPushButton *exportButton,
                                     QPushButton *okButton, bool editable)
{
    m_info = info;
    m_table = table;
    if (!editable)
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setTextElideMode(Qt::ElideMiddle);
    // A long reason wraps instead of being cut off.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, m_table, &QTableWidget::resizeRowsToContents,
            Qt::QueuedConnection);
    connect(exportButton, &QPushButton::clicked, this, &ZvFailedFilesDialog::onExport);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void ZvFailedFilesDialog::setInfoText(const QString &text)
{
    m_info->setText(text);
}

void ZvFailedFilesDialog::setFileList(const QStringList &names, const QStringList &reasons)
{
    // Kept for onExport(), which reads these lists and not the cells.
    m_names = names;
    m_reasons = reasons;
    m_table->setRowCount(int(names.size()));
    m_table->setColumnCount(2);
    m_table->setColumnWidth(0, nameColumnWidth);
    showColumnNames();
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < names.size(); ++row) {
        m_table->setItem(row, 0, newCell(names[row]));
        // value() gives an empty reason when there are fewer reasons than names.
        m_table->setItem(row, 1, newCell(reasons.value(row)));
    }
    adjustRowHeaderWidth();
}

void ZvFailedFilesDialog::showColumnNames()
{
    const Words said = words();
    m_table->setHorizontalHeaderLabels({said.fileName, said.reason});
}

void ZvFailedFilesDialog::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    // A language change can arrive before attachForm() or setFileList(), when there is no table or
    // no column to label.
    if (event->type() == QEvent::LanguageChange && m_table && m_table->columnCount() > 0)
        showColumnNames();
}

void ZvFailedFilesDialog::adjustRowHeaderWidth()
{
    // The header gets room for the longest row number: 120 rows have 3 digits, which makes 10 * 3
    // + 8 = 38 pixels.
    const int digits = int(QString::number(m_table->rowCount()).size());
    m_table->verticalHeader()->setMinimumWidth(digitWidth * digits + rowHeaderPadding);
}

void ZvFailedFilesDialog::onExport()
{
    QStringList lines;
    for (int i = 0; i < m_names.size(); ++i)
        lines.append(m_names[i] + u'\t' + m_reasons.value(i));
    exportLines(this, words().saveCaption, m_exportName, lines);
}
