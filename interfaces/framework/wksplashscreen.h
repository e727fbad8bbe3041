#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

/// The picture with three lines of rich text that is shown while the program starts.
class WkSplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit WkSplashScreen(QWidget *parent = nullptr);

    static QString MessageColor();
    static QString CopyRightColor();
    static QString VersionColor();

    void setBackgroundImage(const QString &path);
    void showMessage(const QString &text);
    void showCopyRigth(const QString &text);
    void showVersion(const QString &text);
    /// Closes the splash screen in favour of the window.
    void finish(QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
    QLabel *m_message;
    QLabel *m_version;
    QLabel *m_rights;
};
