/*
 * Draws a focus zone over the video of WkVideoViewer and lets the mouse move or resize it. The
 * zone lives in m_zone, in pixels of the logic frame; zoneOnScreen maps it onto the first view of
 * the picture, and mouseMoveEvent maps mouse distances back. gripAt decides both the cursor and
 * what a press starts, and m_drag keeps that start until the left button is released.
 * setLogicVideo replaces the zone and the pixel aspect, so a ratio has to be set after it.
 */
#include "widgetry/wkvideooperationviewer.h"

#include "focuszone.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int handleRadius = 4;
constexpr double gripReach = 6;

// The corners are compared first, because the test for a left or right edge would match them too.
// No edge at all stands for moving the whole zone.
Qt::CursorShape cursorFor(Qt::Edges edges)
{
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        return Qt::SizeBDiagCursor;
    if (edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return edges ? Qt::SizeVerCursor : Qt::SizeAllCursor;
}

// A zone 12 pixels wide gets a reach of 3 instead of 6, which leaves 6 pixels in the middle.
// Positions beyond the zone count for the nearer edge.
Qt::Edges edgeAt(double position, double low, double high, Qt::Edge lowEdge, Qt::Edge highEdge)
{
    // The middle of even a tiny zone stays free for moving it.
    const double reach = std::min(gripReach, (high - low) / 4);
    if (position <= low + reach)
        return lowEdge;
    return position >= high - reach ? highEdge : Qt::Edges();
}

} // namespace

WkVideoOperationViewer::WkVideoOperationViewer(QWidget *parent)
    : WkVideoViewer(parent), m_zone(std::make_unique<FocusZone>())
{
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change over the grips.
    setMouseTracking(true);
    // videoRect stays inside these margins, so the handles have room when the zone touches the
    // border of the picture.
    setContentsMargins(handleRadius, handleRadius, handleRadius, handleRadius);
}

WkVideoOperationViewer::~WkVideoOperationViewer() = default;

void WkVideoOperationViewer::setLogicVideo(const QSize &logicSize, int aspectNum, int aspectDen, const QRect &zone,
                                           const QSize &minimum)
{
    *m_zone = FocusZone(logicSize, zone, minimum);
    const bool hasAspect = aspectNum > 0 && aspectDen > 0 && !logicSize.isEmpty();
    // Width of a frame pixel relative to its height: 720x576 shown at 16:9 gives 16 * 576 / 9 /
    // 720 = 1.42.
    m_pixelAspect = hasAspect ? double(aspectNum) * logicSize.height() / aspectDen / logicSize.width() : 1;
    // A drag in progress holds coordinates of the former frame.
    m_drag.reset();
    update();
}

QRect WkVideoOperationViewer::focusRect() const
{
    return m_zone->rect();
}

void WkVideoOperationViewer::setShowFocusZone(bool show)
{
    m_showZone = show;
    update();
}

void WkVideoOperationViewer::setMaskUnfocusZone(bool mask)
{
    m_mask = mask;
    update();
}

void WkVideoOperationViewer::setFocusZoneKeepAspectRatioByLogic(bool keep, int width, int height, bool initial)
{
    keepRatio(keep && height > 0 ? double(width) / height : 0, initial);
}

void WkVideoOperationViewer::setFocusZoneKeepAspectRatioByView(bool keep, int aspectWidth, int aspectHeight,
                                                               bool initial)
{
    // Turns a shape on screen into one in frame pixels: 16:9 with a pixel aspect of 1.42 becomes
    // 1.25, the shape of 720x576.
    keepRatio(keep && aspectHeight > 0 ? aspectWidth / m_pixelAspect / aspectHeight : 0, initial);
}

void WkVideoOperationViewer::keepRatio(double ratio, bool initial)
{
    m_zone->setRatio(ratio);
    // The first setup just stores the ratio; the zone is not reshaped and nothing is emitted.
    if (initial)
        return;
    const QRect before = focusRect();
    m_zone->reshape();
    update();
    if (focusRect() != before)
        emit focusRectChanged(focusRect());
}

void WkVideoOperationViewer::reset()
{
    WkVideoViewer::reset();
    setLogicVideo({}, 0, 0, {}, {});
}

// Like the other onFocus handlers this emits nothing itself, so a control that sends a value does
// not get it echoed from here.
void WkVideoOperationViewer::onFocusLeftChanged(int left)
{
    m_zone->moveTo({left, focusRect().y()});
    update();
}

