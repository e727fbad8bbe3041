/*
 * Plays a DVD title, or one chapter of it, as a series of segments. openDvdSource() opens the disc
 * and calls startTitle(), which reads the title, sorts its cells into runs of unbroken timestamps
 * and passes one segment for each run to start(). openSegment() then builds a DvdCellReader on the
 * run with the segment's index. m_titleSet and m_runs must therefore be filled before start() is
 * called.
 */
#include "disc/discsources.h"

#include "disc/dvdcellreader.h"
#include "disc/segmentedsource.h"
#include "mediabridge/recordtext.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr int videoStreamId = 0x1E0;

AVCodecID codecOf(DvdAudioCodec codec)
{
    switch (codec) {
    case DvdAudioCodec::Ac3:
        return AV_CODEC_ID_AC3;
    // FFmpeg has one codec for Layer II sound, whichever MPEG version it comes from.
    case DvdAudioCodec::Mpeg1:
    case DvdAudioCodec::Mpeg2:
        return AV_CODEC_ID_MP2;
    case DvdAudioCodec::Lpcm:
        return AV_CODEC_ID_PCM_DVD;
    case DvdAudioCodec::Dts:
        return AV_CODEC_ID_DTS;
    case DvdAudioCodec::None:
        break;
    }
    return AV_CODEC_ID_NONE;
}

/// From studio-range BT.601.
QString rgbText(uint32_t yCrCb)
{
    // Luma runs from 16 to 235, and the colour differences centre on 128: 0x108080 gives 000000
    // and 0xEB8080 gives ffffff. Clamping keeps each value within two hex digits.
    const double luma = 1.164 * (int(yCrCb >> 16 & 0xFF) - 16);
    const int red = int(yCrCb >> 8 & 0xFF) - 128;
    const int blue = int(yCrCb & 0xFF) - 128;
    const auto byte = [](double value) { return std::clamp(qRound(value), 0, 255); };
    return QString::asprintf("%02x%02x%02x", byte(luma + 1.596 * red), byte(luma - 0.813 * red - 0.392 * blue),
                             byte(luma + 2.017 * blue));
}

/// The frame and the palette, as FFmpeg's subtitle decoder reads them.
QByteArray subtitleHeader(const DvdTitle &title)
{
    QStringList colors;
    for (const uint32_t color : title.subtitlePalette)
        colors.append(rgbText(color));
    return u"size: %1x%2\npalette: %3\n"_s.arg(title.subtitleFrame.width())
        .arg(title.subtitleFrame.height())
        .arg(colors.join(u", "))
        .toLatin1();
}

DeclaredStreams streamsOf(const DvdTitle &title)
{
    // The ids must be those that the program stream carries, since they tie what the tables say to
    // the packets. The video is declared without a codec.
    DeclaredStreams streams{{.type = AVMEDIA_TYPE_VIDEO, .id = videoStreamId}};
    for (const dvd_audio_info_s &audio : title.audio) {
        streams.append({.type = AVMEDIA_TYPE_AUDIO,
                        .id = audio.streamId,
                        .codec = codecOf(audio.codec),
                        .sampleRate = audio.sampleRate,
                        .channels = audio.channels,
                        .language = fieldText(audio.language)});
    }
    for (const dvd_subtitle_info_s &subtitle : title.subtitles) {
        streams.append({.type = AVMEDIA_TYPE_SUBTITLE,
                        .id = subtitle.streamId,
                        .codec = AV_CODEC_ID_DVD_SUBTITLE,
                        .language = fieldText(subtitle.language),
                        .extradata = subtitleHeader(title)});
    }
    return streams;
}

/// A segment is a run of cells without a jump in their timestamps.
class DvdSource final : public SegmentedSource
{
public:
    DvdSource(DvdDisc disc, const Observer &observer) : SegmentedSource("mpeg", observer), m_disc(std::move(disc)) {}

    /// Chapter 0 is the whole title.
    Result<void> startTitle(int id, int chapter)
    {
        const auto title = m_disc.readTitle(id);
        if (!title)
            return title.failure();
        m_titleSet = title->titleSet;

        const DeclaredStreams streams = streamsOf(*title);
        QList<Segment> segments;
        bool previousTaken = false;
        // Take chapter 2 of a title with cells A (chapter 1), B and C (chapter 2), D and E
        // (chapter 3), where C, D and E continue the cell before. B opens a run, C joins it, and D
        // joins as the tail although it is not taken. E is left out, because D was not taken.
        for (const DvdCell &cell : title->cells) {
            const bool taken = chapter == 0 || cell.chapter == chapter;
            // The exchange stands first so that previousTaken is updated for every cell, also for
            // one that does not continue. A run can only go on after a taken cell, so
            // m_runs.last() below always exists.
            const bool continuesRun = std::exchange(previousTaken, taken) && cell.continues;
            if (taken && !continuesRun) {
                segments.append({0, false, streams});
                m_runs.append(QList<DvdCell>());
            }
            // The last sound of a chapter is stored with the first pictures of the next.
            if (taken || continuesRun)
                m_runs.last().append(cell);
            // The tail cell of the next chapter is read but adds nothing to the length.
            if (taken)
                segments.last().seconds += cell.seconds;
        }
        // Holds only when the title's last cell was itself taken, so the run ends where the title
        // does.
        if (previousTaken)
            segments.last().openEnded = true;
        return start(segments);
    }

private:
    Result<SegmentBytes> openSegment(qsizetype index, double seconds) override
    {
        auto reader = std::make_unique<DvdCellReader>(m_disc, m_titleSet, m_runs[index]);
        const auto startTime = reader->startTime();
        if (!startTime)
            return startTime.failure();
        // The start time returned is that of the run's first cell, not of the unit that skip()
        // reached.
        if (const auto skipped = reader->skip(seconds); !skipped)
            return skipped.failure();
        return SegmentBytes{std::move(reader), *startTime};
    }

    // Each reader keeps a reference to the disc, so it must stay in place while they are in use.
    DvdDisc m_disc;
    int m_titleSet = 0;
    // One run for each segment, at the same index.
    QList<QList<DvdCell>> m_runs;
};

} // namespace

Result<std::unique_ptr<Source>> openDvdSource(const SourcePath &path, const Observer &observer)
{
    auto disc = DvdDisc::open(path.location);
    if (!disc)
        return disc.failure();
    // The disc is moved into the source first, so that readers refer to the source's own copy and
    // not to the local one.
    auto source = std::make_unique<DvdSource>(std::move(*disc), observer);
    if (const auto started = source->startTitle(path.number, path.chapter); !started)
        return started.failure();
    return std::unique_ptr<Source>(std::move(source));
}

} // namespace Engine
