#pragma once

#include "framework/wkdialogbase.h"

#include <QBasicTimer>

#include <memory>

namespace Ui {
class AutoShutDownDlg;
}

/// Counts down to the shutdown. It is accepted at zero; shutting down is up to the caller.
class AutoShutDownDlg : public WkDialogBase
{
    Q_OBJECT

public:
    explicit AutoShutDownDlg(QWidget *parent = nullptr);
    ~AutoShutDownDlg() override;

    void setCountDownSeconds(int seconds);

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void onBtnOKClicked() { accept(); }
    void onBtnCancelClicked() { reject(); }
    void updateCountDown();

    const std::unique_ptr<Ui::AutoShutDownDlg> m_ui;
    QBasicTimer m_timer;
    int m_secondsLeft = 0;
};
