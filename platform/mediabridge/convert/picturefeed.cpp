/*
 * Turns source pictures of varying timing into orders for consecutive output frames. run() goes
 * through the parts, feedPart() sets up reader and chain, and feedPictures() calls show() for a
 * picture and orderUntil() to repeat it up to where the next one begins. m_frameCount and
 * m_partStart run on across the parts, so times count from the start of the output. After each
 * part the Pacer settles a common end with the sound.
 */
#include "convert/picturefeed.h"

namespace Engine {
namespace {

// Where a time between two output frames tips to the later one. Halves are common (50 to 25 frames
// a second, a cut at half a second), and on one a rounded timestamp would decide.
constexpr double tippingPointOfEdges = 0.51;
// Frames tip to the later side at a half, edges to the earlier: 12.5 gives 13 with this, but 12
// with the 0.51 above.
constexpr double tippingPointOfFrames = 0.45;
constexpr double longestLastFrame = 10;

FramePtr blackFrame()
{
    constexpr int side = 16;
    FramePtr frame = newFrame();
    frame->format = AV_PIX_FMT_RGB24;
    frame->width = frame->height = side;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        qBadAlloc();
    // linesize may exceed the 48 bytes that a row needs, as FFmpeg can pad rows for alignment.
    std::memset(frame->data[0], 0, std::size_t(frame->linesize[0]) * side);
    return frame;
}

} // namespace

PictureFeed::PictureFeed(const Task &task, const VideoFormat &format, Mode3D mode, Pacer &pacer,
                         BoundedQueue<PictureOrder> &orders, const Observer &observer)
    : m_task(task), m_target(format.target), m_rate(av_q2d(format.frameRate)), m_mode(mode), m_pacer(pacer),
      m_orders(orders), m_observer(observer)
{}

Result<void> PictureFeed::run(std::unique_ptr<PictureReader> opened)
{
    const auto fill = [this](double until) { return orderUntil(nearestFrame(until)); };
    for (const Part &part : m_task.parts) {
        const auto ownEnd = feedPart(part, opened);
        if (!ownEnd)
            return ownEnd.failure();
        const auto end = m_pacer.finishPart(Pacer::Track::Picture, *ownEnd, fill);
        if (!end)
            break;
        // Sound usually ends a little later, by an encoder's padding. That is worth no further frame.
        const bool isLast = &part == &m_task.parts.back();
        // Between parts even a small gap is filled, so that the next part starts at its own frame.
        if (!isLast || *end - *ownEnd >= Pacer::slack)
            fill(*end);
        m_pacer.advance(Pacer::Track::Picture, *end);
        m_partStart = *end;
    }
    return {};
}

/// Gives the time of the output at which the part's own pictures end.
Result<double> PictureFeed::feedPart(const Part &part, std::unique_ptr<PictureReader> &opened)
{
    // Without a reader orderUntil() asks for no subtitles, so none from the part before appear
    // over the black.
    m_reader.reset();
    showBlack();
    if (!PictureReader::isWanted(part.input)) {
        // When the sound decides, the picture claims no length of its own, and finishPart() has
        // black ordered as the sound moves on.
        const bool soundDecides = m_pacer.hasTrack(Pacer::Track::Sound) && part.input.audioTrack != noTrack;
        const double end = m_partStart + (soundDecides ? 0 : Range::nominalLength(part.input));
        orderUntil(nearestFrame(end));
        return end;
    }

    auto reader = opened ? std::move(opened) : PictureReader::open(part.input, m_task.threads, m_observer);
    if (!reader)
        return reader.failure();
    const auto edits = editsOf(part);
    if (!edits)
        return edits.failure();
    m_reader = std::move(*reader);
    m_reader->setDeinterlacing(edits->effect.deinterlace != 0);
    // A new object rather than a changed one: orders still in the queue share the chain of the
    // part before.
    m_chain = std::make_shared<PictureChain>(m_target, *edits, m_reader->stream().orientation, m_task.threads);
    return feedPictures();
}

Result<double> PictureFeed::feedPictures()
{
    const Range range = m_reader->range();
    if (const auto moved = m_reader->seek(range.start); !moved)
        return moved.failure();
    // A part that starts at 20 and reads its source from 5 adds 15, so source time 7 becomes 22.
    m_sourceToOutput = m_partStart - range.start;
    const double duration = m_reader->source().description().duration;

    // Moves all frames by under half a frame, so that equal rates neither drop nor repeat one.
    std::optional<double> phase;
    double end = range.start;
    for (bool isFirst = true;; isFirst = false) {
        auto picture = m_reader->next();
        if (!picture)
            return picture.failure();
        if (!picture->frame)
            break;
        if (picture->time >= range.end - PictureReader::timeAllowance) {
            end = range.end;
            break;
        }
        const double time = picture->time + m_sourceToOutput;
        // At 25 frames a second a first picture at 10.013 is nearest to frame 250, at 10.0, which
        // gives a phase of -0.013. Pictures from before the range do not set it.
        if (!phase && picture->time >= range.start - PictureReader::timeAllowance)
            phase = double(nearestFrame(time)) / m_rate - time;
        auto firstFrame = int64_t(std::ceil((time + phase.value_or(0)) * m_rate - tippingPointOfFrames));
        // The phase must not carry a picture past the cut. An infinite end has no integer value,
        // hence the check.
        if (std::isfinite(range.end))
            firstFrame = std::min(firstFrame, nearestFrame(range.end + m_sourceToOutput));
        // This orders the picture shown before, up to where the new one begins. The first picture
        // skips it and so also covers any time between the part's start and its own.
        if (!isFirst && !orderUntil(firstFrame))
            break;
        show(std::move(picture->frame));
        // A last picture may claim an absurd duration. In a source of 60 seconds, one at 59 can
        // last until 69 at most.
        const double credibleEnd = std::max(duration, picture->time + longestLastFrame);
        end = std::clamp(std::min(picture->time + picture->duration, credibleEnd), end, range.end);
    }
    // A source that is shorter than half a frame of the output still gives that frame.
    const int64_t fewest = end > range.start ? 1 : 0;
    // The phase moves the end along with the pictures, but a cut at range.end stays where it is.
    orderUntil(std::max(fewest, nearestFrame(end + m_sourceToOutput + (end < range.end ? phase.value_or(0) : 0))));
    // Not rounded to a frame, so that rounding errors do not add up over the parts.
    return end + m_sourceToOutput;
}

Result<Edits> PictureFeed::editsOf(const Part &part) const
{
    Edits edits = Edits::of(part.input);
    edits.stereo.mode = m_mode;
    if (part.watermarkPath.isEmpty())
        return edits;
    const auto image = Watermark::loadImage(part.watermarkPath);
    if (!image)
        return image.failure();
    const COOutput &output = m_task.output;
    const AVFileMediaInfo &info = part.input.mediaInfo;
    const QSize frame = output.keepsSourceSize() ? QSize(info.width, info.height) : QSize(output.width, output.height);
    edits.watermark = Watermark::of(part.input.watermark, *image, frame);
    return edits;
}

void PictureFeed::showBlack()
{
    m_chain = std::make_shared<PictureChain>(m_target, Edits::stretching(), Orientation(), 1);
    show(blackFrame());
}

void PictureFeed::show(FramePtr frame)
{
    m_shown = std::move(frame);
    m_orderedCues.reset();
}

/// False when stopped.
bool PictureFeed::orderUntil(int64_t frameCount)
{
    for (; m_frameCount < frameCount; ++m_frameCount) {
        const double time = double(m_frameCount) / m_rate;
        PictureOrder order{m_chain, nullptr, m_reader ? m_reader->cuesAt(time - m_sourceToOutput) : SubtitleCues()};
        // show() has emptied m_orderedCues, so a new picture is sent even without subtitles. After
        // that the same picture is sent again only when its cues change.
        if (m_orderedCues != order.cues)
            order.frame = shareFrame(*m_shown);
        // Has to be copied before the order is moved into the queue.
        m_orderedCues = order.cues;
        if (!m_pacer.advance(Pacer::Track::Picture, time) || !m_orders.push(std::move(order)))
            return false;
    }
    return true;
}

int64_t PictureFeed::nearestFrame(double time) const
{
    // Serves as a frame's number and as a count of frames: 0.5 seconds at 25 a second is 12.5,
    // less 0.51 is 11.99, which gives 12, so frames 0 to 11 come before it.
    return int64_t(std::ceil(time * m_rate - tippingPointOfEdges));
}

} // namespace Engine
