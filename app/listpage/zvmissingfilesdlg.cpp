#include "listpage/zvmissingfilesdlg.h"

#include "ui_zvmissingfilesdlg.h"

zvMissingFilesdlg::zvMissingFilesdlg(QWidget *parent)
    : ZvFailedFilesDialog("loadError.txt", parent), m_ui(std::make_unique<Ui::zvMissingFilesdlg>())
{
    m_ui->setupUi(this);
    // The user may edit the cells; the export writes the lists as they were handed in.
    attachForm(m_ui->lblInfo, m_ui->tblFailedFiles, m_ui->btnExport, m_ui->btnOK, true);
    postCreateDerivedDialog(true, false, nullptr);
}

zvMissingFilesdlg::~zvMissingFilesdlg() = default;

ZvFailedFilesDialog::Words zvMissingFilesdlg::words() const
{
    return {tr("File Name"), tr("Reason"), tr("Save")};
}

void zvMissingFilesdlg::changeEvent(QEvent *event)
{
    ZvFailedFilesDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
