#pragma once

#include "framework/wkdialogbase.h"

#include <memory>

namespace Ui {
class ZvAddFileProcessingDlg;
}

/// Shows the progress of an add. It never closes itself: Cancel, Escape and the close box only ask
/// its owner to stop, who accepts it when the work is over.
class ZvAddFileProcessingDlg : public WkDialogBase
{
    Q_OBJECT

public:
    explicit ZvAddFileProcessingDlg(QWidget *parent = nullptr);
    ~ZvAddFileProcessingDlg() override;

    void setCountingPage(bool counting);
    void setResultText(const QString &text);
    void setProgressMaximum(int maximum);
    void setProgressValue(int value);
    bool isUserCanceled() const { return m_canceled; }

public slots:
    void setProcessingFilePath(const QString &strFilePath);
    void reject() override { onBtnCancelClicked(); }

signals:
    void userCancelProcess();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void onBtnCancelClicked();

    const std::unique_ptr<Ui::ZvAddFileProcessingDlg> m_ui;
    bool m_canceled = false;
};
