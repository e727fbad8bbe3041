#pragma once

#include "convert/audioencoder.h"
#include "convert/pacer.h"
#include "convert/task.h"
#include "source/soundreader.h"

namespace Engine {

/// Takes the sound of the parts, one after another, from source to encoder. Runs on one thread.
class SoundFeed
{
public:
    SoundFeed(const Task &task, AudioEncoder &encoder, Pacer &pacer, const Observer &observer);

    /// `opened` is the reader of the first part that has sound; `trailingSilence` is added after the
    /// last part. Returns early when stopped.
    Result<void> run(std::unique_ptr<SoundReader> opened, double trailingSilence);

private:
    Result<void> feedPart(const CIInput &input, std::unique_ptr<SoundReader> &opened);
    Result<void> feedSamples(SoundReader &reader, double gain);
    bool fillUntil(double time);
    double position() const;

    const Task &m_task;
    AudioEncoder &m_encoder;
    Pacer &m_pacer;
    const Observer &m_observer;
};

} // namespace Engine
