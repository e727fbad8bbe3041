/*
 * Hands the widgets of its own form to the base class, which works with them from then on, and
 * supplies the wording for them.
 */
#include "preview/zvfilecannotconvertdlg.h"

#include "ui_zvfilecannotconvertdlg.h"

using namespace Qt::StringLiterals;

ZvFileCannotConvertDlg::ZvFileCannotConvertDlg(QWidget *parent)
    : ZvFailedFilesDialog(u"CannotConvert.txt"_s, parent), m_ui(std::make_unique<Ui::ZvFileCannotConvertDlg>())
{
    m_ui->setupUi(this);
    // The widgets exist only once setupUi() has run, so this cannot move above it.
    attachForm(m_ui->label, m_ui->tableErrorFiles, m_ui->btnExport, m_ui->btnOK);
    postCreateDerivedDialog(true, false, nullptr);
}

ZvFileCannotConvertDlg::~ZvFileCannotConvertDlg() = default;

ZvFailedFilesDialog::Words ZvFileCannotConvertDlg::words() const
{
    return {tr("File Name"), tr("Reason"), tr("Save")};
}

void ZvFileCannotConvertDlg::changeEvent(QEvent *event)
{
    ZvFailedFilesDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
