#pragma once

#include "import/zvfailedfilesdialog.h"

#include <memory>

namespace Ui {
class ZvFileCannotConvertDlg;
}

/// Lists the rows that cannot be converted, or that refuse a profile.
class ZvFileCannotConvertDlg : public ZvFailedFilesDialog
{
    Q_OBJECT

public:
    explicit ZvFileCannotConvertDlg(QWidget *parent = nullptr);
    ~ZvFileCannotConvertDlg() override;

protected:
    Words words() const override;
    void changeEvent(QEvent *event) override;

private:
    const std::unique_ptr<Ui::ZvFileCannotConvertDlg> m_ui;
};
