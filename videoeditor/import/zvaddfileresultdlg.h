#pragma once

#include "import/zvfailedfilesdialog.h"

#include <memory>

namespace Ui {
class ZvAddFileResultDlg;
}

/// Lists the files of an add that could not be loaded.
class ZvAddFileResultDlg : public ZvFailedFilesDialog
{
    Q_OBJECT

public:
    explicit ZvAddFileResultDlg(QWidget *parent = nullptr);
    ~ZvAddFileResultDlg() override;

protected:
    Words words() const override;
    void changeEvent(QEvent *event) override;

private:
    const std::unique_ptr<Ui::ZvAddFileResultDlg> m_ui;
};
