/*
 * Brings the streams found in a media file into line with those declared for it, matching them by
 * stream id. matchDiscStreams() rewrites the tables and returns the streams it kept, which
 * fillStreamMaps() can then enter in an item's maps.
 */
#include "import/discstreams.h"

#include "model/zvvideomodelitem.h"

namespace {

// The result follows the declared order, and table slot i belongs to kept[i]. With 1, 2, 3 found
// and 3, 9, 1 declared, the table becomes 3, 1.
template<typename Entry>
QList<StreamInfo_s> reduceTable(Entry (&table)[AVFileMediaInfo::maxStreams], std::span<const Entry> found,
                                const QList<StreamInfo_s> &declared)
{
    // Copied first, because the found entries lie in the very table that is cleared next.
    const QList<Entry> entries(found.begin(), found.end());
    std::ranges::fill(table, Entry{});

    QList<StreamInfo_s> kept;
    for (const StreamInfo_s &stream : declared) {
        const auto match =
            std::ranges::find_if(entries, [&stream](const Entry &entry) { return entry.streamId == stream.streamId; });
        if (match == entries.end() || kept.size() == AVFileMediaInfo::maxStreams)
            continue;
        Entry &entry = table[kept.size()];
        entry = *match;
        // The declared language replaces the one found.
        std::ranges::copy(stream.language, entry.language);
        kept.append(stream);
    }
    return kept;
}

} // namespace

DiscStreams matchDiscStreams(AVFileMediaInfo &info, const DiscStreams &declared)
{
    DiscStreams kept{reduceTable(info.audio, info.audioEntries(), declared.audio),
                     reduceTable(info.subtitles, info.subtitleEntries(), declared.subtitles)};
    info.audioCount = int(kept.audio.size());
    info.subtitleCount = int(kept.subtitles.size());
    return kept;
}

void copyStreamTables(AVFileMediaInfo &to, const AVFileMediaInfo &from)
{
    to.audioCount = from.audioCount;
    to.subtitleCount = from.subtitleCount;
    // Whole arrays are copied, so no old entries survive behind the new counts.
    std::ranges::copy(from.audio, to.audio);
    std::ranges::copy(from.subtitles, to.subtitles);
}

void fillStreamMaps(ZvVideoModelItem &item, const DiscStreams &kept)
{
    QMap<int, CI_AudioInfo> *audioMap = nullptr;
    item.getAudioInputsEx(&audioMap);
    QMap<int, CI_Subtitle> *subtitleMap = nullptr;
    item.getSubtitleEx(&subtitleMap);
    // Both maps are needed; if one is missing, neither is filled.
    if (!audioMap || !subtitleMap)
        return;

    for (const StreamInfo_s &stream : kept.audio) {
        // Creates the entry if the id is new; otherwise its other fields are kept.
        CI_AudioInfo &value = (*audioMap)[stream.streamId];
        value.streamId = stream.streamId;
        std::ranges::copy(stream.codecName, value.codecName);
        std::ranges::copy(stream.language, value.language);
    }

    for (const StreamInfo_s &stream : kept.subtitles) {
        CI_Subtitle &value = (*subtitleMap)[stream.streamId];
        value.streamId = stream.streamId;
        std::ranges::copy(stream.language, value.language);
    }
}
