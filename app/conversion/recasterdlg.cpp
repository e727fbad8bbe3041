/*
 * Works through a queue of model indexes, one output at a time. After setModel, setItems and
 * startConvert, startOutput hands an output to the zvRecaster widget, whose convertStopped signal
 * brings control back to onItemConvertStopped; that starts the next output or ends the run. endRun
 * then leads through the shutdown countdown or finishRun to leave, which marks the run as over.
 * m_userStopped keeps the queue from going on, and m_asking makes the end wait for the answer to
 * the stop question.
 */
#include "conversion/recasterdlg.h"

#include "conversion/autoshutdowndlg.h"
#include "conversion/converterrordlg.h"
#include "framework/framework.h"
#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"
#include "mediabridge/sourcepath.h"
#include "model/zvvideomodel.h"
#include "shell/settings.h"
#include "system/desktopservice.h"
#include "ui_recasterdlg.h"

#include <QDir>

namespace {
constexpr int shutDownSeconds = 20;
}

RecasterDlg::RecasterDlg(QWidget *parent) : WkDialogBase(parent), m_ui(std::make_unique<Ui::RecasterDlg>())
{
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The main window is hidden during a run, so this is the last window when it closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    applyProcessAffinity(readConversionCPUAffinity());

    m_ui->setupUi(this);
    Framework::customStyleNoEtchWin8(m_ui->wkDialogExClient);
    // label and label_2 are the waiting bars that showBar swaps with the progress bars.
    m_ui->label_2->hide();
    m_ui->label->hide();
    m_ui->btnMin->hide();
    m_ui->chkShutdown->setChecked(readConversionDoneActionIsShutDown());
    m_ui->zvRecaster->setConvertThreadCount(conversionThreadCount());
    m_ui->zvRecaster->setTotalConvertLength(0);

    connectControls();
    showPaused(false);
    setStopAllowed(false);
    postCreateDerivedDialog(true, false, nullptr);
}

RecasterDlg::~RecasterDlg()
{
    restoreProcessAffinity();
}

void RecasterDlg::connectControls()
{
    const Ui::RecasterDlg &ui = *m_ui;
    connect(ui.zvRecaster, &ZvRecaster::gotOutputLog, this, &RecasterDlg::onGotOutputLog);
    connect(ui.zvRecaster, &ZvRecaster::convertStarted, this, &RecasterDlg::onItemConvertStarted);
    connect(ui.zvRecaster, &ZvRecaster::convertPaused, this, &RecasterDlg::onItemConvertPaused);
    connect(ui.zvRecaster, &ZvRecaster::convertStopped, this, &RecasterDlg::onItemConvertStopped);
    connect(ui.zvRecaster, &ZvRecaster::progressChanged, this, &RecasterDlg::onProgressChanged);
    connect(this, &RecasterDlg::totalProgressChanged, this, &RecasterDlg::onTotalProgressChanged);

    connect(ui.btnMin, &QToolButton::clicked, this, &RecasterDlg::onMin);
    connect(ui.chkPreview, &QCheckBox::stateChanged, this, &RecasterDlg::showPreview);
    connect(ui.btnConvertPause, &QPushButton::clicked, this, &RecasterDlg::cmdConvertPause);
    connect(ui.btnConvertContinue, &QPushButton::clicked, this, &RecasterDlg::cmdConvertContinue);
    connect(ui.btnConvertStop, &QPushButton::clicked, this, &RecasterDlg::onConvertCanceled);
}

int RecasterDlg::setItems(const QList<QModelIndex> &list)
{
    m_queue = list;
    // Applied again so that the bar fits the length even if setTotalLength was not called before:
    // the default of 0 brings up the waiting bar.
    setTotalLength(m_totalLength);
    return static_cast<int>(m_queue.size());
}

void RecasterDlg::startConvert()
{
    // Counted before takeNextItem drains the queue. If no valid item is left, leave() ends the run
    // here and a later exec() returns at once.
    m_itemCount = static_cast<int>(m_queue.size());
    m_itemsDone = 0;
    if (takeNextItem())
        startOutput();
    else
        leave();
}

int RecasterDlg::exec()
{
    return m_ended ? Rejected : WkDialogBase::exec();
}

bool RecasterDlg::takeNextItem()
{
    m_outputIndex = 0;
    // Each index is checked as it is taken, since its row may be gone by then. A skipped one
    // counts as done: if the second of three is gone, the display goes from 1 to 3 of 3.
    while (!m_queue.isEmpty()) {
        m_currentIndex = m_queue.takeFirst();
        if (m_model->isIndexValid(m_currentIndex))
            return true;
        ++m_itemsDone;
    }
    return false;
}

