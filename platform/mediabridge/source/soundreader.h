#pragma once

#include "filter/soundchain.h"
#include "source/decoder.h"
#include "source/range.h"
#include "source/source.h"
#include "source/timeline.h"

#include <deque>

namespace Engine {

/// The chosen sound of an input as an unbroken run of samples: gaps are filled with silence and
/// overlaps are cut, so that counting samples tells the time, and where the clock drifts, the sound
/// is stretched to follow it. Used by one thread at a time.
class SoundReader
{
public:
    static bool isWanted(const CIInput &input) { return input.audioTrack != noTrack; }
    static Result<std::unique_ptr<SoundReader>> open(const CIInput &input, const Observer &observer);

    const Source &source() const { return *m_source; }
    const Stream &stream() const { return m_stream; }
    Range range() const { return m_range; }

    /// The run will start with the sample at this time.
    Result<void> seek(double seconds);
    /// In the format of the source, which can change on the way. Null at the end of the range or the stream.
    Result<FramePtr> next();

private:
    SoundReader(std::unique_ptr<Source> source, const Stream &stream, Decoder decoder);

    Result<void> decode();
    Result<FramePtr> stretched(int64_t drift, int64_t room);
    Result<FramePtr> emptyStretcher(int64_t room);
    Result<void> placeBySamples();
    void passJoins();
    SoundClock clockFrom(std::optional<int64_t> start) const;

    std::unique_ptr<Source> m_source;
    const Stream &m_stream;
    Range m_range;
    Decoder m_decoder;
    double m_position = 0; ///< Of the next sample to give.
    FramePtr m_frame;
    double m_frameStart = 0;
    /// Whether the frame begins a gap or an overlap; else a difference from where the sound before it
    /// ends is drift.
    bool m_isStep = false;
    bool m_hasGiven = false;
    std::optional<SoundChain> m_stretcher;
    SoundFormat m_stretched;
    std::pair<int, int64_t> m_joins;
    /// Decoded, and waiting for the clock to time them.
    std::deque<FramePtr> m_held;
    SoundClock m_clock{0};
    bool m_isDrained = false;
    bool m_isLandingJudged = true;
};

} // namespace Engine
