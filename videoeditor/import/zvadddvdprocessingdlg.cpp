/*
 * Drives a progress dialog whose ways out all end in setUserCanceled(), which records the cancel
 * and emits userCanceled() for the owner. setBDMode() swaps the waiting bar for an animation.
 */
#include "import/zvadddvdprocessingdlg.h"

#include "framework/wkresourcemgr.h"
#include "ui_zvadddvdprocessingdlg.h"

#include <QCloseEvent>
#include <QMovie>

ZvAddDVDProcessingDlg::ZvAddDVDProcessingDlg(QWidget *parent)
    : WkDialogBase(parent), m_ui(std::make_unique<Ui::ZvAddDVDProcessingDlg>())
{
    m_ui->setupUi(this);
    // The form's size is scaled by the zoom, but does not go below what the layout needs for its
    // texts.
    setMinimumSize((size() * WkResourceMgr::getZoomDPI()).expandedTo(minimumSizeHint()));
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &ZvAddDVDProcessingDlg::onBtnCancelClicked);
    m_ui->labelIcon->hide();
    postCreateDerivedDialog(true, false, nullptr);
}

ZvAddDVDProcessingDlg::~ZvAddDVDProcessingDlg() = default;

void ZvAddDVDProcessingDlg::setAddDVDProcessingInfo(const QString &strInfo)
{
    m_ui->labelInfo->setText(strInfo);
}

void ZvAddDVDProcessingDlg::setUserCanceled(bool bUserCanceled)
{
    m_canceled = bUserCanceled;
    // Passing false just clears the flag, and nothing is emitted.
    if (m_canceled)
        emit userCanceled();
}

void ZvAddDVDProcessingDlg::setBDMode()
{
    constexpr QSize animationSize(77, 71);
    auto *animation = new QMovie(m_winMacGif, {}, this);
    animation->setScaledSize(animationSize);
    m_ui->lblScan->hide();
    m_ui->labelIcon->setMovie(animation);
    m_ui->labelIcon->show();
    animation->start();
}

void ZvAddDVDProcessingDlg::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open. The check below keeps a repeated close from
    // emitting the signal again.
    event->ignore();
    if (!m_canceled)
        setUserCanceled(true);
}

void ZvAddDVDProcessingDlg::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
