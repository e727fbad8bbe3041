#pragma once

#include "framework/wkdialogbase.h"

#include <memory>

class QAbstractButton;
namespace Ui {
class ZvConvertFileOverwriteDlg;
}

/// Asks whether to replace a file. exec() answers a QDialogButtonBox::StandardButton: Yes, YesToAll,
/// No, NoToAll or Cancel; and 0 for the Escape key.
class ZvConvertFileOverwriteDlg : public WkDialogBase
{
    Q_OBJECT

public:
    explicit ZvConvertFileOverwriteDlg(QWidget *parent = nullptr);
    ~ZvConvertFileOverwriteDlg() override;

    void setMessage(const QString &message);

protected:
    void changeEvent(QEvent *event) override;

private:
    void onButtonBoxClicked(QAbstractButton *button);
    void onBtnYesClicked();
    void onBtnNoClicked();
    void onBtnCancelClicked();

    const std::unique_ptr<Ui::ZvConvertFileOverwriteDlg> m_ui;
};
