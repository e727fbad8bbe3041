// Which tracks an input offers, and which outputs it can feed.

#include "model/zvmediainputitem.h"

#include "framework/wkmessagebox.h"
#include "model/zvmediaoutputitem.h"
#include "profile/zvprofileitem.h"

using namespace Qt::StringLiterals;

namespace {

// Demands of one or two channels skip the channel comparison; three or more must be met exactly by
// the audio entry that findMismatch picks.
constexpr int stereo = 2;

/// What a profile or an output asks of its source.
struct Demands
{
    // Compared with its leading dot and in lower case, as in ".dv" or ".mp4".
    QString extension;
    QString formatName;
    bool audioOnly;
    int channels;
};

/// In the order in which they are looked for.
enum class Mismatch { None, PspNeedsBoth, MonoFromWmaPro, DvNeedsVideo, NoAudio, ChannelCount };

/// The audio entries by the value that selects them in CIInput::audioTrack, in the source's order.
QList<std::pair<int, const AVAudioEntry *>> audioTracks(const CIInput &input)
{
    // The list holds addresses, not copies, so use it only while the input and its records stay in
    // place.
    QList<std::pair<int, const AVAudioEntry *>> tracks;
    // Extra audio replaces the file's own tracks rather than joining them. Its selectors are list
    // positions, since size() is read before the append: the first gets 0, the second 1. The
    // file's own tracks are selected by their trackIndex, which need not match their position.
    if (input.hasExtraAudio) {
        for (const CIExtraAudio &audio : input.extraAudioInputs())
            tracks.emplaceBack(int(tracks.size()), &audio.mediaInfo.audio[0]);
    } else {
        for (const AVAudioEntry &entry : input.mediaInfo.audioEntries())
            tracks.emplaceBack(int(entry.trackIndex), &entry);
    }
    return tracks;
}

// Null means that no entry carries this selector, so callers must test the result before they read
// it.
const AVAudioEntry *audioEntry(const CIInput &input, int track)
{
    for (const auto &[selector, entry] : audioTracks(input)) {
        if (selector == track)
            return entry;
    }
    return nullptr;
}

// Returns the first mismatch only, so the order of the tests decides which message the user sees.
// An .mp4 "psp" target that is audio-only, fed by a file without audio, yields PspNeedsBoth and
// not NoAudio.
Mismatch findMismatch(const CIInput &input, const Demands &demands)
{
    const AVFileMediaInfo &info = input.mediaInfo;
    const auto tracks = audioTracks(input);
    // The condition groups as (selected || tracks.isEmpty()), so selectedOrFirst is null only when
    // there are no tracks at all. An unmatched selector otherwise falls back to the first track.
    const AVAudioEntry *selected = audioEntry(input, input.audioTrack);
    const AVAudioEntry *selectedOrFirst = selected || tracks.isEmpty() ? selected : tracks.first().second;

    if (isPspFormat(demands.extension, demands.formatName) && (!info.hasVideo || info.audioCount == 0))
        return Mismatch::PspNeedsBoth;
    if (selectedOrFirst && fieldText(selectedOrFirst->codecName) == "wmapro_dmo"_L1 && demands.channels == 1)
        return Mismatch::MonoFromWmaPro;
    if (demands.extension == ".dv"_L1 && !info.hasVideo)
        return Mismatch::DvNeedsVideo;
    if (demands.audioOnly && tracks.isEmpty())
        return Mismatch::NoAudio;
    // The fallback to the first track counts here only with extra audio. For the file's own tracks
    // an unmatched selection leaves heard null, and the channel test is passed over. With 6
    // channels demanded, a stereo track gives ChannelCount and a 6-channel track passes; with 2
    // demanded, both pass.
    const AVAudioEntry *heard = input.hasExtraAudio ? selectedOrFirst : selected;
    if (demands.channels > stereo && heard && heard->channels != demands.channels)
        return Mismatch::ChannelCount;
    return Mismatch::None;
}

// The first track with exactly this count wins. It stores the track's selector, not its place in
// the list, because audioEntry later looks the value up by selector.
void selectTrackWithChannels(CIInput &input, int channels)
{
    for (const auto &[selector, entry] : audioTracks(input)) {
        if (entry->channels == channels) {
            input.audioTrack = selector;
            return;
        }
    }
}

// The texts keep "%1" for the caller to fill with the item's name. They are also translation keys
// under the ZvMediaInputItem context, so a changed character detaches the existing translations.
// The switch has no default, which lets a compiler warn when an enumerator is added to Mismatch.
QString profileMessage(Mismatch mismatch)
{
    switch (mismatch) {
    case Mismatch::PspNeedsBoth:
        return ZvMediaInputItem::tr(
            "\"%1\" doesn't have a video stream or audio stream, so it cann't be converted with PSP/PS3 mp4 profiles.");
    case Mismatch::MonoFromWmaPro:
        return ZvMediaInputItem::tr("For \"%1\", its current audio stream codec is wmapro_dmo and its channel is 5.1 "
                                    "Channels, you cannot specify 1 Channel with the profile output audio.Please click "
                                    "\"Settings\" button and make sure the \"Channels\" option is not 1 Channel.");
    case Mismatch::DvNeedsVideo:
        return ZvMediaInputItem::tr("The file \"%1\" doesn't have video stream, DV Profile needs video stream "
                                    "exsiting, so it can't be converted.");
    case Mismatch::NoAudio:
        return ZvMediaInputItem::tr(
            "\"%1\" doesn't have a audio stream, so it cann't be converted with a audio output profile.");
    case Mismatch::ChannelCount:
        return ZvMediaInputItem::tr("For \"%1\". Make sure your selected audio track input has the same channels when "
                                    "using 5.1 channels or higher audio output.");
    case Mismatch::None:
        break;
    }
    return {};
}

// Kept apart from profileMessage because these texts are looked up under the ZvMediaOutputItem
// context and differ in wording.
QString outputMessage(Mismatch mismatch)
{
    switch (mismatch) {
    case Mismatch::PspNeedsBoth:
        return ZvMediaOutputItem::tr(
            "\"%1\" doesn't have a video stream or audio stream, so it can't be converted with PSP/PS3 mp4 profiles.");
    case Mismatch::MonoFromWmaPro:
        return ZvMediaOutputItem::tr("For \"%1\", its current audio stream codec is wmapro_dmo and its channel is 5.1 "
                                     "Channels, you cannot specify 1 Channel with the profile output audio. Please "
                                     "click Settings and make sure the Channel is not 1 Channel.");
    case Mismatch::DvNeedsVideo:
        return ZvMediaOutputItem::tr("The file \"%1\" doesn't have video stream, DV Profile needs video stream "
                                     "exsiting, so it can't be converted.");
    case Mismatch::NoAudio:
        return ZvMediaOutputItem::tr(
            "\"%1\" doesn't have a audio stream, so it can't be converted with a audio output profile.");
    case Mismatch::ChannelCount:
        return ZvMediaOutputItem::tr("For \"%1\". make sure your selected audio track input has the same channels when "
                                     "using 5.1 channels or higher audio output.");
    case Mismatch::None:
        break;
    }
    return {};
}

} // namespace

