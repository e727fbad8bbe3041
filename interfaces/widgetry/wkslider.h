#pragma once

#include <QSlider>

/// A horizontal slider whose handle jumps to a click. The groove is filled from zero to the value.
class WkSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(QColor grooveColor MEMBER m_grooveColor)
    Q_PROPERTY(QColor fillColor MEMBER m_fillColor)
    Q_PROPERTY(QColor handleColor MEMBER m_handleColor)
    Q_PROPERTY(QColor disabledColor MEMBER m_disabledColor)

public:
    explicit WkSlider(QWidget *parent = nullptr);

    /// The point of the groove that stands for a value.
    QPointF pointOf(int value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    int valueAt(double x) const;
    QColor grooveColor() const { return m_grooveColor; }
    QColor fillColor() const { return isEnabled() ? m_fillColor : m_disabledColor; }

    void paintSpan(QPainter &painter, int from, int to, const QColor &color) const;
    virtual void paintGroove(QPainter &painter) const;
    virtual void paintHandles(QPainter &painter) const;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintTicks(QPainter &painter) const;

    QColor m_grooveColor = palette().color(QPalette::Mid);
    QColor m_fillColor = palette().color(QPalette::Highlight);
    QColor m_handleColor = palette().color(QPalette::WindowText);
    QColor m_disabledColor = palette().color(QPalette::Disabled, QPalette::WindowText);
};
