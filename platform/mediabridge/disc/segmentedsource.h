#pragma once

#include "disc/declaredstream.h"
#include "source/demuxer.h"
#include "source/source.h"

namespace Engine {

/// A disc title that is made of segments, each with timestamps of its own. Every segment gets a
/// fresh demuxer and its place on the timeline from the disc's tables, so all streams move by the
/// same amount at a join, and a seek gives a packet the same time as reading from the start does.
/// The streams and their ids are those that the disc declares.
class SegmentedSource : public Source
{
protected:
    struct Segment
    {
        double seconds = 0;
        /// Whether what the bytes hold beyond that length is played too.
        bool openEnded = false;
        /// The nth stream of a kind is the same track in every segment, whatever its id.
        DeclaredStreams streams;
    };

    struct SegmentBytes
    {
        std::unique_ptr<ByteReader> reader;
        int64_t startTime = 0; ///< The timestamp of the segment's start, at 90 kHz.
    };

    SegmentedSource(const char *formatName, const Observer &observer) : Source(observer), m_formatName(formatName) {}

    /// Describes the source by its longest segment, and goes to the start.
    Result<void> start(QList<Segment> segments);
    /// From a point at or shortly before that many seconds into the segment. One reader is in use at a time.
    virtual Result<SegmentBytes> openSegment(qsizetype index, double seconds) = 0;

private:
    Result<PacketPtr> readPacket() final;
    Result<void> reposition(double seconds) final;

    Result<void> enterSegment(qsizetype index, double seconds, double analysedSeconds);
    void describe();
    AVStream *demuxedStream(int id) const;
    const Stream *trackOf(const AVStream &demuxed) const;
    void makeRelative(AVPacket &packet) const;
    int64_t segmentEnd() const;
    bool keepWithinSegment(AVPacket &packet, AVMediaType type) const;
    void leaveSegment();

    const char *m_formatName;
    QList<Segment> m_segments;
    QList<int64_t> m_segmentStarts; ///< In ticks, followed by the end of the last.
    qsizetype m_mainSegment = 0;

    qsizetype m_current = 0;
    SegmentBytes m_bytes;
    std::unique_ptr<Demuxer> m_demuxer; ///< Null until the current segment is entered.
};

} // namespace Engine