void WkVideoOperationViewer::onFocusTopChanged(int top)
{
    m_zone->moveTo({focusRect().x(), top});
    update();
}

void WkVideoOperationViewer::onFocusWidthChanged(int width)
{
    m_zone->setWidth(width);
    update();
}

void WkVideoOperationViewer::onFocusHeightChanged(int height)
{
    m_zone->setHeight(height);
    update();
}

void WkVideoOperationViewer::onFocusRectChanged(const QRect &zone)
{
    m_zone->setRect(zone);
    update();
}

// Has to be asked before mouseMoveEvent divides by the size of the view, which may be empty.
bool WkVideoOperationViewer::isZoneShown() const
{
    return m_showZone && !isShowStaticPicture() && !focusRect().isEmpty() && !firstViewRect().isEmpty();
}

QRectF WkVideoOperationViewer::zoneOnScreen() const
{
    const QRectF view = firstViewRect();
    const QSize frame = m_zone->frame();
    // A left edge at 100 in a frame 720 wide, shown in a view 360 wide that starts at 4, lands at
    // 54.
    return QTransform::fromScale(view.width() / frame.width(), view.height() / frame.height())
        .mapRect(QRectF(focusRect()))
        .translated(view.topLeft());
}

// No value means that the position is off the zone; a value without edges means its middle.
std::optional<Qt::Edges> WkVideoOperationViewer::gripAt(const QPointF &position) const
{
    if (!isZoneShown())
        return std::nullopt;
    const QRectF zone = zoneOnScreen();
    if (!zone.adjusted(-gripReach, -gripReach, gripReach, gripReach).contains(position))
        return std::nullopt;
    return edgeAt(position.x(), zone.left(), zone.right(), Qt::LeftEdge, Qt::RightEdge)
           | edgeAt(position.y(), zone.top(), zone.bottom(), Qt::TopEdge, Qt::BottomEdge);
}

void WkVideoOperationViewer::paintEvent(QPaintEvent *event)
{
    WkVideoViewer::paintEvent(event);
    if (!isZoneShown())
        return;

    QPainter painter(this);
    const QRectF zone = zoneOnScreen().toRect();
    if (m_mask) {
        // The region starts from the whole picture, so in 3D the second view is masked as well.
        for (const QRect &outside : QRegion(videoRect()).subtracted(zone.toRect()))
            painter.fillRect(outside, m_maskColor);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_zoneColor, hasFocus() ? 2 : 1));
    // Half a pixel inwards, a line one pixel wide covers whole pixels and stays sharp despite the
    // antialiasing.
    painter.drawRect(zone.adjusted(0.5, 0.5, -0.5, -0.5));

    painter.setPen(m_zoneColor);
    painter.setBrush(m_handleColor);
    for (const double x : {zone.left(), zone.center().x(), zone.right()}) {
        for (const double y : {zone.top(), zone.center().y(), zone.bottom()}) {
            if (QPointF(x, y) != zone.center())
                painter.drawEllipse(QPointF(x, y), handleRadius - 0.5, handleRadius - 0.5);
        }
    }
}

void WkVideoOperationViewer::mousePressEvent(QMouseEvent *event)
{
    const auto grip = gripAt(event->position());
    if (grip && event->button() == Qt::LeftButton)
        m_drag = Drag{*grip, event->position(), focusRect()};
    else
        WkVideoViewer::mousePressEvent(event);
}

void WkVideoOperationViewer::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag || !isZoneShown()) {
        const auto grip = gripAt(event->position());
        setCursor(grip ? cursorFor(*grip) : Qt::ArrowCursor);
        return;
    }

    const QRectF view = firstViewRect();
    const QPointF moved = event->position() - m_drag->origin;
    // Counted from the press and not from the last event, so rounding does not add up. 10 pixels
    // in a view 360 wide are 20 in a frame 720 wide.
    const QPoint offset(qRound(moved.x() * m_zone->frame().width() / view.width()),
                        qRound(moved.y() * m_zone->frame().height() / view.height()));
    const QRect before = focusRect();
    if (m_drag->edges)
        m_zone->pull(m_drag->zone, m_drag->edges, offset);
    else
        m_zone->moveTo(m_drag->zone.topLeft() + offset);

    if (focusRect() != before) {
        update();
        emit focusRectChanged(focusRect());
    }
}

void WkVideoOperationViewer::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_drag.reset();
}
