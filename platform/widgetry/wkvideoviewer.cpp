/*
 * Paints a still picture, a video frame or a black placeholder, in that order of precedence,
 * centred inside the margins. displayShape derives the proportions from the input size, the chosen
 * ratio and the 3D layout; videoRect fits them into the widget, and firstViewRect takes half of
 * the result in 3D. calcVideoHint computes a frame size in device pixels for the space at hand, so
 * that frames can be made to measure.
 */
#include "widgetry/wkvideoviewer.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QSize preferredSize(320, 180);
constexpr int smallestHint = 16;

// Without an aspect the size gives the shape, and without either preferredSize does. 16:9 in a
// room of 500x500 is 500x281.25, which becomes 500x280 once the lengths are made even. An empty
// room still yields 16 for both sides.
QSize evenFit(const QSize &size, int aspectNum, int aspectDen, const QSizeF &room)
{
    QSizeF shape = aspectNum > 0 && aspectDen > 0 ? QSizeF(aspectNum, aspectDen) : QSizeF(size);
    if (shape.isEmpty())
        shape = preferredSize;
    shape.scale(room, Qt::KeepAspectRatio);
    const auto even = [](double length) { return std::max(smallestHint, qRound(length) & ~1); };
    return {even(shape.width()), even(shape.height())};
}

QRect centered(const QSize &size, const QRect &room)
{
    return {room.topLeft() + QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2), size};
}

} // namespace

WkVideoViewer::WkVideoViewer(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize WkVideoViewer::calcVideoHint(const QSize &size, int aspectNum, int aspectDen) const
{
    return evenFit(size, aspectNum, aspectDen, contentsRect().size().toSizeF() * devicePixelRatio());
}

// At a pixel ratio of 1, a 9:16 picture for a pane 400 wide comes out as 224x400.
QSize WkVideoViewer::calcVideoHint(int paneWidth, const QSize &size, int aspectNum, int aspectDen) const
{
    // A square room, so that an upright picture does not come out several screens high.
    return evenFit(size, aspectNum, aspectDen, QSizeF(paneWidth, paneWidth) * devicePixelRatio());
}

void WkVideoViewer::setInputVideo(const QSize &size, bool is3D, bool topBottom, bool half)
{
    m_inputSize = size;
    update3DInput(is3D, topBottom, half);
}

void WkVideoViewer::update3DInput(bool is3D, bool topBottom, bool half)
{
    m_is3D = is3D;
    m_topBottom = topBottom;
    m_half = half;
    update();
}

void WkVideoViewer::setAspectRatio(AspectRatio ratio)
{
    m_aspectRatio = ratio;
    update();
}

void WkVideoViewer::setShowStaticPicture(bool show, const QString &file)
{
    m_showStaticPicture = show;
    // A file that cannot be read gives a null image, and then just the background is painted.
    m_staticPicture = show ? QImage(file) : QImage();
    // Otherwise the old frame would reappear once the picture is hidden.
    if (show)
        m_frame = {};
    update();
}

// The ratio from setAspectRatio survives this.
void WkVideoViewer::reset()
{
    setInputVideo({}, false, false, false);
    setShowStaticPicture(false, {});
    clearVideo();
}

void WkVideoViewer::onUpdateVideo(const QImage &frame)
{
    m_frame = frame;
    update();
}

void WkVideoViewer::clearVideo()
{
    onUpdateVideo({});
}

QSize WkVideoViewer::sizeHint() const
{
    return preferredSize;
}

QSizeF WkVideoViewer::displayShape() const
{
    if (m_inputSize.isEmpty() && m_aspectRatio == AspectRatio_Input)
        return m_frame.size();

    QSizeF shape = m_inputSize;
    if (m_aspectRatio != AspectRatio_Input)
        shape = m_aspectRatio == AspectRatio_4_3 ? QSizeF(4, 3) : QSizeF(16, 9);
    // The shape so far is that of one view: 1920x1080 side by side becomes 3840x1080. With half
    // views both share a frame of the normal shape.
    if (m_is3D && !m_half)
        (m_topBottom ? shape.rheight() : shape.rwidth()) *= 2;
    return shape;
}

QRect WkVideoViewer::videoRect() const
{
    const QRect room = contentsRect();
    const QSizeF shape = displayShape();
    if (shape.isEmpty())
        return room;
    // A frame made to the hint misses the pane by its rounding only, and is sharper left unscaled.
    const QSize fitted = shape.scaled(room.size(), Qt::KeepAspectRatio).toSize();
    const QSize slack = fitted - m_frame.size();
    // In a pane of 501x500, 16:9 fits as 501x282, and a frame of 500x282 is then drawn as it is.
    // The slack is invalid when the frame is larger in either direction, and the frame is scaled
    // down.
    const bool nearlyFits = slack.isValid() && slack.width() <= 3 && slack.height() <= 3;
    return centered(nearlyFits ? m_frame.size() : fitted, room);
}

QRectF WkVideoViewer::firstViewRect() const
{
    QRectF view = videoRect();
    if (m_is3D && m_topBottom)
        view.setHeight(view.height() / 2);
    else if (m_is3D)
        view.setWidth(view.width() / 2);
    return view;
}

void WkVideoViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), m_backgroundColor);

    if (m_showStaticPicture) {
        const QSize size = m_staticPicture.size();
        // Bounded by the picture's own size, so a small one is not enlarged, while 1000x500 in
        // 400x400 is drawn as 400x200.
        const QSize room = contentsRect().size().boundedTo(size);
        painter.drawImage(centered(size.scaled(room, Qt::KeepAspectRatio), contentsRect()), m_staticPicture);
    } else if (!m_frame.isNull()) {
        painter.drawImage(videoRect(), m_frame);
    } else if (!m_inputSize.isEmpty()) {
        painter.fillRect(videoRect(), Qt::black);
    }
}
