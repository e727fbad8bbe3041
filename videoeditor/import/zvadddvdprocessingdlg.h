#pragma once

#include "framework/wkdialogbase.h"

#include <memory>

namespace Ui {
class ZvAddDVDProcessingDlg;
}

/// Shows the progress of a disc load. It never closes itself: Cancel, Escape and the close box only
/// ask its owner to stop, who accepts it when the work is over.
class ZvAddDVDProcessingDlg : public WkDialogBase
{
    Q_OBJECT
    /// The animation of the Blu-ray look, set by the skin.
    Q_PROPERTY(QString winMacGif MEMBER m_winMacGif)

public:
    explicit ZvAddDVDProcessingDlg(QWidget *parent = nullptr);
    ~ZvAddDVDProcessingDlg() override;

public slots:
    void setAddDVDProcessingInfo(const QString &strInfo);
    void setUserCanceled(bool bUserCanceled);
    /// Shows the animation in place of the waiting bar. Polish the dialog first.
    void setBDMode();
    void reject() override { onBtnCancelClicked(); }

signals:
    void userCanceled();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void onBtnCancelClicked() { setUserCanceled(true); }

    const std::unique_ptr<Ui::ZvAddDVDProcessingDlg> m_ui;
    bool m_canceled = false;
    QString m_winMacGif;
};
