#pragma once

#include <QRect>

/// A rectangle that stays inside a frame, optionally at a fixed ratio of width to height.
class FocusZone
{
public:
    FocusZone() = default;
    FocusZone(const QSize &frame, const QRect &rect, const QSize &minimum);

    QSize frame() const { return m_frame; }
    QRect rect() const { return m_rect; }

    /// 0 frees the shape. The rectangle stays as it is until it is changed or reshaped.
    void setRatio(double ratio) { m_ratio = ratio; }
    /// Gives the rectangle the ratio around its centre. Changing between ratios does not wear it down.
    void reshape();

    void setRect(const QRect &rect);
    void moveTo(const QPoint &topLeft);
    /// The top left corner stays.
    void setWidth(int width);
    void setHeight(int height);
    /// The rectangle becomes `from` with these edges pulled by the offset; the opposite ones stay.
    void pull(const QRect &from, Qt::Edges edges, const QPoint &offset);

private:
    QSize sizeAtRatio(double width, const QSize &room) const;
    QSize roomFromCorner() const;

    QSize m_frame{0, 0};
    QSize m_minimum{0, 0};
    QRect m_rect;
    double m_ratio = 0;
};
