#pragma once

#include "mediabridge/sourcepath.h"
#include "source/stream.h"
#include "source/timeline.h"

#include <QMap>

#include <deque>
#include <set>
#include <vector>

namespace Engine {

using Tags = QMap<QByteArray, QByteArray>;

/// Turns a path into packets on one clean timeline that starts at zero. Picture and sound each open
/// a source of their own, so neither ever waits for the other's packets; two sources of one path
/// must therefore give a packet the same time. Used by one thread at a time.
///
/// A kind of source fills in the Description, supplies readPacket() and reposition(), and is added
/// to open(). Choosing streams and exact seeking are done here.
class Source
{
public:
    struct Description
    {
        double duration = 0;         ///< 0 when it is not known.
        int64_t bitRate = 0;         ///< Of all streams together; 0 when it is not known.
        std::vector<Stream> streams; ///< Also those whose first packet comes late. The main video is the first video.
        Tags tags;
    };

    static Result<std::unique_ptr<Source>> open(const SourcePath &path, const Observer &observer = {});

    virtual ~Source() = default;

    const Description &description() const { return m_description; }
    /// Null when there is no such stream.
    const Stream *stream(AVMediaType type, int id) const;
    const Stream *firstStream(AVMediaType type) const;

    /// Measures the duration where the container does not know it or has it wrong, which can take a
    /// moment, and learns whether a sound's timestamps lie. Comes before select().
    virtual Result<void> verifyDuration() { return {}; }
    /// Whether verifyDuration() caught the chosen sound's timestamps lying, so that they cannot place a
    /// seek. Another sound's lies say nothing of it.
    bool soundMayLie() const { return m_main && m_lyingSounds.contains(m_main->id); }

    /// How often the whole recording has jumped in what was read, as where its pieces join, and the
    /// time at which it went on after the last jump.
    virtual std::pair<int, int64_t> joins() const { return {0, 0}; }
    /// Whether a sound's timestamps count the samples before them, so that only a lost packet can
    /// leave a gap.
    virtual bool soundStampsCountSamples() const { return false; }

    /// Chooses the streams that read() gives, and the one that seek() goes by.
    void select(const Stream &main, const Stream *subtitles = nullptr);
    /// Times are in ticks, and stream_index is the stream's id. Null at the end.
    Result<PacketPtr> read();
    /// Goes to the last key frame at or before the time, and keeps subtitles that may still be showing.
    /// Returns the time of the frame that is on display then, or 0 if the packets do not tell.
    Result<double> seek(double seconds);

    /// Where a sound packet is by the samples before it, and how far its timestamps are ahead.
    struct SoundPlace
    {
        int64_t time = 0;
        int64_t lead = 0;
    };
    /// For a main sound whose timestamps lie: goes to the packet that holds the time, as the samples
    /// before it place it, by counting them without decoding. The count starts at the latest mark
    /// before the time that an earlier read of the file left, or else at the start, and leaves marks
    /// on its way for later seeks. Nothing when the sound ends before.
    Result<std::optional<SoundPlace>> seekBySamples(double seconds);

    /// A packet of a sound whose time by its samples is known: where it is in the file, the lead of
    /// its timestamp, and a time before which a seek by timestamps lands before it.
    struct SoundMark
    {
        int64_t position = 0;
        int64_t time = 0;
        int64_t lead = 0;
        int64_t landing = 0;
    };

    /// Picks a packet of a sound every so often, as a clock times them, to be a mark. Only the first
    /// packet at a position can be one, since one is found again by its position.
    class MarkMaker
    {
    public:
        /// Each packet of the sound in the order read, before it is timed.
        void add(const AVPacket &packet);
        /// The oldest packet that was added and not timed has this time. Gives a mark when it is one.
        std::optional<SoundMark> timed(int64_t time);

    private:
        struct Pending
        {
            int64_t position = 0;
            std::optional<int64_t> stamp;
            bool isFirstAtPosition = false;
        };

        std::deque<Pending> m_pending;
        std::optional<int64_t> m_lastPosition;
        std::optional<int64_t> m_lastMark;
        std::optional<int64_t> m_leastStamp;
    };

protected:
    explicit Source(Observer observer) : m_observer(std::move(observer)) {}

    /// Keeps a mark of a sound for later seeks into the same file, while the program runs.
    void learnMark(int stream, const SoundMark &mark) const;
    bool hasMarks(int stream) const;
    /// What tells this file from any other, and from itself once it changes; empty where nothing
    /// that is learnt of it is to be kept.
    virtual QString identity() const { return {}; }
    /// The next packet of any stream, in the form that read() promises.
    virtual Result<PacketPtr> readPacket() = 0;
    /// Goes to some point shortly before the time, or to the very start for 0. seek() asks again
    /// for an earlier time when it finds no key frame in between.
    virtual Result<void> reposition(double seconds) = 0;

    bool isSelected(int id) const { return m_main && (id == m_main->id || (m_subtitles && id == m_subtitles->id)); }
    const Observer &observer() const { return m_observer; }
    void setDescription(Description description) { m_description = std::move(description); }
    void setDuration(double seconds) { m_description.duration = seconds; }
    void setSoundMayLie(int stream) { m_lyingSounds.insert(stream); }

private:
    Result<PacketPtr> readSelected();
    Result<void> restartAt(double seconds);
    Result<std::optional<double>> holdFromKeyFrame(int64_t target);
    Result<PacketPtr> landAt(const SoundMark &mark);
    Result<std::optional<SoundPlace>> countTo(int64_t target, SoundClock clock, PacketPtr first);
    double subtitleLookBehind() const;

    Observer m_observer;
    Description m_description;
    const Stream *m_main = nullptr;
    const Stream *m_subtitles = nullptr;
    std::deque<PacketPtr> m_held;
    bool m_atStart = true;
    std::set<int> m_lyingSounds;
};

} // namespace Engine
