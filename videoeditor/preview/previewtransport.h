#pragma once

#include "mediabridge/qffpreviewwrapper.h"

#include <QList>

class QAbstractButton;
class QSlider;
class QWidget;

/// One row of playback controls. The widgets belong to their form.
struct TransportControls
{
    /// All forms give these controls the same names.
    template<typename Form>
    TransportControls(const Form &form, QSlider *seekingBar)
        : play(form.btnPlay), pause(form.btnPause), stepFrame(form.btnStepFrame), stop(form.btnStop),
          speakerOn(form.btnSpeakerOn), speakerOff(form.btnSpeakerOff), volume(form.previewVolume),
          seekingBar(seekingBar)
    {}

    QAbstractButton *play;
    QAbstractButton *pause;
    QAbstractButton *stepFrame;
    QAbstractButton *stop;
    QAbstractButton *speakerOn;
    QAbstractButton *speakerOff;
    QSlider *volume;
    QSlider *seekingBar;

    // What is enabled when. A preview runs from its start to its stop, also while it is paused.
    QList<QWidget *> whileStopped;
    QList<QWidget *> whileRunning;
    QList<QWidget *> whileRunningVideo;
};

/// The pictures that a preview is to deliver.
struct PreviewSetup
{
    static constexpr QSize sizeWithoutVideo{100, 100};

    bool sourceFrames = false;
    QSize sourceSize = sizeWithoutVideo;
    QSize renderSize = sizeWithoutVideo;
    /// The frame in whose pixels the records measure the watermark.
    QSize watermarkFrame{0, 0};
};

/// What the player and the editors have in common: it owns the preview engine, keeps the playback
/// controls in step with it, and applies the preview volume. The owner decides what Play plays.
/// Commands do nothing while there is no engine. GUI thread only.
class PreviewTransport : public QObject
{
    Q_OBJECT

public:
    /// The owner is not made the parent.
    explicit PreviewTransport(QWidget *owner);

    /// Further rows mirror the first.
    void addControls(const TransportControls &controls);

    /// Null between destroyPreview() and the next createPreview().
    QFFPreviewWrapper *engine() const { return m_engine; }
    QFFPreviewWrapper::ZvPreviewState state() const;
    bool isIdle() const { return state() == QFFPreviewWrapper::ZvPreviewState_Idle; }
    int position() const;

    void createPreview();
    /// Sets the engine up with the record's volume and watermark adapted to the preview.
    bool initPreview(CIInput input, const PreviewSetup &setup);
    /// Stops, which is reported before this returns, and then destroyPreview().
    void releasePreview();
    /// Nothing more is heard of the engine. Safe within any of its reports.
    void destroyPreview();

    void play();
    void pause();
    void stepFrame();
    void stop();
    void seek(int seconds);

    // In the terms of the record: the output's volume, the output's pixels.
    void setEffect(const CIEffect &effect);
    void setCrop(const CICrop &crop, ZoomMode zoomMode);
    void setWatermark(const AVWaterMark &watermark);
    void set3D(const AVVideo3D &video3D);

    /// The volume in percent; the answer is whether the sound is on.
    bool previewVolume(int &volume) const;
    void setPreviewVolume(bool soundOn, int volume);
    /// That button shows the sound to be on: it mutes.
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();

    /// Moves the seeking bars, and the owner's labels through positionShown(). It never seeks. While the user
    /// holds a bar, they show where the hand is instead, and this does nothing.
    void showPosition(int seconds);
    /// The next value of a seeking bar is the user's, and is sought.
    void onPlaySeekingBarPlayPosPreChanged();
    void onPlaySeekingBarPlayPosChanged(int seconds);

    // The engine's reports are connected to these already.
    void onPreviewPaused();
    void onGotOutputOriginal();
    void onGotOutputRender(double seconds);

signals:
    void playRequested();
    // These three come after the controls have followed.
    void started();
    void paused();
    void stopped(bool error);
    /// After a stop, the display may go back to where a stopped preview rests: right before stopped(), or at the
    /// release of a seeking bar that the user held across the stop.
    void stopShowable();
    /// The owner's time labels are to show this position.
    void positionShown(int seconds);
    void progressChanged(int seconds);
    void seekDone(void *cookie);
    void gotSourceFrame(const QImage &frame);
    void gotRenderFrame(const QImage &frame, double seconds);
    void gotSnapshot(const QImage &picture);
    void gotOutputLog(const QString &text);

private:
    void onPreviewStarted();
    void onPreviewStopped(bool error);
    void onGotOutputPicture();
    void onPreviewVolumeChanged(int percent);

    void onSeekingBarPressed(QSlider *bar);
    void onSeekingBarReleased(QSlider *bar);
    void mirrorBars(int seconds);

    void showPlaying(bool playing);
    void showRunning(bool running);
    void showSoundSwitch();
    CIEffect heardEffect() const;
    AVWaterMark renderedWatermark(AVWaterMark watermark) const;

    QWidget *const m_owner;
    QList<TransportControls> m_rows;
    QFFPreviewWrapper *m_engine = nullptr;
    PreviewSetup m_setup;
    CIEffect m_effect{};
    bool m_hasVideo = false;
    bool m_running = false;
    bool m_soundOn = true;
    bool m_userSeeks = false;
    /// The bar that the user holds down, and whether the preview has stopped meanwhile.
    QSlider *m_heldBar = nullptr;
    bool m_stoppedWhileHeld = false;
};
