#pragma once

#include "convert/boundedqueue.h"
#include "convert/pacer.h"
#include "convert/task.h"
#include "convert/videoformat.h"
#include "source/picturereader.h"

namespace Engine {

/// What one frame of the output is to be made of.
struct PictureOrder
{
    std::shared_ptr<PictureChain> chain; ///< Only the receiver renders with it.
    FramePtr frame;                      ///< Null when the output frame is the same as the one before.
    SubtitleCues cues;
};

/// The first stage of the picture: decodes the parts one after another and picks, for every frame
/// of the output's constant rate, the source frame that is on display then. Runs on one thread.
class PictureFeed
{
public:
    PictureFeed(const Task &task, const VideoFormat &format, Mode3D mode, Pacer &pacer,
                BoundedQueue<PictureOrder> &orders, const Observer &observer);

    /// `opened` is the reader of the first part that has a picture. Returns early when stopped.
    Result<void> run(std::unique_ptr<PictureReader> opened);

private:
    Result<double> feedPart(const Part &part, std::unique_ptr<PictureReader> &opened);
    Result<double> feedPictures();
    Result<Edits> editsOf(const Part &part) const;
    void showBlack();
    void show(FramePtr frame);
    bool orderUntil(int64_t frameCount);
    int64_t nearestFrame(double time) const;

    const Task &m_task;
    PictureTarget m_target;
    double m_rate;
    Mode3D m_mode;
    Pacer &m_pacer;
    BoundedQueue<PictureOrder> &m_orders;
    const Observer &m_observer;

    std::unique_ptr<PictureReader> m_reader;
    std::shared_ptr<PictureChain> m_chain;
    FramePtr m_shown;
    std::optional<SubtitleCues> m_orderedCues; ///< Nothing until the shown frame has been ordered.
    int64_t m_frameCount = 0;
    double m_partStart = 0;
    double m_sourceToOutput = 0; ///< What to add to a time of the source.
};

} // namespace Engine
