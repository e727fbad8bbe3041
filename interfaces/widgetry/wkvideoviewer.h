#pragma once

#include <QImage>
#include <QWidget>

/// A pane that shows video frames, or a still picture, as large as their aspect allows.
/// Like all of Widgetry it belongs to the GUI thread and takes its colours from the skin's properties.
class WkVideoViewer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor MEMBER m_backgroundColor)

public:
    enum AspectRatio { AspectRatio_Input = 0, AspectRatio_4_3 = 1, AspectRatio_16_9 = 2 };

    explicit WkVideoViewer(QWidget *parent = nullptr);

    /// The even size, in device pixels, at which a picture fills the pane. An aspect with a zero in
    /// it stands for square pixels.
    QSize calcVideoHint(const QSize &size, int aspectNum, int aspectDen) const;
    /// The same for a pane that is not laid out yet and will be about this wide.
    QSize calcVideoHint(int paneWidth, const QSize &size, int aspectNum, int aspectDen) const;

    /// Announces the frames to come. The size is that of one view; a 3D frame holds two, each of
    /// them squeezed when `half` is set.
    void setInputVideo(const QSize &size, bool is3D, bool topBottom, bool half);
    void update3DInput(bool is3D, bool topBottom, bool half);
    /// Shows the frames in this shape, whatever their own.
    void setAspectRatio(AspectRatio ratio);

    /// A static picture hides the frames. It is shrunk to fit, never enlarged.
    void setShowStaticPicture(bool show, const QString &file);
    bool isShowStaticPicture() const { return m_showStaticPicture; }

    /// The frame last given; null after clearVideo().
    QImage currentFrame() const { return m_frame; }
    /// Where the frames are painted.
    QRect videoRect() const;

    /// Forgets the input, the frame and the static picture.
    virtual void reset();

    QSize sizeHint() const override;

public slots:
    void onUpdateVideo(const QImage &frame);
    void clearVideo();

protected:
    /// The left or upper view of a 3D frame, otherwise videoRect().
    QRectF firstViewRect() const;

    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF displayShape() const;

    QColor m_backgroundColor = Qt::black;
    QImage m_frame;
    QImage m_staticPicture;
    QSize m_inputSize;
    AspectRatio m_aspectRatio = AspectRatio_Input;
    bool m_showStaticPicture = false;
    bool m_is3D = false;
    bool m_topBottom = false;
    bool m_half = false;
};
