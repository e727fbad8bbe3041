#pragma once

#include "filter/subtitlecue.h"
#include "source/stream.h"

namespace Engine {

/// Decodes the packets of a subtitle stream and tells what is showing when. Used by one thread.
class SubtitleTrack
{
public:
    static Result<SubtitleTrack> open(const Stream &stream, QSize videoSize);

    void add(AVPacket &packet);
    /// Forgets what ended well before the time.
    SubtitleCues cuesAt(double seconds);
    /// After a seek.
    void restart();

private:
    struct Entry
    {
        double start;
        double end;
        std::shared_ptr<const SubtitleCue> cue;
    };

    SubtitleTrack(CodecContextPtr context, QSize videoSize) : m_context(std::move(context)), m_videoSize(videoSize) {}
    SubtitleCue bitmapCue(const AVSubtitleRect &rect) const;

    CodecContextPtr m_context;
    QSize m_videoSize;
    std::vector<Entry> m_entries;
};

} // namespace Engine
