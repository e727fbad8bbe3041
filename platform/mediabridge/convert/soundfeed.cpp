#include "convert/soundfeed.h"

#include "filter/edits.h"
#include "source/picturereader.h"

namespace Engine {

SoundFeed::SoundFeed(const Task &task, AudioEncoder &encoder, Pacer &pacer, const Observer &observer)
    : m_task(task), m_encoder(encoder), m_pacer(pacer), m_observer(observer)
{}

Result<void> SoundFeed::run(std::unique_ptr<SoundReader> opened, double trailingSilence)
{
    for (const Part &part : m_task.parts) {
        if (auto fed = feedPart(part.input, opened); !fed)
            return fed;
        const auto end =
            m_pacer.finishPart(Pacer::Track::Sound, position(), [this](double until) { return fillUntil(until); });
        if (!end || !fillUntil(*end))
            return {};
    }
    fillUntil(position() + trailingSilence);
    return m_encoder.drain();
}

Result<void> SoundFeed::feedPart(const CIInput &input, std::unique_ptr<SoundReader> &opened)
{
    if (!SoundReader::isWanted(input)) {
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
    SoundChain chain(m_encoder.format(), gain);
    for (bool more = true; more && m_pacer.advance(Pacer::Track::Sound, position());) {
        const auto decoded = reader.next();
        if (!decoded)
            return decoded.failure();
        more = bool(*decoded);
        const auto converted = chain.convert(decoded->get());
        if (!converted)
            return converted.failure();
        if (auto encoded = m_encoder.encode(**converted); !encoded)
            return encoded;
    }
    return {};
}

/// False when stopped, which a failure of its own also brings about.
bool SoundFeed::fillUntil(double time)
{
    const int64_t wanted = std::llround(time * m_encoder.format().rate);
    while (m_pacer.advance(Pacer::Track::Sound, position())) {
        const int64_t count = std::min<int64_t>(wanted - m_encoder.samplesTaken(), silenceChunk);
        if (count <= 0)
            return true;
        if (const auto encoded = m_encoder.encode(*silence(m_encoder.format(), int(count))); !encoded)
            m_pacer.fail(encoded.failure());
    }
    return false;
}

double SoundFeed::position() const
{
    return double(m_encoder.samplesTaken()) / m_encoder.format().rate;
}

} // namespace Engine
