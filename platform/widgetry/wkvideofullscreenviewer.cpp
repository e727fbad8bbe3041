#include "widgetry/wkvideofullscreenviewer.h"

#include <QKeyEvent>

using namespace std::chrono_literals;

namespace {
constexpr auto restDelay = 3s;
}

WkVideoFullScreenViewer::WkVideoFullScreenViewer(QWidget *parent) : WkVideoViewer(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowFullScreen);
    setMouseTracking(true);
    m_restTimer.setSingleShot(true);
    connect(&m_restTimer, &QTimer::timeout, this, &WkVideoFullScreenViewer::hideControls);
}

WkVideoFullScreenViewer::~WkVideoFullScreenViewer()
{
    setControlBar(nullptr);
}

void WkVideoFullScreenViewer::setControlBar(QWidget *bar)
{
    if (m_controlBar)
        m_controlBar->setParent(nullptr);
    m_controlBar = bar;
    if (!bar)
        return;
    bar->setParent(this);
    placeControlBar();
    wake();
}

void WkVideoFullScreenViewer::showEvent(QShowEvent *)
{
    wake();
}

void WkVideoFullScreenViewer::resizeEvent(QResizeEvent *)
{
    placeControlBar();
}

void WkVideoFullScreenViewer::mouseMoveEvent(QMouseEvent *)
{
    wake();
}

void WkVideoFullScreenViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel))
        hide();
    else
        wake();
}

void WkVideoFullScreenViewer::wake()
{
    unsetCursor();
    if (m_controlBar)
        m_controlBar->show();
    m_restTimer.start(restDelay);
}

void WkVideoFullScreenViewer::hideControls()
{
    if (m_controlBar && m_controlBar->underMouse()) {
        m_restTimer.start();
        return;
    }
    setCursor(Qt::BlankCursor);
    if (m_controlBar)
        m_controlBar->hide();
}

void WkVideoFullScreenViewer::placeControlBar()
{
    if (!m_controlBar)
        return;
    const int barHeight = m_controlBar->sizeHint().height();
    m_controlBar->setGeometry(0, height() - barHeight, width(), barHeight);
}
