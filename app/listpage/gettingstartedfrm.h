#pragma once

#include <QFrame>

#include <memory>

namespace Ui {
class GettingStartedFrm;
}

/// The page that stands in for the empty list: four tips, and a place to drop files.
class GettingStartedFrm : public QFrame
{
    Q_OBJECT

public:
    explicit GettingStartedFrm(QWidget *parent = nullptr);
    ~GettingStartedFrm() override;

signals:
    void fileDropped(const QStringList &lstFiles);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void chooseRows();

    const std::unique_ptr<Ui::GettingStartedFrm> m_ui;
};
