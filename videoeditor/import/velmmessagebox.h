#pragma once

#include "framework/wkdialogbase.h"

#include <memory>

namespace Ui {
class velmMessageBox;
}

/// What to try when a Blu-ray gives nothing usable. It is accepted when the user wants to contact support.
class velmMessageBox : public WkDialogBase
{
    Q_OBJECT

public:
    explicit velmMessageBox(QWidget *parent = nullptr);
    ~velmMessageBox() override;

    void setIcon(const QIcon &icon);

protected:
    void changeEvent(QEvent *event) override;

private:
    const std::unique_ptr<Ui::velmMessageBox> m_ui;
};
