#pragma once

#include "widgetry/wkslider.h"

#include <limits>

/// The play position within a source of which only a part, the usable range, may be played.
/// The user cannot move the position out of that range.
class WkPlaySeekingBar : public WkSlider
{
    Q_OBJECT
    Q_PROPERTY(QColor rangeColor MEMBER m_rangeColor)

public:
    explicit WkPlaySeekingBar(QWidget *parent = nullptr);

    void setUsableRange(int first, int last);
    void setMinUsablePos(int first) { setUsableRange(first, m_last); }
    void setMaxUsablePos(int last) { setUsableRange(m_first, last); }
    int minUsablePos() const;
    int maxUsablePos() const;

    /// Makes the bar a mere picture of the usable range, without a handle.
    void setTrimRangeShowOnly(bool showOnly);

protected:
    void paintGroove(QPainter &painter) const override;
    void paintHandles(QPainter &painter) const override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QColor m_rangeColor = palette().color(QPalette::Dark);
    int m_first = std::numeric_limits<int>::min();
    int m_last = std::numeric_limits<int>::max();
    bool m_showOnly = false;
};
