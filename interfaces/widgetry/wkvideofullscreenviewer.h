#pragma once

#include "widgetry/wkvideoviewer.h"

#include <QPointer>
#include <QTimer>

/// A viewer that is a window of its own and covers its screen. The control bar lies at its foot
/// and goes away while the mouse rests. Escape hides the viewer.
class WkVideoFullScreenViewer : public WkVideoViewer
{
    Q_OBJECT

public:
    explicit WkVideoFullScreenViewer(QWidget *parent = nullptr);
    ~WkVideoFullScreenViewer() override;

    /// The bar is borrowed: it is a child of the viewer until it is replaced or the viewer goes.
    void setControlBar(QWidget *bar);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void wake();
    void hideControls();
    void placeControlBar();

    QPointer<QWidget> m_controlBar;
    QTimer m_restTimer;
};
