#pragma once

#include "source/demuxer.h"
#include "source/filereader.h"
#include "source/source.h"
#include "source/timeline.h"

#include <functional>

namespace Engine {

class SoundClocks;

/// A "ufile:" source. A stream's id is its index in the file.
class FileSource final : public Source
{
public:
    static Result<std::unique_ptr<Source>> open(const QString &path, const Observer &observer);

    Result<void> verifyDuration() override;
    std::pair<int, int64_t> joins() const override { return {m_timeline.joins(), m_timeline.lastJoin()}; }
    bool soundStampsCountSamples() const override { return isFormat("ogg"); }

private:
    FileSource(std::unique_ptr<FileReader> reader, QString suffix, const Observer &observer);

    QString identity() const override { return m_identity; }
    Result<PacketPtr> readPacket() override;
    Result<void> reposition(double seconds) override;

    Result<void> rewind();
    Result<void> restart();
    Result<void> judgeEarlySound();
    Result<void> judgeSound(SoundClocks &sound, const std::function<bool()> &isEnough);
    Result<double> measureDuration(bool mayExtrapolate);
    /// Where the container says that the picture and the sound that goes on longer end.
    struct Overhang
    {
        std::optional<int64_t> pictureEnd;
        int64_t soundEnd = 0;
    };

    std::optional<Overhang> overhang() const;
    Result<bool> soundLiesAfterStart();
    bool seeksCheaplyTo(int64_t time);
    Result<bool> soundLiesBefore(int64_t end);
    bool keepsSoundTimestamps() const;
    void describe();
    void resetTimeline();
    void discardUnselected();
    bool canSeekByTime();
    bool hasSteadyTimestamps();
    std::optional<int64_t> timestampAtByte(int64_t position);
    bool isFormat(const char *names) const;

    std::unique_ptr<FileReader> m_reader;
    QString m_suffix;
    QString m_identity;
    std::unique_ptr<Demuxer> m_demuxer;
    Demuxer::Analysis m_analysis = Demuxer::Analysis::Usual;
    int64_t m_origin = 0;
    Timeline m_timeline{0, 0};
    /// Sound streams whose first timestamps lie, and so do not tell where the recording starts.
    std::set<int> m_lyingStarts;
    std::optional<bool> m_steady;
    /// Nothing has been read since the last rewind.
    bool m_isUntouched = false;
    /// The next read rewinds first.
    bool m_isRewindDue = false;
};

} // namespace Engine
