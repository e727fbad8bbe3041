/*
 * Builds the entries of the track boxes from an item's streams. For each stream, the disc's own
 * table is asked first, by stream id, and what the probe found serves when the table is missing or
 * lacks that id. The track number beside each text is what identifies the choice, since two texts
 * can be alike.
 */
#include "shell/trackchoices.h"

#include "framework/wkresourcemgr.h"
#include "model/zvvideomodelitem.h"

namespace {

// Gives bare lower-case digits, 189 as "bd"; the callers put the 0x in front.
QString hexadecimal(int streamId)
{
    return QString::number(streamId, 16);
}

QString languageName(const QString &code, const QString &fallback)
{
    // A code without a long name shows the fallback, not the code itself.
    const QString name = WkResourceMgr::longLanguage(code);
    return name.isEmpty() ? fallback : name;
}

/// What stands for a missing language of a stream that no disc table describes.
QString undeclaredLanguage(const ZvVideoModelItem &item, const QString &unknown)
{
    const auto type = item.itemType();
    return type == ZvVideoModelItem::Type_BDMediaItem || type == ZvVideoModelItem::Type_DVDChapter ? unknown
                                                                                                   : QString();
}

QString audioText(const ZvVideoModelItem &item, const AVAudioEntry &entry, const QString &unknown)
{
    const int streamId = entry.streamId;
    QMap<int, CI_AudioInfo> *declared = nullptr;
    // The pointer stays null if the item sets no table, hence the check before each use.
    item.getAudioInputsEx(&declared);
    if (declared && declared->contains(streamId)) {
        const CI_AudioInfo stream = declared->value(streamId);
        // Language, codec and id come from the table, but the channel count comes from the probe.
        // Passing all texts to one arg() call keeps a percent sign in a name from being taken for
        // a placeholder.
        return QString("%1 %2 %3ch (0x%4)")
            .arg(languageName(fieldText(stream.language), unknown), fieldText(stream.codecName),
                 QString::number(entry.channels), hexadecimal(stream.streamId));
    }
    // Without a language the text would begin with a space, which trimmed() removes.
    return QString("%1 %2 %3 (0x%4)")
        .arg(languageName(fieldText(entry.language), undeclaredLanguage(item, unknown)), fieldText(entry.codecName),
             fieldText(entry.channelDescription), hexadecimal(streamId))
        .trimmed();
}

} // namespace

QList<TrackChoice> audioChoices(const ZvVideoModelItem &item, const QString &unknown)
{
    const CIInput &input = *item.input();
    QList<TrackChoice> choices;
    // Extra audio files replace the item's own tracks. Each file offers its first audio entry, so
    // it must have one, and its track is its position: the size before appending gives 0, 1, 2.
    if (input.hasExtraAudio) {
        for (const CIExtraAudio &file : input.extraAudioInputs())
            choices.append({audioText(item, file.mediaInfo.audio[0], unknown), static_cast<int>(choices.size())});
    } else {
        // Here the track is the probe's index, which need not equal the position in the box.
        for (const AVAudioEntry &entry : input.mediaInfo.audioEntries())
            choices.append({audioText(item, entry, unknown), entry.trackIndex});
    }
    return choices;
}

QList<TrackChoice> subtitleChoices(const ZvVideoModelItem &item, const QString &unknown)
{
    QMap<int, CI_Subtitle> *declared = nullptr;
    item.getSubtitleEx(&declared);

    QList<TrackChoice> choices;
    for (const AVSubtitleEntry &entry : item.input()->mediaInfo.subtitleEntries()) {
        const int streamId = entry.streamId;
        const QString language = declared && declared->contains(streamId)
                                     ? languageName(fieldText(declared->value(streamId).language), unknown)
                                     : languageName(fieldText(entry.language), undeclaredLanguage(item, unknown));
        // Stream 32 without a language becomes "(0x20)", with the leading space trimmed off.
        choices.append({QString("%1 (0x%2)").arg(language, hexadecimal(streamId)).trimmed(), entry.trackIndex});
    }
    return choices;
}
