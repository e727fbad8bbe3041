/*
 * Decodes subtitle packets into cues with a start and an end in seconds, and answers which are
 * showing at a given time. add() first cuts short the entries that a new packet replaces, then
 * appends its own, so packets have to come in time order. cuesAt() searches that list and also
 * prunes it, so a time well before the last one asked for may find its cues gone. After a seek,
 * restart() has to come before the next add().
 */
#include "source/subtitletrack.h"

#include "source/decoder.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <limits>
#include <span>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

constexpr double untilReplaced = std::numeric_limits<double>::infinity();
/// A paused preview asks again for the frame before the one it has read ahead.
constexpr double keptAfterEnd = 2;
constexpr double timeAllowance = 0.001;
constexpr int assFieldsBeforeText = 8;

/// Every text decoder gives an ASS event. Its words, emphasis and edge of the screen are kept.
SubtitleCue textCue(const char *event)
{
    const QRegularExpression overrides(uR"(\{[^}]*\})"_s);
    const QRegularExpression drawing(uR"(\{[^}]*\\p[1-9])"_s);
    const QRegularExpression atTop(uR"(\{[^}]*\\an[789])"_s);

    // The last field runs to the end, so commas in the words survive: "0,0,Default,,0,0,0,,Yes,
    // sir" gives "Yes, sir". The overrides are still in it, as the checks below need them.
    QString text = QString::fromUtf8(event).section(u',', assFieldsBeforeText);
    SubtitleCue cue;
    // A drawing's coordinates would otherwise show as words; add() drops the empty cue.
    if (text.contains(drawing))
        return cue;
    cue.italic = text.startsWith("{\\i1}"_L1);
    cue.atTop = text.contains(atTop);
    text.remove(overrides).replace("\\N"_L1, "\n"_L1, Qt::CaseInsensitive).replace("\\h"_L1, " "_L1);
    cue.text = text.remove(u'\r').trimmed();
    return cue;
}

} // namespace

Result<SubtitleTrack> SubtitleTrack::open(const Stream &stream, QSize videoSize)
{
    auto context = openDecoder(stream, 1);
    if (!context)
        return context.failure();
    return SubtitleTrack(std::move(*context), videoSize);
}

void SubtitleTrack::add(AVPacket &packet)
{
    AVSubtitle subtitle{};
    int decoded = 0;
    if (avcodec_decode_subtitle2(m_context.get(), &subtitle, &decoded, &packet) < 0 || !decoded)
        return;
    const auto release = qScopeGuard([&] { avsubtitle_free(&subtitle); });
    if (subtitle.pts == AV_NOPTS_VALUE)
        return;

    // The packet's time is in microseconds and the display times are milliseconds after it:
    // 5000000 with 200 and 3000 shows from 5.2 to 8.0.
    const double time = double(subtitle.pts) / AV_TIME_BASE;
    const double start = time + subtitle.start_display_time / 1000.0;
    const bool hasEnd = subtitle.end_display_time > 0 && subtitle.end_display_time != UINT32_MAX;
    const double end = hasEnd ? time + subtitle.end_display_time / 1000.0 : untilReplaced;

    // Texts may overlap; a picture, even an empty one, replaces what was there.
    for (Entry &entry : m_entries) {
        // Runs before this packet's own cues are added, so that they do not end each other, and
        // also when it has none, which clears the screen.
        if (entry.end == untilReplaced || !entry.cue->bitmap.isNull())
            entry.end = std::min(entry.end, start);
    }
    for (const AVSubtitleRect *rect : std::span(subtitle.rects, subtitle.num_rects)) {
        SubtitleCue cue = rect->type == SUBTITLE_BITMAP ? bitmapCue(*rect) : textCue(rect->ass);
        if (!cue.text.isEmpty() || !cue.bitmap.isNull())
            m_entries.push_back({start, end, std::make_shared<SubtitleCue>(std::move(cue))});
    }
}

SubtitleCue SubtitleTrack::bitmapCue(const AVSubtitleRect &rect) const
{
    SubtitleCue cue;
    if (!rect.data[0] || !rect.data[1] || rect.w <= 0 || rect.h <= 0)
        return cue;
    QList<QRgb> palette(AVPALETTE_COUNT);
    // Colours beyond nb_colors stay 0, which is transparent.
    std::memcpy(palette.data(), rect.data[1], std::clamp(rect.nb_colors, 0, AVPALETTE_COUNT) * sizeof(QRgb));
    // The image only wraps the decoder's memory, which add() frees, hence the deep copy.
    cue.bitmap = QImage(rect.data[0], rect.w, rect.h, rect.linesize[0], QImage::Format_Indexed8).copy();
    cue.bitmap.setColorTable(palette);

    const QSize declared(m_context->width, m_context->height);
    const QSizeF canvas = (declared.isEmpty() ? m_videoSize : declared).expandedTo({rect.w, rect.h});
    cue.area = {rect.x / canvas.width(), rect.y / canvas.height(), rect.w / canvas.width(), rect.h / canvas.height()};
    return cue;
}

SubtitleCues SubtitleTrack::cuesAt(double seconds)
{
    std::erase_if(m_entries, [&](const Entry &entry) { return entry.end < seconds - keptAfterEnd; });
    SubtitleCues cues;
    for (const Entry &entry : m_entries) {
        // Both ends shift alike, so of two cues that meet at 8.0 only the second shows at 7.9995.
        if (entry.start <= seconds + timeAllowance && seconds + timeAllowance < entry.end)
            cues.push_back(entry.cue);
    }
    return cues;
}

void SubtitleTrack::restart()
{
    avcodec_flush_buffers(m_context.get());
    m_entries.clear();
}

} // namespace Engine
