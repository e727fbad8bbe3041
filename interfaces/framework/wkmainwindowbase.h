#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>

class QAction;
class QMenu;
class QMenuBar;

/// The application's frame: standard menus, remembered position and the lock during a run.
class WkMainWindowBase : public QWidget
{
    Q_OBJECT

public:
    explicit WkMainWindowBase(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    /// Ends the menu named "menuFile" with Quit, which closes the frame as its close button does; adds
    /// About to the menu named "menuHelp", and Language and Skin when there is a choice.
    void appendStandardMenus(QMenuBar *menuBar);
    void setLargeIcon(const QString &path);
    /// Shows the widget at the far end of the menu bar.
    void setUserMenuWidget(QWidget *widget, int margin);
    void setMainWindowInteractionEnabled(bool enabled);

    /// Restores the saved position and answers true. Without one the frame takes the given size
    /// (0 for its natural one), maximised when asked.
    bool loadDefaultWindowPos(int width, int height, bool maximized);
    void saveWindowPos();

    /// The restored size once there is one, so that adjustSize() keeps it.
    QSize sizeHint() const override;
    /// Unlike QWidget's, not limited to two thirds of the screen.
    void adjustSize();

protected:
    void postCreateDerivedMainWindow(bool skinned, bool maximizable, QMenuBar *menuBar);

    void changeEvent(QEvent *event) override;

private:
    void retranslateStandardMenus();
    void showAbout();

    QPointer<QMenuBar> m_menuBar;
    QPointer<QAction> m_quitAction;
    QPointer<QAction> m_aboutAction;
    QPointer<QMenu> m_languageMenu;
    QPointer<QMenu> m_skinMenu;
    QIcon m_largeIcon;
    QSize m_wantedSize;
};
