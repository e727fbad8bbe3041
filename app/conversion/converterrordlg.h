#pragma once

#include "framework/wkdialogbase.h"

#include <memory>

namespace Ui {
class ConvertErrorDlg;
}

/// Lists the outputs of a run that failed, and exports the list.
class ConvertErrorDlg : public WkDialogBase
{
    Q_OBJECT

public:
    explicit ConvertErrorDlg(QWidget *parent = nullptr);
    ~ConvertErrorDlg() override;

    void setErrorFileList(const QStringList &entries);

protected:
    void changeEvent(QEvent *event) override;

private:
    void exportErrorFileList();

    const std::unique_ptr<Ui::ConvertErrorDlg> m_ui;
    QStringList m_entries;
};
