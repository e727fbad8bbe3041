/*
 * Shows the failed outputs in a list and writes them to a text file on request; setErrorFileList
 * feeds both the view and m_entries, from which the export is made.
 */
#include "conversion/converterrordlg.h"

#include "import/textexport.h"
#include "ui_converterrordlg.h"

#include <QStringListModel>

ConvertErrorDlg::ConvertErrorDlg(QWidget *parent) : WkDialogBase(parent), m_ui(std::make_unique<Ui::ConvertErrorDlg>())
{
    m_ui->setupUi(this);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btnExport, &QPushButton::clicked, this, &ConvertErrorDlg::exportErrorFileList);
    postCreateDerivedDialog(true, false, nullptr);
}

ConvertErrorDlg::~ConvertErrorDlg() = default;

void ConvertErrorDlg::setErrorFileList(const QStringList &entries)
{
    m_entries = entries;
    // The dialog owns the model, since a view does not take ownership; a change made through the
    // view leaves m_entries as it was.
    m_ui->convertErrorList->setModel(new QStringListModel(entries, this));
}

void ConvertErrorDlg::exportErrorFileList()
{
    exportLines(this, tr("Save"), "error.txt", m_entries);
}

void ConvertErrorDlg::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
