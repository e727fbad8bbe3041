#pragma once

#include "widgetry/wkslider.h"

/// The play position, and below the groove two handles that mark the start and the end of a section.
class WkTrimSeekingBar : public WkSlider
{
    Q_OBJECT

public:
    explicit WkTrimSeekingBar(QWidget *parent = nullptr);

    /// The user cannot drag the handles closer together than minimumLength.
    void setTrimStartEnd(int start, int end, int minimumLength);
    int trimStart() const { return m_start; }
    int trimEnd() const { return m_end; }

    QRectF startHandleRect() const;
    QRectF endHandleRect() const;

    QSize sizeHint() const override;

public slots:
    // These move the handles without a signal.
    void onTrimStartChanged(int start) { setTrimStartEnd(start, m_end, m_minimumLength); }
    void onTrimEndChanged(int end) { setTrimStartEnd(m_start, end, m_minimumLength); }
    void onTrimLengthChanged(int length) { onTrimEndChanged(m_start + length); }

signals:
    void trimStartChanged(int start);
    void trimEndChanged(int end);

protected:
    void paintGroove(QPainter &painter) const override;
    void paintHandles(QPainter &painter) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Handle { None, Start, End };

    int m_start = 0;
    int m_end = 0;
    int m_minimumLength = 0;
    Handle m_dragged = Handle::None;
    double m_gripOffset = 0;
};
