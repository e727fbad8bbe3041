/*
 * Lists file names and reasons on a form of its own; words supplies the translated texts, while
 * ZvFailedFilesDialog takes the lists and the widgets of the form.
 */
#pragma once

#include "import/zvfailedfilesdialog.h"

#include <memory>

namespace Ui {
class zvMissingFilesdlg;
}

/// The result of the check for missing outputs.
class zvMissingFilesdlg : public ZvFailedFilesDialog
{
    Q_OBJECT

public:
    explicit zvMissingFilesdlg(QWidget *parent = nullptr);
    ~zvMissingFilesdlg() override;

    void setFailedFiles(const QStringList &names, const QStringList &reasons) { setFileList(names, reasons); }

protected:
    Words words() const override;
    void changeEvent(QEvent *event) override;

private:
    const std::unique_ptr<Ui::zvMissingFilesdlg> m_ui;
};
