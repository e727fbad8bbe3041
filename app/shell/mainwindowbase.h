#pragma once

#include "framework/wkmainwindowbase.h"

#include <memory>

class MainWindow;
namespace Ui {
class MainWindowBase;
}

/// The top-level window, which holds the MainWindow.
class MainWindowBase : public WkMainWindowBase
{
    Q_OBJECT

public:
    explicit MainWindowBase(QWidget *parent = nullptr);
    ~MainWindowBase() override;

    /// Null when the product has no such link.
    QWidget *createMoreDealsLabel();

signals:
    void DeviecArriveal();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    const std::unique_ptr<Ui::MainWindowBase> m_ui;
    MainWindow *m_mainWindow;
};
