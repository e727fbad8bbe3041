#pragma once

#include "filter/deinterlacer.h"
#include "source/decoder.h"
#include "source/range.h"
#include "source/source.h"
#include "source/subtitletrack.h"

namespace Engine {

/// The decoded pictures of an input, in order and each with a time, and its subtitles.
/// Used by one thread at a time.
class PictureReader
{
public:
    /// Containers round times to the millisecond; frames this close to a time count as being at it.
    static constexpr double timeAllowance = 0.0011;

    static bool isWanted(const CIInput &input) { return input.mediaInfo.hasVideo && input.videoStream != noTrack; }
    static Result<std::unique_ptr<PictureReader>> open(const CIInput &input, int threads, const Observer &observer);

    const Source &source() const { return *m_source; }
    const Stream &stream() const { return m_stream; }
    Range range() const { return m_range; }

    /// Takes effect from the next frame that is decoded.
    void setDeinterlacing(bool on) { m_deinterlacer.setEnabled(on); }
    /// Makes the picture that is on display at the time the next one; the first or last when none is.
    Result<void> seek(double seconds);
    /// Without a frame at the end.
    Result<Picture> next();
    SubtitleCues cuesAt(double seconds);

private:
    PictureReader(std::unique_ptr<Source> source, const Stream &stream, Decoder decoder, int threads);

    Result<Picture> nextDecoded();
    double timeOf(const AVFrame &frame, double duration);
    Result<PacketPtr> nextPacket();
    bool needsPackets() const;

    std::unique_ptr<Source> m_source;
    const Stream &m_stream;
    Range m_range;
    Decoder m_decoder;
    Deinterlacer m_deinterlacer;
    std::optional<SubtitleTrack> m_subtitles;
    std::deque<PacketPtr> m_packets;
    std::deque<Picture> m_decoded; ///< What a seek had to read ahead.
    std::optional<double> m_lastTime;
    double m_expectedTime = 0;
    int m_slippedFrames = 0;
};

} // namespace Engine