// Only the format name is trimmed, so " psp " matches, while the extension must be exactly ".mp4".
bool isPspFormat(const QString &extension, const QString &formatName)
{
    return extension == ".mp4"_L1 && formatName.trimmed() == "psp"_L1;
}

bool ZvMediaInputItem::checkProfileUsablity(const ZvProfileItem *profile, bool adjustAudioTrack, bool showMessage,
                                            QString &error)
{
    // Without a profile the answer is false and error keeps its old content, so an empty error
    // does not mean success.
    if (!profile)
        return false;
    const ZvProfileSettings &settings = profile->settings;
    const Mismatch mismatch =
        findMismatch(*input(), {settings.extension, settings.formatName, settings.audioOnly, settings.channels});
    if (mismatch == Mismatch::None)
        return true;
    // With adjustAudioTrack set, a channel mismatch leads to a change of input()->audioTrack
    // instead of a message; the other mismatches are still reported.
    if (mismatch == Mismatch::ChannelCount && adjustAudioTrack) {
        selectTrackWithChannels(*input(), settings.channels);
        return true;
    }
    error = profileMessage(mismatch).arg(name());
    if (showMessage)
        WkMessageBox::critical(nullptr, tr("Profile"), error);
    return false;
}

// ZvMediaOutputItem::setProfileIndex asks this before it changes anything of its own, so false
// here keeps the old profile. The flag turns round on the way: quiet means no message box.
bool ZvMediaInputItem::onPrevOutputItemChanged(ZvVideoModelItem *output, const ZvProfileItem *profile,
                                               bool adjustAudioTrack, bool quiet, QString &error)
{
    if (!output || !checkProfileUsablity(profile, adjustAudioTrack, !quiet, error))
        return false;
    refitWatermark(*profile);
    return true;
}

