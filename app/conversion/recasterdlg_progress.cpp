// The progress display of a run, and its Pause, Continue and Stop.

#include "conversion/recasterdlg.h"

#include "framework/clockformat.h"
#include "framework/plaintooltip.h"
#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"
#include "model/zvvideomodel.h"
#include "ui_recasterdlg.h"

#include <QCloseEvent>
#include <QFileInfo>

namespace {

constexpr int refreshIntervalMs = 200;
constexpr int fullBar = 100;

int percentage(qint64 part, int whole)
{
    // 30 of 120 gives 25. A whole of 0 is taken as 1, which avoids a division by zero; the clamp
    // holds a part that is negative or beyond the end.
    return static_cast<int>(std::clamp<qint64>(part * fullBar / std::max(whole, 1), 0, fullBar));
}

/// The waiting bar stands in for a progress bar whose end is not known.
void showBar(QProgressBar *bar, QWidget *waitingBar, bool lengthKnown)
{
    bar->setVisible(lengthKnown);
    waitingBar->setVisible(!lengthKnown);
}

} // namespace

void RecasterDlg::setTotalLength(int seconds)
{
    m_totalLength = seconds;
    showBar(m_ui->progressTotal, m_ui->label, seconds != 0);
}

void RecasterDlg::showCurrentBarMode()
{
    const ZvVideoModelItem *item = m_model->itemByModelIndex(m_currentIndex);
    const QString length = item->data(ZvVideoModelItem::zvvideo_column_duration, Qt::DisplayRole).toString();
    // An unknown duration shows up as an empty text or as zero on the clock.
    showBar(m_ui->progressCurrent, m_ui->label_2, !length.isEmpty() && length != clockText(0));
}

void RecasterDlg::showFullBars()
{
    showBar(m_ui->progressCurrent, m_ui->label_2, true);
    showBar(m_ui->progressTotal, m_ui->label, true);
    m_ui->progressCurrent->setValue(fullBar);
    m_ui->progressTotal->setValue(fullBar);
}

void RecasterDlg::showOutputName()
{
    QLabel *label = m_ui->lblCreatingFile;
    const QString name = QFileInfo(m_outputPath).fileName();
    // Elided to the present width of the label, so the tooltip carries the full name.
    label->setText(label->fontMetrics().elidedText(tr("Creating File: %1").arg(name), Qt::ElideMiddle, label->width()));
    label->setToolTip(plainToolTip(name));
}

void RecasterDlg::showPaused(bool paused)
{
    QPushButton *shown = paused ? m_ui->btnConvertContinue : m_ui->btnConvertPause;
    QPushButton *hidden = paused ? m_ui->btnConvertPause : m_ui->btnConvertContinue;
    shown->show();
    // The other button is already visible and can take the focus; otherwise Qt would pass it to
    // some other widget when the button that has it is hidden.
    if (hidden->hasFocus())
        shown->setFocus();
    hidden->hide();
}

void RecasterDlg::setStopAllowed(bool allowed)
{
    m_stopAllowed = allowed;
    m_ui->btnConvertStop->setEnabled(allowed);
    setWindowFlagsEx(allowed ? windowFlagsEx() & ~WindowFlagEx_CloseDisabled
                             : windowFlagsEx() | WindowFlagEx_CloseDisabled);
}

void RecasterDlg::bookTime()
{
    // restart() returns the time since the last start and begins anew, so no stretch is counted
    // twice. An invalid clock, as during a pause, adds nothing.
    const qint64 interval = m_clock.isValid() ? m_clock.restart() : 0;
    m_outputMs += interval;
    m_elapsedMs += interval;
}

