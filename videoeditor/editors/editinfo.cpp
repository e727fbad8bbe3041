/*
 * Turns an input record, and for the output half also an output record, into the texts of the
 * information panel. Both halves settle the channels first, so that a source or output without a
 * picture still gets them. The picture values then come from a PictureFrame, and the output half
 * also works out the sizes of a 3D layout.
 */
#include "editors/editinfo.h"

#include "preview/pictureframe.h"

#include <numeric>

namespace {

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1*%2").arg(size.width()).arg(size.height());
}

QString ratioText(int numerator, int denominator)
{
    return QStringLiteral("%1:%2").arg(numerator).arg(denominator);
}

// 1920 by 1080 has the divisor 120 and gives 16:9. An empty size is divided by 1, as the divisor
// of two zeros would be 0.
QString reduceRatio(const QSize &size)
{
    const int divisor = size.isEmpty() ? 1 : std::gcd(size.width(), size.height());
    return ratioText(size.width() / divisor, size.height() / divisor);
}

QString selectedTrackChannels(const CIInput &input)
{
    if (input.audioTrack == noTrack)
        return QStringLiteral("-");
    // With extra audio the track number is a position in the list of extra inputs; otherwise it is
    // matched against each entry's trackIndex. A number that fits nothing gives an empty text.
    if (input.hasExtraAudio) {
        const auto extras = input.extraAudioInputs();
        const auto position = std::size_t(input.audioTrack);
        return position < extras.size() ? QString::number(extras[position].mediaInfo.audio[0].channels) : QString();
    }
    for (const AVAudioEntry &entry : input.mediaInfo.audioEntries()) {
        if (entry.trackIndex == input.audioTrack)
            return QString::number(entry.channels);
    }
    return {};
}

} // namespace

EditInfo EditInfo::ofSource(const CIInput &input)
{
    EditInfo info;
    info.channels = selectedTrackChannels(input);
    if (!input.mediaInfo.hasVideo)
        return info;
    const PictureFrame frame = PictureFrame::ofSource(input);
    info.resolution = sizeText(frame.size);
    if (frame.hasAspect())
        info.aspectRatio = ratioText(frame.aspectNum, frame.aspectDen);
    return info;
}

EditInfo EditInfo::ofOutput(const CIInput &input, const COOutput &output)
{
    EditInfo info;
    // A profile that keeps the source's channels writes those of the chosen track.
    info.channels = output.channels > 0 ? QString::number(output.channels) : selectedTrackChannels(input);
    const PictureFrame frame = PictureFrame::ofOutput(input, output);
    if (output.audioOnly || frame.size.isEmpty())
        return info;

    // A half layout squeezes both eyes into the frame: 1920 by 1080 side by side leaves 960 by
    // 1080 for each eye. A full 3D layout gives each eye the frame's size, so the whole becomes
    // 3840 by 1080. Top-bottom layouts change the height instead.
    QSize whole = frame.size;
    QSize eye = frame.size;
    const ScreenLayout3D layout(input.output3DMode());
    if (layout.half)
        (layout.topBottom ? eye.rheight() : eye.rwidth()) /= 2;
    else if (layout.is3D)
        (layout.topBottom ? whole.rheight() : whole.rwidth()) *= 2;

    info.resolution = sizeText(whole);
    if (input.output3DMode() != Mode3D::Off)
        info.eyeSize = sizeText(eye);
    info.aspectRatio = frame.hasAspect() ? ratioText(frame.aspectNum, frame.aspectDen) : reduceRatio(frame.size);
    return info;
}
