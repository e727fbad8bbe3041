#pragma once

#include "conversion/runlogs.h"
#include "framework/wkdialogbase.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QModelIndex>

#include <memory>
#include <optional>

class ZvVideoModel;
class ZvVideoModelItem;
namespace Ui {
class RecasterDlg;
}

/// Carries out a run: converts every checked output of the listed items in turn and shows the
/// progress. While it exists, the process keeps to the processors chosen in the preferences.
/// Destroying it stops the conversion.
class RecasterDlg : public WkDialogBase
{
    Q_OBJECT

public:
    explicit RecasterDlg(QWidget *parent = nullptr);
    ~RecasterDlg() override;

    void setOutputFolder(const QString &folder) { m_outputFolder = folder; }
    void setModel(ZvVideoModel *model) { m_model = model; }
    void setTotalLength(int seconds);
    int setItems(const QList<QModelIndex> &list);
    void startConvert();

    /// Returns at once when the run is already over.
    int exec() override;

signals:
    void cmdConvertStarted();
    void cmdConvertPaused();
    void cmdConvertContinued();
    void progressChanged(int nProgress);
    void totalProgressChanged(int nProgress);
    void windowFlagChange(Qt::WindowFlags flag);

public slots:
    void cmdConvertPause();
    void cmdConvertContinue();
    /// Stops without asking.
    void cmdConvertStop();
    void onConvertCanceled();
    /// Asks whether to stop; the dialog stays until the driver has stopped.
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // recasterdlg.cpp: the queue and the end of the run
    void connectControls();
    bool takeNextItem();
    void startOutput();
    void onItemConvertStopped(bool bError, bool bCanceled);
    void onGotOutputLog(const QString &strLog) { m_logs.writeEncoderText(strLog); }
    enum class Ending { Complete, Stopped, ShutDownDeclined };
    void endRun(bool canceled);
    bool countdownAccepted();
    void finishRun(Ending ending);
    void showOutcome();
    void leave();

    // recasterdlg_progress.cpp: the display and the controls
    void showOutputName();
    void showCurrentBarMode();
    void showFullBars();
    void showPaused(bool paused);
    void setStopAllowed(bool allowed);
    void refreshTexts();
    void bookTime();
    void onProgressChanged(int nProgress);
    void onTotalProgressChanged(int nProgress) { m_doneSeconds = nProgress; }
    void onItemConvertStarted();
    void onItemConvertPaused();
    void showPreview(int state);
    void onMin() { window()->showMinimized(); }
    bool askToStop();

    const std::unique_ptr<Ui::RecasterDlg> m_ui;
    RunLogs m_logs;
    ZvVideoModel *m_model = nullptr;
    QString m_outputFolder;

    QList<QModelIndex> m_queue;
    QModelIndex m_currentIndex;
    int m_outputIndex = 0;
    QString m_outputPath;
    int m_itemCount = 0;
    int m_itemsDone = 0;
    QStringList m_failedOutputs;

    int m_totalLength = 0;
    int m_doneSeconds = 0;
    int m_position = 0;
    QElapsedTimer m_clock; ///< Invalid while nothing converts.
    qint64 m_outputMs = 0;
    qint64 m_elapsedMs = 0;
    QBasicTimer m_refreshTimer;

    bool m_paused = false;
    bool m_stopAllowed = false;
    bool m_userStopped = false;
    bool m_asking = false;
    std::optional<bool> m_pendingEndCanceled; ///< Set when the run ended behind the stop question.
    bool m_ended = false;
};