void RecasterDlg::startOutput()
{
    const COOutput *output = m_model->itemByModelIndex(m_currentIndex)->output(m_outputIndex, true);
    const bool audioOnly = output && output->audioOnly;
    m_outputPath = output ? SourcePath::parse(fieldText(output->path)).location : QString();

    m_ui->zvRecaster->setCurrentItem(m_currentIndex, m_outputIndex);
    m_ui->zvRecaster->showAudioPriview(audioOnly);
    m_ui->chkPreview->setEnabled(!audioOnly);
    m_ui->zvRecaster->onConvert();
    // A pause that came just as the last output ended holds for this one.
    if (m_paused)
        m_ui->zvRecaster->onPause();

    showOutputName();
    showCurrentBarMode();
    refreshTexts();
}

void RecasterDlg::onItemConvertStopped(bool bError, bool bCanceled)
{
    // Books the last stretch before the clock is invalidated, so that it enters the time written
    // for this output; the exchange then clears the sum for the next one.
    bookTime();
    m_clock.invalidate();
    m_logs.writeOutputTime(m_outputPath, std::exchange(m_outputMs, 0));
    const ZvVideoModelItem *item = m_ui->zvRecaster->getm_pZvVMItem();
    if (bError)
        m_failedOutputs.append(m_outputPath.isEmpty() && item ? item->name() : QFileInfo(m_outputPath).fileName());

    if (!m_userStopped) {
        // With two outputs the index goes from 0 to 1 and then to 2, which fails the test and
        // moves on to the next item; takeNextItem sets it back to 0. A failed output does not stop
        // the queue.
        if (item && ++m_outputIndex < item->outputCount(true))
            return startOutput();
        ++m_itemsDone;
        if (takeNextItem())
            return startOutput();
    }

    // endRun may open dialogs or close this one, so while the stop question is open the result is
    // only kept, and askToStop ends the run after the answer.
    if (m_asking)
        m_pendingEndCanceled = bCanceled;
    else
        endRun(bCanceled);
}

void RecasterDlg::endRun(bool canceled)
{
    // A stop that arrives as an output finishes is not reported as one, yet it cuts the run short.
    canceled = canceled || m_userStopped;
    m_refreshTimer.stop();
    m_logs.closeEncoderLog();
    // From here on askToStop refuses, so closing the window cannot cut into the countdown or the
    // closing messages.
    setStopAllowed(false);
    refreshTexts();

    // The box is read at the end, so a change made during the run counts. One failed output rules
    // out the shutdown, and the list of failures is shown instead.
    const bool shutDownWanted = !canceled && m_failedOutputs.isEmpty() && m_ui->chkShutdown->isChecked();
    if (!shutDownWanted)
        return finishRun(canceled ? Ending::Stopped : Ending::Complete);
    if (!countdownAccepted())
        return finishRun(Ending::ShutDownDeclined);
    // The system may ask the user to authorise it first; the dialog goes on painting meanwhile.
    DesktopService::instance().powerOff(
        this, [this](bool poweringOff) { poweringOff ? leave() : finishRun(Ending::ShutDownDeclined); });
}

bool RecasterDlg::countdownAccepted()
{
    showFullBars();
    AutoShutDownDlg countdown(this);
    countdown.setCountDownSeconds(shutDownSeconds);
    return countdown.exec() == Accepted;
}

void RecasterDlg::finishRun(Ending ending)
{
    if (isMinimized())
        showNormal();
    // A stopped run, or one whose shutdown was declined, gets no closing message.
    if (ending == Ending::Complete)
        showOutcome();
    if (m_ui->chkOpenOutput->isChecked())
        DesktopService::instance().showInFileManager(QDir(m_outputFolder).filePath(QFileInfo(m_outputPath).fileName()));
    leave();
}

void RecasterDlg::showOutcome()
{
    showFullBars();
    if (!m_failedOutputs.isEmpty()) {
        ConvertErrorDlg failures(this);
        failures.setErrorFileList(m_failedOutputs);
        failures.exec();
    } else if (!m_ui->chkOpenOutput->isChecked()) {
        WkMessageBox::message(QMessageBox::Information, this, WkProductInfo::productName(),
                              tr("Conversion is completed."), QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
    }
}

void RecasterDlg::leave()
{
    // done() is called directly because reject() is overridden to ask whether to stop.
    m_ended = true;
    done(Rejected);
}

void RecasterDlg::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        showOutputName();
    }
}
