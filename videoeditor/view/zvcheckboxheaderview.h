#pragma once

#include <QHeaderView>

class ZvVideoView;

/// The header of report mode, with a three-state check box in one of its sections.
class ZvCheckBoxHeaderView : public QHeaderView
{
    Q_OBJECT
    Q_PROPERTY(QColor sectionFontColor READ sectionFontColor WRITE setSectionFontColor)

public:
    ZvCheckBoxHeaderView(Qt::Orientation orientation, QWidget *parent);

    /// The view gives the caption and the picture of the partial state.
    void setVideoView(ZvVideoView *view) { m_view = view; }
    int checkState() const { return m_checkState; }
    void setCheckState(int state);
    /// -1 for no check box.
    void setCheckBoxSection(int logicalIndex);
    QColor sectionFontColor() const { return m_sectionFontColor; }
    void setSectionFontColor(const QColor &color) { m_sectionFontColor = color; }

signals:
    /// For a click and for setCheckState() alike.
    void checkStateChanged(int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    struct CheckBox
    {
        QRect rect;
        int room; ///< What it takes of the section's width.
    };

    CheckBox checkBoxRect(const QRect &section) const;
    bool isInCheckBox(QPoint position) const;
    void drawCheckBox(QPainter *painter, const QRect &box) const;

    int m_checkState = Qt::Unchecked;
    int m_checkBoxSection = -1;
    bool m_pressed = false;
    ZvVideoView *m_view = nullptr;
    QColor m_sectionFontColor = Qt::black;
};
