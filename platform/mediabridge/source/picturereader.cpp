/*
 * Turns a source's packets into deinterlaced pictures in stream order, and collects the subtitles
 * that go with them. Packets are pulled on demand: the deinterlacer asks for pictures, the decoder
 * for packets, and the packet queue for reads from the source. A seek empties both queues and the
 * timing state, then leaves the pictures around its target to be handed out first. Failures travel
 * up as results, while the end of the stream is an empty packet or a picture without a frame.
 */
#include "source/picturereader.h"

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr double fallbackFrameDuration = 1.0 / 25;
/// A subtitle can be stored this much later than the picture it belongs to.
constexpr double subtitleLag = 1.5;
// Bounds the queue when timestamps never show it to span the subtitle lag.
constexpr std::size_t mostPacketsAhead = 400;
// In MPEG streams a timestamp can get attached to a neighbouring frame, and those up to the next
// timestamp are then early by a frame or two. A step back that lasts longer is a real overlap.
constexpr double longestSlip = 2.5;
constexpr int mostSlippedFrames = 18;

} // namespace

PictureReader::PictureReader(std::unique_ptr<Source> source, const Stream &stream, Decoder decoder, int threads)
    : m_source(std::move(source)), m_stream(stream), m_decoder(std::move(decoder)), m_deinterlacer(threads)
{}

Result<std::unique_ptr<PictureReader>> PictureReader::open(const CIInput &input, int threads, const Observer &observer)
{
    auto source = Source::open(SourcePath::parse(fieldText(input.path)), observer);
    if (!source)
        return source.failure();
    const Stream *video = (*source)->stream(AVMEDIA_TYPE_VIDEO, input.videoStream);
    if (!video)
        return Failure{u"The source has no video stream %1"_s.arg(input.videoStream)};
    const Stream *subtitles = (*source)->stream(AVMEDIA_TYPE_SUBTITLE, input.subtitleTrack);
    if (!subtitles && input.subtitleTrack != noTrack)
        return Failure{u"The source has no subtitle track %1"_s.arg(input.subtitleTrack)};
    auto decoder = Decoder::open(*video, threads, observer.log);
    if (!decoder)
        return decoder.failure();

    (*source)->select(*video, subtitles);
    // Only the owning pointer moves here, so the streams found above stay valid for the rest of
    // the function.
    std::unique_ptr<PictureReader> reader(new PictureReader(std::move(*source), *video, std::move(*decoder), threads));
    reader->m_range = Range::of(input, reader->source().description().duration);
    if (subtitles) {
        auto track = SubtitleTrack::open(*subtitles, video->displayedSize());
        if (!track)
            return track.failure();
        reader->m_subtitles = std::move(*track);
    }
    return reader;
}

// Leaves the last picture at or before the target queued, with the first one after it unless the
// match was exact. At 25 fps and a target of 1.01, with an allowance under 0.01, 1.00 displaces
// 0.96 and 1.04 ends the loop. If the stream ends first, what was found is kept; if the first
// picture is already late, it stands alone.
Result<void> PictureReader::seek(double seconds)
{
    m_packets.clear();
    m_decoded.clear();
    m_deinterlacer.restart();
    m_lastTime.reset();
    m_expectedTime = 0;
    if (m_subtitles)
        m_subtitles->restart();
    const double latest = seconds + timeAllowance;
    const auto shownFrom = m_source->seek(seconds > 0 ? latest : 0);
    if (!shownFrom)
        return shownFrom.failure();
    m_decoder.restart(*shownFrom - timeAllowance);

    std::deque<Picture> around;
    while (around.empty() || around.back().time <= latest) {
        auto picture = nextDecoded();
        if (!picture)
            return picture.failure();
        if (!picture->frame)
            break;
        if (picture->time <= latest)
            around.clear();
        const bool isExact = std::abs(picture->time - seconds) <= timeAllowance;
        around.push_back(std::move(*picture));
        if (isExact)
            break;
    }
    m_decoded = std::move(around);
    return {};
}

Result<Picture> PictureReader::next()
{
    return m_deinterlacer.next([this]() -> Result<Picture> {
        if (m_decoded.empty())
            return nextDecoded();
        Picture picture = std::move(m_decoded.front());
        m_decoded.pop_front();
        return picture;
    });
}

SubtitleCues PictureReader::cuesAt(double seconds)
{
    return m_subtitles ? m_subtitles->cuesAt(seconds) : SubtitleCues();
}

Result<Picture> PictureReader::nextDecoded()
{
    auto decoded = m_decoder.next([this] { return nextPacket(); });
    if (!decoded)
        return decoded.failure();
    if (!*decoded)
        return Picture();

    AVFrame &frame = **decoded;
    if (isPositive(m_stream.pixelAspectOverride))
        frame.sample_aspect_ratio = m_stream.pixelAspectOverride;
    const double usualDuration =
        isPositive(m_stream.frameRate) ? 1 / av_q2d(m_stream.frameRate) : fallbackFrameDuration;
    // Where the time base is coarse, like QuickTime's 1/600, FFmpeg takes one unit of it for a frame.
    const double duration = std::max(toSeconds(frame.pkt_duration), usualDuration);
    // The frame reference outlives the move, since only the pointer to the frame changes hands.
    // Timing advances with each call, so it must run once per frame, in output order.
    return Picture{std::move(*decoded), timeOf(frame, duration), duration};
}

double PictureReader::timeOf(const AVFrame &frame, double duration)
{
    double time = m_expectedTime;
    if (frame.best_effort_timestamp != AV_NOPTS_VALUE) {
        const double stamp = toSeconds(frame.best_effort_timestamp);
        const bool hasSlipped = m_lastTime && stamp <= *m_lastTime && *m_lastTime - stamp < longestSlip * duration;
        m_slippedFrames = hasSlipped ? m_slippedFrames + 1 : 0;
        if (!hasSlipped || m_slippedFrames > mostSlippedFrames)
            time = stamp;
    }
    m_lastTime = time;
    m_expectedTime = time + duration;
    return time;
}

Result<PacketPtr> PictureReader::nextPacket()
{
    while (needsPackets()) {
        auto packet = m_source->read();
        if (!packet)
            return packet;
        if (!*packet)
            break;
        // Whatever is not video is taken for a subtitle, so without a subtitle track the source
        // must deliver the video stream alone.
        if ((*packet)->stream_index == m_stream.id)
            m_packets.push_back(std::move(*packet));
        else
            m_subtitles->add(**packet);
    }
    if (m_packets.empty())
        return PacketPtr();
    PacketPtr packet = std::move(m_packets.front());
    m_packets.pop_front();
    return packet;
}

// Without subtitles one packet is enough. With them, reading goes on until the queue spans the
// lag, so that a subtitle stored late is known before its picture is decoded. An unstamped first
// packet stops the reading ahead, as no span can be measured; an unstamped last one lets it
// continue.
bool PictureReader::needsPackets() const
{
    if (m_packets.empty())
        return true;
    if (!m_subtitles || m_packets.size() >= mostPacketsAhead)
        return false;
    const int64_t first = m_packets.front()->dts;
    const int64_t last = m_packets.back()->dts;
    return first != AV_NOPTS_VALUE && (last == AV_NOPTS_VALUE || toSeconds(last - first) < subtitleLag);
}

} // namespace Engine
