#pragma once

#include "mediabridge/ciinput.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <qwindowdefs.h>

#include <functional>
#include <memory>

/// Plays one source with its edits applied, on threads of its own. Used from the GUI thread, where
/// its signals arrive: previewStopped() of a Stop() before that returns, all others through the
/// event loop. Positions are seconds from the start of the source.
class QFFPreviewWrapper : public QObject
{
    Q_OBJECT

public:
    enum ZvPreviewState { ZvPreviewState_Idle = 0, ZvPreviewState_Playing = 1, ZvPreviewState_Paused = 2 };

    /// The path is read by SourcePath::parse(). Any thread may call these two, several at a time.
    /// Reading a source can take a moment; `isCanceled` is polled meanwhile, and true makes it fail.
    static bool GetFileInfo(const QString &path, AVFileMediaInfo *info, const std::function<bool()> &isCanceled = {});
    static bool GetFileInfoAndThumbnail(const QString &path, AVFileMediaInfo *info, const QSize &thumbnailSize,
                                        QImage &thumbnail, bool &thumbnailValid,
                                        const std::function<bool()> &isCanceled = {});

    explicit QFFPreviewWrapper(QObject *parent = nullptr);
    ~QFFPreviewWrapper() override;

    /// Rendered frames always come, source frames only when asked for. The record is copied; its
    /// watermark rectangle is in pixels of the render size. The set-up outlives a stop.
    bool Init(bool sourceFrames, const QSize &sourceSize, const QSize &renderSize, const QSize &frameSize,
              bool reserved, WId window, const CIInput *input);
    ZvPreviewState zvPreviewState() const;
    ZvPreviewState GetProgress(int *seconds) const;

    bool Play();
    bool Pause();
    bool Stop();
    /// Shows the first frame and makes seeks deliver frames, without reporting a start.
    bool PauseAfterPlay();
    bool SeekPos(int seconds);
    bool SeekPosWithCookie(double seconds, void *cookie);
    /// Pauses and advances one frame.
    bool SeekNext();
    /// Asks for the shown frame at the full frame size; gotOutputPicture() follows.
    bool Snap();

    bool SetEffect(const CIEffect *effect);
    bool SetCropAndZoom(const CICrop *crop, ZoomMode zoomMode);
    bool SetWaterMark(const AVWaterMark *watermark);
    bool SetV3D(const AVVideo3D *video3D);

    bool retrieveOutputPicture(QImage &picture);
    bool retrieveOutputOriginal(QImage &picture);
    bool retrieveOutputRender(QImage &picture);

signals:
    void previewStarted();
    void previewPaused();
    void previewStopped(bool bError);
    void progressChanged(int seconds);
    /// Comes before the frame of that seek.
    void seekDone(void *cookie);
    void gotOutputPicture(double seconds);
    void gotOutputOriginal(double seconds);
    void gotOutputRender(double seconds);
    void gotOutputLog(const QString &text);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
