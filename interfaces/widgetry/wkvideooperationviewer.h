#pragma once

#include "widgetry/wkvideoviewer.h"

#include <memory>
#include <optional>

class FocusZone;

/// A viewer with a rectangle, the focus zone, that the mouse moves and resizes. The zone is
/// measured in pixels of a logic frame that is laid over the picture, and never leaves that frame.
class WkVideoOperationViewer : public WkVideoViewer
{
    Q_OBJECT
    Q_PROPERTY(QColor zoneColor MEMBER m_zoneColor)
    Q_PROPERTY(QColor handleColor MEMBER m_handleColor)
    Q_PROPERTY(QColor maskColor MEMBER m_maskColor)

public:
    explicit WkVideoOperationViewer(QWidget *parent = nullptr);
    ~WkVideoOperationViewer() override;

    /// The minimum holds for what the mouse or an aspect rule makes of the zone.
    void setLogicVideo(const QSize &logicSize, int aspectNum, int aspectDen, const QRect &zone, const QSize &minimum);
    QRect focusRect() const;

    void setShowFocusZone(bool show);
    bool isShowFocusZone() const { return m_showZone; }
    /// Whether the picture around the zone is dimmed, as it is at first.
    void setMaskUnfocusZone(bool mask);

    /// Holds the zone at width : height in pixels of the logic frame. A zone of another shape is
    /// reshaped, and reported, unless it is an initial one.
    void setFocusZoneKeepAspectRatioByLogic(bool keep, int width, int height, bool initial);
    /// The same for an aspect as it is displayed.
    void setFocusZoneKeepAspectRatioByView(bool keep, int aspectWidth, int aspectHeight, bool initial);

    void reset() override;

public slots:
    // These emit nothing; focusRect() tells what became of the request.
    void onFocusLeftChanged(int left);
    void onFocusTopChanged(int top);
    void onFocusWidthChanged(int width);
    void onFocusHeightChanged(int height);
    void onFocusRectChanged(const QRect &zone);

signals:
    void focusRectChanged(const QRect &zone);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Drag
    {
        Qt::Edges edges; ///< None for a move of the whole zone.
        QPointF origin;
        QRect zone;
    };

    bool isZoneShown() const;
    QRectF zoneOnScreen() const;
    std::optional<Qt::Edges> gripAt(const QPointF &position) const;
    void keepRatio(double ratio, bool initial);

    std::unique_ptr<FocusZone> m_zone;
    std::optional<Drag> m_drag;
    double m_pixelAspect = 1;
    QColor m_zoneColor = Qt::white;
    QColor m_handleColor = Qt::white;
    QColor m_maskColor = QColor(0, 0, 0, 128);
    bool m_showZone = true;
    bool m_mask = true;
};
