/*
 * Shows the progress of an add on a form with two pages, one of them for the counting. The owner
 * feeds it through the setters and learns of a cancel from the signal or by polling
 * isUserCanceled(). Nothing here clears that flag, so a cancelled dialog stays cancelled.
 */
#include "import/zvaddfileprocessingdlg.h"

#include "framework/wkresourcemgr.h"
#include "ui_zvaddfileprocessingdlg.h"

#include <QCloseEvent>

ZvAddFileProcessingDlg::ZvAddFileProcessingDlg(QWidget *parent)
    : WkDialogBase(parent), m_ui(std::make_unique<Ui::ZvAddFileProcessingDlg>())
{
    m_ui->setupUi(this);
    setMinimumSize((size() * WkResourceMgr::getZoomDPI()).expandedTo(minimumSizeHint()));
    // setWindowFlags() hides a visible window, so it belongs here, before the dialog is shown.
    setWindowFlags(windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &ZvAddFileProcessingDlg::onBtnCancelClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

ZvAddFileProcessingDlg::~ZvAddFileProcessingDlg() = default;

void ZvAddFileProcessingDlg::setCountingPage(bool counting)
{
    m_ui->stackedWidget->setCurrentWidget(counting ? m_ui->page_2 : m_ui->page);
}

void ZvAddFileProcessingDlg::setProcessingFilePath(const QString &strFilePath)
{
    QLabel *label = m_ui->lblProcessFilePath;
    // The text is cut to the label's present width, so a later resize does not bring back the lost
    // end of the path.
    label->setText(
        label->fontMetrics().elidedText(tr("Processing:%1").arg(strFilePath), Qt::ElideRight, label->width()));
}

void ZvAddFileProcessingDlg::setResultText(const QString &text)
{
    m_ui->lblProcessResult->setText(tr("Result:%1").arg(text));
}

void ZvAddFileProcessingDlg::setProgressMaximum(int maximum)
{
    m_ui->loadProgress->setMaximum(maximum);
}

void ZvAddFileProcessingDlg::setProgressValue(int value)
{
    m_ui->loadProgress->setValue(value);
}

void ZvAddFileProcessingDlg::onBtnCancelClicked()
{
    // Set before the signal, so that a directly connected slot already finds isUserCanceled()
    // true.
    m_canceled = true;
    emit userCancelProcess();
}

void ZvAddFileProcessingDlg::closeEvent(QCloseEvent *event)
{
    event->ignore();
    onBtnCancelClicked();
}

void ZvAddFileProcessingDlg::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
