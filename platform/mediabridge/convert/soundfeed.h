#pragma once

#include "convert/boundedqueue.h"
#include "convert/pacer.h"
#include "convert/task.h"
#include "source/soundreader.h"

namespace Engine {

/// The first stage of the sound: decodes the parts one after another and hands their samples on in
/// the encoder's format, as one unbroken run that silence fills where a part has none. Runs on one thread.
class SoundFeed
{
public:
    SoundFeed(const Task &task, const SoundFormat &format, Pacer &pacer, BoundedQueue<FramePtr> &samples,
              const Observer &observer);

    /// `opened` is the reader of the first part that has sound; `trailingSilence` is added after the
    /// last part. Returns early when stopped.
    Result<void> run(std::unique_ptr<SoundReader> opened, double trailingSilence);

private:
    Result<void> feedPart(const CIInput &input, std::unique_ptr<SoundReader> &opened);
    Result<void> feedSamples(SoundReader &reader, double gain);
    bool fillUntil(double time);
    bool give(FramePtr frame);
    double position() const;

    const Task &m_task;
    SoundFormat m_format;
    Pacer &m_pacer;
    BoundedQueue<FramePtr> &m_samples;
    const Observer &m_observer;
    int64_t m_samplesGiven = 0;
};

} // namespace Engine