void ZvMediaInputItem::refitWatermark(const ZvProfileItem &profile)
{
    // The output's own record still holds the previous profile at this point, so the new frame
    // size is taken from a temporary record filled from the new settings.
    COOutput output{};
    profile.settings.writeTo(output);
    refitWatermark(output);
}

void ZvMediaInputItem::refitWatermark(const COOutput &output)
{
    if (!hasVideoInput() || !input()->watermark.file)
        return;
    // An audio-only output has no frame of its own, so its width and height are disregarded and
    // zeros are passed.
    const QSize frame = output.audioOnly ? frameOrSourceSize(0, 0) : frameOrSourceSize(output.width, output.height);
    m_state->watermark.place(input()->watermark, frame);
}

bool ZvMediaInputItem::checkOutputUsablity(const QObject *outputItem, QString &error) const
{
    // The cast gives null for a null pointer as well as for another class; both end in false with
    // error unchanged.
    const auto *target = qobject_cast<const ZvMediaOutputItem *>(outputItem);
    if (!target)
        return false;
    // Row 0 with checkedOnly off is there even for an unchecked output, which is what allows the
    // dereference.
    const COOutput &record = *target->output(0, false);
    const Mismatch mismatch = findMismatch(
        *input(), {target->extension(), fieldText(record.formatName), record.audioOnly != 0, record.channels});
    if (mismatch != Mismatch::None)
        error = outputMessage(mismatch).arg(name());
    return mismatch == Mismatch::None;
}

bool ZvMediaInputItem::setAudioTrack(int track)
{
    const AVAudioEntry *entry = audioEntry(*input(), track);
    // A repeated selection and an unknown selector are both refused. noTrack needs no entry, since
    // it switches the audio off.
    if (track == input()->audioTrack || (track != noTrack && !entry))
        return false;
    input()->audioTrack = track;
    if (track == noTrack)
        return true;

    // Past this point entry is not null: the first test lets a null entry through only for
    // noTrack, and that case has returned.
    const COOutput *target = parentItem() ? parentItem()->output(0, false) : nullptr;
    if (!target)
        return false;
    // A 2-channel output accepts any track, while a 6-channel output accepts only a track with 6
    // channels.
    if (target->channels <= stereo || target->channels == entry->channels)
        return true;
    WkMessageBox::critical(nullptr, tr("Warning"),
                           tr("Your current audio output is 5.1 channels or higher, conversion can't be performed."));
    return false;
}

// Follows the refusal rules of setAudioTrack, but looks only at the file's own subtitle entries
// and consults no output.
bool ZvMediaInputItem::setSubtitleTrack(int track)
{
    const bool offered =
        std::ranges::any_of(input()->mediaInfo.subtitleEntries(),
                            [track](const AVSubtitleEntry &entry) { return entry.trackIndex == track; });
    if (track == input()->subtitleTrack || (track != noTrack && !offered))
        return false;
    input()->subtitleTrack = track;
    return true;
}
