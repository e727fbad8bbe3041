#pragma once

#include "mediabridge/ciinput.h"
#include "model/zvvideomodelitem.h"

#include <QFrame>
#include <QPointer>

#include <memory>

class PreviewTransport;
class WkVideoFullScreenViewer;
class WkVideoViewer;
class ZvVideoControlBar;

namespace Ui {
class ZvVideoPlayer;
}

/// The preview pane of the main window: plays one list item with its edits applied, and keeps that
/// item's play state. The item may leave the list at any time. GUI thread only.
class ZvVideoPlayer : public QFrame
{
    Q_OBJECT

public:
    enum PlayerState { PlayerState_Stopped = 0, PlayerState_Playing = 1, PlayerState_Paused = 2 };
    Q_ENUM(PlayerState)

    explicit ZvVideoPlayer(QWidget *parent = nullptr);
    ~ZvVideoPlayer() override;

    /// Stops what is playing. An invalid index leaves the pane without an item. Always true.
    bool setCurrentItem(const QModelIndex &index);
    PlayerState playerState() const;

    /// The volume in percent; the answer is whether the sound is on.
    bool previewVolume(int &volume) const;
    void setPreviewVolume(bool soundOn, int volume);

    static void getInput3DScreenInfo(Mode3D mode, bool &is3D, bool &topBottom, bool &half);
    static void getOutput3DScreenInfo(Mode3D mode, bool &is3D, bool &topBottom, bool &half);

public slots:
    void startPreview();
    void pausePreview();
    void stopPreview();

signals:
    void previewStarted();
    void previewPaused();
    void previewStopped(bool bError);

protected:
    void createFullScreenViewer();
    void showSourceVideoFullScreen();
    void showRenderVideoFullScreen();
    void destroyFullScreenViewer();

    void changeEvent(QEvent *event) override;

protected slots:
    void onBtnPlayClicked();
    void onBtnOpenSnapshotFolder();
    void onBtnSnapClicked();
    void onBtnThumbnailClicked();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);
    void onProgressChanged(int nProgress);
    void hideFullScreenViewer();

private:
    template<typename Form>
    void connectControls(const Form &form);

    /// Null once the item has left the list.
    ZvVideoModelItem *listedItem() const;
    void setItemPlayState(ZvVideoModelItem::PlayState state);
    bool startFFPreview();
    void saveSnapshot(const QImage &picture);

    /// Where a stopped preview rests: at 0 in the labels, at the start of the trim on the bars.
    void showStop();
    void updatePlayRangeState();
    void updatePlayPosition(int current, int total);
    /// An empty file makes way for the video.
    void showStaticPicture(const QString &file);
    void showFrame(WkVideoViewer *pane, const QImage &frame);
    void showFullScreen(const WkVideoViewer *pane, const QSize &size);

    const std::unique_ptr<Ui::ZvVideoPlayer> m_ui;
    const std::unique_ptr<ZvVideoControlBar> m_controlBar;
    const std::unique_ptr<PreviewTransport> m_transport;
    std::unique_ptr<WkVideoFullScreenViewer> m_fullScreen;
    const WkVideoViewer *m_fullScreenPane = nullptr; ///< The pane whose frames the full screen shows too.

    QPointer<ZvVideoModelItem> m_item;
    int m_duration = 0;
    QSize m_sourceSize;
    QSize m_renderSize;
    bool m_thumbnailRequested = false;
};