void RecasterDlg::refreshTexts()
{
    bookTime();
    const double elapsed = double(m_elapsedMs) / 1000;
    // Assumes that the rest goes as fast as the part done: 150 of 600 seconds converted in 60
    // leave 450 * 60 / 150 = 180. Before the first progress it is 0, which also avoids dividing by
    // zero.
    const double remaining = m_doneSeconds > 0 ? (m_totalLength - m_doneSeconds) * elapsed / m_doneSeconds : 0;

    // The number shown is one ahead of the finished items; std::min keeps it at 3 of 3 after the
    // last.
    m_ui->lblConvertOrder->setText(
        tr("Current: %1 / Total: %2").arg(std::min(m_itemsDone + 1, m_itemCount)).arg(m_itemCount));
    m_ui->lblConvertTime->setText(
        tr("Elapsed time: %1 / Remaining time: %2").arg(clockText(elapsed), clockText(remaining)));
    m_ui->lblCurrentLength->setText(
        tr("Converted length of the current file: %1 / %2")
            .arg(clockText(m_position), clockText(m_ui->zvRecaster->getm_nConvertLength())));
}

void RecasterDlg::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_refreshTimer.timerId())
        WkDialogBase::timerEvent(event);
    else if (!m_paused)
        refreshTexts();
}

void RecasterDlg::onProgressChanged(int nProgress)
{
    // Stopping becomes possible with the first progress report and stays so until endRun.
    setStopAllowed(true);
    const ZvRecaster &driver = *m_ui->zvRecaster;
    ZvVideoModelItem *item = driver.getm_pZvVMItem();
    if (!item)
        return;

    // With a start of 30, a length of 180 and a report of 75, the position is 45, or 25 percent.
    // If 120 seconds were finished earlier, the run stands at 165.
    m_position = nProgress - driver.getm_nConvertStart();
    const int outputPercentage = percentage(m_position, driver.getm_nConvertLength());
    m_ui->progressCurrent->setValue(outputPercentage);
    item->setProcessPercentage(outputPercentage);

    const int runPosition = m_position + driver.getm_nConvertFinish();
    m_ui->progressTotal->setValue(percentage(runPosition, m_totalLength));
    emit progressChanged(nProgress);
    // Comes back through onTotalProgressChanged into m_doneSeconds, on which the remaining time
    // rests.
    emit totalProgressChanged(runPosition);
}

void RecasterDlg::onItemConvertStarted()
{
    // The clock is started nowhere else, so after a pause nothing is booked until the driver
    // reports a start.
    m_clock.start();
    showPaused(false);
    if (!m_refreshTimer.isActive())
        m_refreshTimer.start(refreshIntervalMs, this);
}

void RecasterDlg::onItemConvertPaused()
{
    bookTime();
    m_clock.invalidate();
    showPaused(true);
}

void RecasterDlg::showPreview(int state)
{
    m_ui->zvRecaster->showPreview(state == Qt::Checked);
}

void RecasterDlg::cmdConvertPause()
{
    m_paused = true;
    m_ui->zvRecaster->onPause();
}

void RecasterDlg::cmdConvertContinue()
{
    m_paused = false;
    m_ui->zvRecaster->onContinue();
}

void RecasterDlg::cmdConvertStop()
{
    // Set before the driver is told, so that a stop report arriving during the call finds it and
    // starts no further output.
    m_userStopped = true;
    m_ui->zvRecaster->onCancel();
}

void RecasterDlg::onConvertCanceled()
{
    askToStop();
}

void RecasterDlg::reject()
{
    askToStop();
}

void RecasterDlg::closeEvent(QCloseEvent *event)
{
    event->setAccepted(askToStop());
}

bool RecasterDlg::askToStop()
{
    // Refused before the first progress, after the end and while the question is already open.
    if (!m_stopAllowed || m_asking)
        return false;
    if (m_userStopped)
        return true;

    // A running conversion is paused for the question and goes on after No; one that the user had
    // paused stays paused.
    const bool wasRunning = !m_paused;
    if (wasRunning)
        cmdConvertPause();
    m_asking = true;
    const bool stop = WkMessageBox::question(this, WkProductInfo::productName(), tr("Are you sure to stop conversion?"),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
                      == QMessageBox::Yes;
    m_asking = false;

    if (stop)
        cmdConvertStop();
    else if (wasRunning)
        cmdConvertContinue();
    // The run ended while the question was open, and onItemConvertStopped left the ending to this
    // call. After Yes m_userStopped is set, so endRun treats the run as stopped.
    if (m_pendingEndCanceled)
        endRun(*m_pendingEndCanceled);
    return stop;
}
