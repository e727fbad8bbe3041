/*
 * Plays the pictures of a preview on the thread that calls run(), which waits for orders from the
 * Transport or for the time m_wakeAt and then has serve() carry them out. Pictures pass from the
 * reader into m_next and on to m_current, and m_nextRendered holds the finished look of m_next
 * when there was time to prepare it. Times are kept on the source's timeline, and trimOffset is
 * taken off when they are reported. Failures end run(), except those of work that was interrupted.
 */
#include "preview/pictureplayer.h"

#include "source/soundreader.h"

#include <QThread>

namespace Engine {
namespace {

/// More threads would hold more frames back after a seek than they save.
constexpr int mostDecoderThreads = 6;
/// The position and the end of the sound are looked at this often when no picture is due.
constexpr double longestSleep = 0.05;
/// A picture that is later than this is left out, unless nothing has been shown for longer still.
constexpr double droppedWhenLate = 0.1;
constexpr double longestFreeze = 0.25;
/// The decoder cannot keep up, and the sound has to wait for it.
constexpr double hopelesslyLate = 1;

} // namespace

PicturePlayer::PicturePlayer(const PreviewSetup &setup, Transport &transport, const PlaybackListener &listener)
    : m_setup(setup), m_transport(transport),
      m_listener(listener), m_observer{listener.log,
                                       [&transport] { return transport.isStopped() || transport.hasSeek(); }},
      m_deinterlacing(setup.edits.effect.deinterlace != 0)
{}

Result<void> PicturePlayer::run()
{
    if (auto opened = open(); !opened)
        return opened;
    while (!m_finished) {
        const Transport::PictureOrders orders = m_transport.awaitPictureOrders(m_wakeAt);
        if (m_transport.isStopped())
            break;
        // Reading that was broken off for a stop or a newer seek also comes back as a failure; the
        // loop then goes on to the new orders.
        if (auto served = serve(orders); !served && !m_observer.interrupted())
            return served;
    }
    return {};
}

Result<void> PicturePlayer::open()
{
    if (!PictureReader::isWanted(m_setup.input)) {
        // Without pictures the end is known from the start. With sound the length is 0, so that
        // play() waits for the sound alone; with neither, the nominal length runs down.
        const double length = SoundReader::isWanted(m_setup.input) ? 0 : Range::nominalLength(m_setup.input);
        m_end = Range::of(m_setup.input, 0).start + length;
        return {};
    }
    auto reader =
        PictureReader::open(m_setup.input, std::min(QThread::idealThreadCount(), mostDecoderThreads), m_observer);
    if (!reader)
        return reader.failure();
    m_reader = std::move(*reader);
    m_reader->setDeinterlacing(m_deinterlacing);
    m_renderer.emplace(m_setup, m_reader->stream());
    return {};
}

Result<void> PicturePlayer::serve(const Transport::PictureOrders &orders)
{
    if (orders.edits && m_reader) {
        // A picture due within a quarter of a second will show the new edits anyway, so drawing
        // the current one again would only delay it. A seek draws its own.
        const bool nextComesSoon =
            orders.playing && m_next.frame && m_next.time < m_transport.position() + longestFreeze;
        if (auto applied = applyEdits(*orders.edits, !orders.seek && !nextComesSoon); !applied)
            return applied;
    }
    if (orders.seek)
        return seek(*orders.seek);
    if (orders.step)
        return step();
    if (orders.snap)
        return snap();
    return orders.playing ? play() : Result<void>();
}

Result<void> PicturePlayer::applyEdits(const Edits &edits, bool redraw)
{
    m_renderer->setEdits(edits);
    // It was made with the old edits.
    m_nextRendered.reset();
    const bool deinterlacing = edits.effect.deinterlace != 0;
    const bool needsDecoding = std::exchange(m_deinterlacing, deinterlacing) != deinterlacing;
    m_reader->setDeinterlacing(deinterlacing);
    if (!redraw || !m_current.frame)
        return {};
    // Deinterlacing is done in the reader, so the frame at hand still has the old state and must
    // be read again. Other edits only need rendering.
    if (needsDecoding) {
        if (auto loaded = load(m_current.time); !loaded)
            return loaded;
    }
    return showCurrent();
}

Result<void> PicturePlayer::seek(const Transport::Seek &seek)
{
    // When a newer seek is waiting, this one ends without reports or a picture.
    if (auto loaded = load(seek.time); !loaded || m_transport.hasSeek())
        return loaded;
    m_seekNumber = seek.number;
    // The time asked for is kept, not the picture's own, so subtitles and the reported time fit
    // the place sought.
    m_shownAt = m_wakeAt = seek.time;
    if (seek.cookie)
        m_listener.seekDone(*seek.cookie);
    reportPosition(seek.time, true);
    auto shown = showCurrent();
    // Also reached when showing failed, so that the seek does not stay open; the failure is
    // returned after it.
    m_transport.seekServed();
    return shown;
}

Result<void> PicturePlayer::step()
{
    // Without a next picture the end is reached, and a step changes nothing.
    if (auto read = readAhead(); !read || !m_next.frame)
        return read;
    m_wakeAt = m_next.time;
    m_transport.followPicture(m_next.time);
    reportPosition(m_next.time, true);
    return showNext(false);
}

Result<void> PicturePlayer::play()
{
    if (auto read = readAhead(); !read)
        return read;
    const double position = m_transport.position();
    reportPosition(position, false);
    m_wakeAt = position + longestSleep;
    if (!m_next.frame) {
        // readAhead() has set m_end if there is no next picture. The last picture stays until its
        // time is over and the sound has ended too.
        m_finished = position >= *m_end && (!SoundReader::isWanted(m_setup.input) || m_transport.hasSoundEnded());
        return {};
    }

    const double lateness = position - m_next.time;
    // Wakes when the picture is due, or at once if it is late already.
    m_wakeAt = std::min(m_wakeAt, m_next.time);
    // At position 10, a picture for 8.9 is 1.1 late: the transport is set to follow it, and it is
    // shown. One for 9.85 is 0.15 late and is left out if the last one shown was later than 9.6. A
    // picture already rendered is not dropped, as its work is done.
    if (lateness > hopelesslyLate && m_next.time > m_current.time) {
        m_transport.followPicture(m_next.time);
    } else if (lateness > droppedWhenLate && m_next.time < m_shownAt + longestFreeze && !m_nextRendered) {
        // The dropped picture becomes the current one, so that its time and duration are at hand
        // if it proves to be the last.
        m_current = std::exchange(m_next, {});
        return {};
    }
    if (lateness >= 0)
        return showNext(true);
    // The picture is not due yet, so the wait is used to render it.
    if (!m_nextRendered) {
        auto rendered = m_renderer->render(*m_next.frame, m_reader->cuesAt(m_next.time));
        if (!rendered)
            return rendered.failure();
        m_nextRendered = std::move(*rendered);
    }
    return {};
}

Result<void> PicturePlayer::snap()
{
    if (!m_current.frame)
        return {};
    const auto image = m_renderer->snapshot(*m_current.frame, m_reader->cuesAt(m_shownAt));
    if (!image)
        return image.failure();
    m_listener.snapshot(*image, m_shownAt - m_setup.input.trimOffset);
    return {};
}

/// Makes the picture of that time the current one.
Result<void> PicturePlayer::load(double time)
{
    if (!m_reader)
        return {};
    // What was read ahead belongs to the old position. The end is forgotten too, or readAhead()
    // would read nothing after seeking back.
    m_next = {};
    m_nextRendered.reset();
    m_end.reset();
    if (auto moved = m_reader->seek(time); !moved)
        return moved;
    auto picture = m_reader->next();
    if (!picture)
        return picture.failure();
    // It has no frame if nothing follows that time, which showCurrent() and snap() check for.
    m_current = std::move(*picture);
    return {};
}

/// Afterwards there is a next picture, or the end is known.
Result<void> PicturePlayer::readAhead()
{
    if (m_next.frame || m_end)
        return {};
    auto picture = m_reader->next();
    if (!picture)
        return picture.failure();
    const double rangeEnd = m_reader->range().end;
    // If the source runs out, the end is where the last picture's display ends: one at 9.96 that
    // lasts 0.04 gives 10, unless the range ends earlier. The allowance keeps a picture at the
    // range's end from slipping in through rounding.
    if (!picture->frame)
        m_end = std::min(m_current.time + m_current.duration, rangeEnd);
    else if (picture->time >= rangeEnd - PictureReader::timeAllowance)
        m_end = rangeEnd;
    else
        m_next = std::move(*picture);
    return {};
}

Result<void> PicturePlayer::showNext(bool expendable)
{
    m_current = std::exchange(m_next, {});
    m_shownAt = m_current.time;
    // The exchange also empties m_nextRendered, so that it cannot be taken for the look of a later
    // picture.
    Result<PreviewFrame> frame = m_nextRendered ? *std::exchange(m_nextRendered, std::nullopt)
                                                : m_renderer->render(*m_current.frame, m_reader->cuesAt(m_shownAt));
    if (!frame)
        return frame.failure();
    m_listener.frame(*frame, m_shownAt - m_setup.input.trimOffset, expendable);
    return {};
}

Result<void> PicturePlayer::showCurrent()
{
    if (!m_current.frame)
        return {};
    const auto frame = m_renderer->render(*m_current.frame, m_reader->cuesAt(m_shownAt));
    if (!frame)
        return frame.failure();
    // Not expendable, because no other frame may follow for a while.
    m_listener.frame(*frame, m_shownAt - m_setup.input.trimOffset, false);
    return {};
}

void PicturePlayer::reportPosition(double time, bool evenIfSame)
{
    // The conversion cuts fractions off, so the allowance keeps a time just below a full second
    // from showing as the one before. Times ahead of the offset count as 0.
    const int seconds = std::max(int(time - m_setup.input.trimOffset + PictureReader::timeAllowance), 0);
    // The exchange stores the new second in any case, so playing reports once a second, while
    // seeks and steps always do.
    if (std::exchange(m_reportedSeconds, seconds) != seconds || evenIfSame)
        m_listener.progress(seconds, m_seekNumber);
}

} // namespace Engine
