#pragma once

#include "framework/wkdialogbase.h"

#include <memory>

namespace Ui {
class ATISupportNotifyDlg;
}

/// Tells the owner of an AMD card that its driver cannot encode.
class ATISupportNotifyDlg : public WkDialogBase
{
    Q_OBJECT

public:
    explicit ATISupportNotifyDlg(QWidget *parent = nullptr);
    ~ATISupportNotifyDlg() override;

public slots:
    void accept() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateLink();

    const std::unique_ptr<Ui::ATISupportNotifyDlg> m_ui;
};
