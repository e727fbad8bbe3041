/*
 * Shows a picture without a window frame while the program starts, with three lines of text at its
 * lower edge. setBackgroundImage() gives the window its size and place, and the labels are laid
 * out over the painted picture.
 */
#include "framework/wksplashscreen.h"

#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr QMargins textMargins{32, 0, 32, 20};
}

WkSplashScreen::WkSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen), m_message(new QLabel(this)), m_version(new QLabel(this)),
      m_rights(new QLabel(this))
{
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(textMargins);
    // The stretch takes the free height and pushes the labels to the bottom.
    lines->addStretch();
    for (QLabel *label : {m_message, m_version, m_rights}) {
        // Texts are read as markup, which lets them carry colours; a literal "<" or "&" in them
        // must be escaped.
        label->setTextFormat(Qt::RichText);
        lines->addWidget(label);
    }
}

QString WkSplashScreen::MessageColor()
{
    return "#e6e8ec";
}

QString WkSplashScreen::CopyRightColor()
{
    return "#9aa1ad";
}

QString WkSplashScreen::VersionColor()
{
    return "#4c9aff";
}

void WkSplashScreen::setBackgroundImage(const QString &path)
{
    // Asks the image reader for the size without loading the picture. An unreadable file leaves
    // the window unchanged.
    const QSize pictureSize = QImageReader(path).size();
    if (!pictureSize.isValid())
        return;
    // QIcon picks the "@2x" file on a dense screen.
    m_background = QIcon(path).pixmap(pictureSize, devicePixelRatio());
    setFixedSize(pictureSize);
    // Comes after the resizing, as rect() has to have the final size for centring.
    move(screen()->geometry().center() - rect().center());
}

void WkSplashScreen::showMessage(const QString &text)
{
    m_message->setText(text);
}

void WkSplashScreen::showCopyRigth(const QString &text)
{
    m_rights->setText(text);
}

void WkSplashScreen::showVersion(const QString &text)
{
    m_version->setText(text);
}

void WkSplashScreen::finish(QWidget *window)
{
    hide();
    window->activateWindow();
}

void WkSplashScreen::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is in logical units, so a pixmap with more pixels for a dense screen is scaled to
    // the window.
    painter.drawPixmap(rect(), m_background);
}
