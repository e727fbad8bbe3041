/*
 * Runs a visible countdown whose end accepts the dialog. setCountDownSeconds has to come before
 * the dialog is shown, because showEvent starts the timer by which timerEvent counts; each tick
 * goes through updateCountDown, which sets the text and the bar from m_secondsLeft. OK gives the
 * same result as reaching zero, and Cancel rejects.
 */
#include "conversion/autoshutdowndlg.h"

#include "ui_autoshutdowndlg.h"

namespace {
constexpr int tickMs = 1000;
}

AutoShutDownDlg::AutoShutDownDlg(QWidget *parent) : WkDialogBase(parent), m_ui(std::make_unique<Ui::AutoShutDownDlg>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &AutoShutDownDlg::onBtnOKClicked);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &AutoShutDownDlg::onBtnCancelClicked);
    m_ui->btnCancel->setFocus(); // A key meant for another window must not switch the computer off.
    postCreateDerivedDialog(true, false, nullptr);
}

AutoShutDownDlg::~AutoShutDownDlg() = default;

void AutoShutDownDlg::setCountDownSeconds(int seconds)
{
    m_secondsLeft = seconds;
    m_ui->progressCounter->setRange(0, seconds);
    updateCountDown();
}

void AutoShutDownDlg::updateCountDown()
{
    m_ui->lblShutDownCount->setText(tr("System will be shut down in %1 second(s).").arg(m_secondsLeft));
    // The bar fills as time runs out: with 20 seconds set and 15 left it stands at 5.
    m_ui->progressCounter->setValue(m_ui->progressCounter->maximum() - m_secondsLeft);
}

void AutoShutDownDlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer.timerId() && isVisible()) {
        --m_secondsLeft;
        updateCountDown();
        // The test follows a decrement, so the count must start above zero. The timer runs on
        // after accept(), but a hidden dialog ignores its ticks.
        if (m_secondsLeft == 0)
            accept();
    }
    WkDialogBase::timerEvent(event);
}

void AutoShutDownDlg::showEvent(QShowEvent *event)
{
    WkDialogBase::showEvent(event);
    if (!m_timer.isActive())
        m_timer.start(tickMs, this);
}

void AutoShutDownDlg::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        updateCountDown();
    }
}
