#pragma once

#include "convert/audioencoder.h"
#include "convert/livepicture.h"
#include "convert/picturefeed.h"
#include "convert/soundfeed.h"
#include "convert/videoencoder.h"

namespace Engine {

/// The stages of one conversion:
///
///     PictureFeed -> picture chain -> VideoEncoder -> Muxer <- AudioEncoder <- SoundFeed
///
/// Each stage has a thread of its own. Used by one thread.
class Pipeline
{
public:
    Pipeline(const Task &task, Pacer &pacer, const Observer &observer);

    /// Opens the output, its encoders, and the sources that they are modelled on.
    Result<void> prepare();
    /// Returns when the output has its name, or when all stages have stopped.
    Result<void> run(const std::atomic_bool &livePictureOn, const std::function<void(QImage)> &showLivePicture);

private:
    Result<QString> targetPath() const;
    Result<void> prepareVideo(const EncoderRequest &request);
    Result<void> prepareAudio(const EncoderRequest &request);
    Tags tags() const;

    void convertPicture(LivePicture &livePicture);
    Result<void> render(BoundedQueue<PictureOrder> &orders, BoundedQueue<FramePtr> &frames, LivePicture &livePicture);
    Result<void> encode(BoundedQueue<FramePtr> &frames);
    void convertSound();
    Result<void> encodeSound(BoundedQueue<FramePtr> &samples);
    void check(const Result<void> &stage);

    const Task &m_task;
    Pacer &m_pacer;
    const Observer &m_observer;

    std::unique_ptr<Muxer> m_muxer;
    std::unique_ptr<PictureReader> m_firstPictures;
    std::unique_ptr<SoundReader> m_firstSound;
    Mode3D m_mode = Mode3D::Off;
    std::optional<VideoEncoder> m_videoEncoder;
    std::optional<AudioEncoder> m_audioEncoder;
};

} // namespace Engine
