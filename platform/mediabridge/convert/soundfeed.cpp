/*
 * Delivers the sound of the parts as one unbroken run of samples, with silence where a part has
 * none or too little. The samples pass through give(), whose count in m_samplesGiven is the
 * track's clock: position() derives from it, and both pacing and filling go by that. A false from
 * give() or fillUntil() means that the work is to end.
 */
#include "convert/soundfeed.h"

#include "filter/edits.h"
#include "source/picturereader.h"

namespace Engine {

SoundFeed::SoundFeed(const Task &task, const SoundFormat &format, Pacer &pacer, BoundedQueue<FramePtr> &samples,
                     const Observer &observer)
    : m_task(task), m_format(format), m_pacer(pacer), m_samples(samples), m_observer(observer)
{}

Result<void> SoundFeed::run(std::unique_ptr<SoundReader> opened, double trailingSilence)
{
    for (const Part &part : m_task.parts) {
        if (auto fed = feedPart(part.input, opened); !fed)
            return fed;
        const auto end =
            m_pacer.finishPart(Pacer::Track::Sound, position(), [this](double until) { return fillUntil(until); });
        // Brings the sound up to the agreed end, so that the next part starts together with its
        // picture.
        if (!end || !fillUntil(*end))
            return {};
    }
    fillUntil(position() + trailingSilence);
    return {};
}

Result<void> SoundFeed::feedPart(const CIInput &input, std::unique_ptr<SoundReader> &opened)
{
    if (!SoundReader::isWanted(input)) {
        // Nothing is given here when the picture decides; finishPart() then asks for silence as
        // the picture moves on.
        const bool pictureDecides = m_pacer.hasTrack(Pacer::Track::Picture) && PictureReader::isWanted(input);
        if (!pictureDecides)
            fillUntil(position() + Range::nominalLength(input));
        return {};
    }
    const auto reader = opened ? std::move(opened) : SoundReader::open(input, m_observer);
    if (!reader)
        return reader.failure();
    return feedSamples(**reader, Edits::of(input).gain());
}

Result<void> SoundFeed::feedSamples(SoundReader &reader, double gain)
{
    if (auto moved = reader.seek(reader.range().start); !moved)
        return moved;
    SoundChain chain(m_format, gain);
    for (bool more = true; more && m_pacer.advance(Pacer::Track::Sound, position());) {
        const auto decoded = reader.next();
        if (!decoded)
            return decoded.failure();
        // The null frame that ends the source still goes through the chain, and what comes back is
        // given before the loop ends.
        more = bool(*decoded);
        auto converted = chain.convert(decoded->get());
        if (!converted)
            return converted.failure();
        if (!give(std::move(*converted)))
            break;
    }
    return {};
}

/// False when stopped.
bool SoundFeed::fillUntil(double time)
{
    // Counted from the start of the output, so that rounding does not add up: 1.5 seconds at a
    // rate of 48000 is sample 72000, whatever the parts before held. When that many have already
    // been given, nothing is added.
    const int64_t wanted = std::llround(time * m_format.rate);
    while (m_pacer.advance(Pacer::Track::Sound, position())) {
        const int64_t count = std::min<int64_t>(wanted - m_samplesGiven, silenceChunk);
        if (count <= 0)
            return true;
        if (!give(silence(m_format, int(count))))
            break;
    }
    return false;
}

/// False when the encoder has left, which only a stop or a failure makes it do.
bool SoundFeed::give(FramePtr frame)
{
    const int count = frame->nb_samples;
    // An empty result from the chain is no reason to stop, and is not queued.
    if (count == 0)
        return true;
    m_samplesGiven += count;
    return m_samples.push(std::move(frame));
}

double SoundFeed::position() const
{
    return double(m_samplesGiven) / m_format.rate;
}

} // namespace Engine
