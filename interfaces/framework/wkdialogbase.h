#pragma once

#include <QDialog>

class QMenuBar;

/// The base of every dialog: native decorations around a client area that the skin paints.
class WkDialogBase : public QDialog
{
    Q_OBJECT

public:
    enum WindowFlagEx {
        /// The window's close button and the Escape key do nothing.
        WindowFlagEx_CloseDisabled = 1,
    };

    explicit WkDialogBase(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    /// Gives the dialog a size that fits its content and the screen, centres it over the window
    /// of relativeTo and shows it, modally.
    void adjuestDlgSizeAndShow(QWidget *relativeTo);

    int windowFlagsEx() const { return m_flagsEx; }
    void setWindowFlagsEx(int flags) { m_flagsEx = flags; }

protected:
    /// Ends the constructor of every derived dialog.
    void postCreateDerivedDialog(bool skinned, bool maximizable, QMenuBar *menuBar);

    bool event(QEvent *event) override;

private:
    int m_flagsEx = 0;
};
