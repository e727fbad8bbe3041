/*
 * Supplies the form and the wording for the shared list of failed files, while the base class does
 * the filling and the export.
 */
#include "import/zvaddfileresultdlg.h"

#include "ui_zvaddfileresultdlg.h"

using namespace Qt::StringLiterals;

ZvAddFileResultDlg::ZvAddFileResultDlg(QWidget *parent)
    : ZvFailedFilesDialog(u"loadError.txt"_s, parent), m_ui(std::make_unique<Ui::ZvAddFileResultDlg>())
{
    m_ui->setupUi(this);
    // Needs the widgets that setupUi() has just made. The omitted last argument leaves the table
    // read-only.
    attachForm(m_ui->lblInfo, m_ui->tblFailedFiles, m_ui->btnExport, m_ui->btnOK);
    postCreateDerivedDialog(true, false, nullptr);
}

ZvAddFileResultDlg::~ZvAddFileResultDlg() = default;

ZvFailedFilesDialog::Words ZvAddFileResultDlg::words() const
{
    return {tr("File Name"), tr("Reason"), tr("Save")};
}

void ZvAddFileResultDlg::changeEvent(QEvent *event)
{
    ZvFailedFilesDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
