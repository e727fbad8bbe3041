#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class frmUrlLable;
}

/// The link at the end of the menu bar.
class frmUrlLable : public QFrame
{
    Q_OBJECT

public:
    explicit frmUrlLable(QWidget *parent = nullptr);
    ~frmUrlLable() override;

    void setText(const QString &markup);

private:
    const std::unique_ptr<Ui::frmUrlLable> m_ui;
};
