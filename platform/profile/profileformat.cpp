/*
 * Checks profile settings against what a format's codecs take, moves unfit values to ones they do
 * take, and puts settings into words. Codecs are looked up by encoder name, and their own lists
 * and limits then decide. The fitting works on a copy, and the check for problems runs the same
 * fitting and treats a difference as a refusal, so a change to the fitting also changes what
 * counts as valid.
 */
#include "profileformat.h"

#include <algorithm>

namespace {

constexpr int surroundChannels = 6;

// The pointer leads into the given list, so it holds only as long as that list lives unchanged.
// Null stands for an encoder that is not listed.
template<typename Codec>
const Codec *findCodec(const QList<Codec> &codecs, const QString &encoder)
{
    const auto found = std::ranges::find(codecs, encoder, &Codec::encoder);
    return found == codecs.end() ? nullptr : &*found;
}

/// Where the source's value is wanted and cannot be had, the usual value stands in for it.
int nearest(const QList<int> &choices, int wanted, int usual)
{
    if (choices.isEmpty() || choices.contains(wanted))
        return wanted;
    // A wanted 0 is no rate to measure a distance from, so the usual value becomes the target.
    // With 32000 and 44100 to choose from, a wanted 0 and a usual 48000 give 44100. On a tie the
    // earlier choice wins.
    const int target = wanted > 0 ? wanted : usual;
    return std::ranges::min(choices, {}, [target](int choice) { return std::abs(choice - target); });
}

void fitVideo(ZvProfileSettings &settings, const VideoCodec &codec)
{
    constexpr int usualFrameRate = 30000;
    if (!codec.takesSize({settings.width, settings.height})) {
        const QSize size = codec.sizes.value(0, sourceSize);
        settings.width = size.width();
        settings.height = size.height();
    }
    if (!codec.aspects.contains(QSize(settings.aspectNum, settings.aspectDen))) {
        const QSize aspect = codec.aspects.value(0, sourceSize);
        settings.aspectNum = aspect.width();
        settings.aspectDen = aspect.height();
    }
    settings.frameRate = nearest(codec.frameRates, settings.frameRate, usualFrameRate);
    if (!codec.takesBitRate(settings.videoBitRate))
        settings.videoBitRate = codec.bitRate;
}

void fitAudio(ZvProfileSettings &settings, const AudioCodec &codec)
{
    constexpr int usualSampleRate = 48000;
    constexpr int stereo = 2;
    settings.sampleRate = nearest(codec.sampleRates, settings.sampleRate, usualSampleRate);
    // The channels must be settled before the bit rate, because bitRatesFor() takes its limits
    // from them.
    settings.channels = nearest(codec.channels, settings.channels, stereo);
    settings.audioBitRate = codec.bitRates.isEmpty()
                                ? codec.bitRate
                                : nearest(codec.bitRatesFor(settings.channels), settings.audioBitRate, codec.bitRate);
}

} // namespace

bool VideoCodec::takesSize(QSize size) const
{
    if (!sizes.isEmpty())
        return sizes.contains(size);
    const bool isEven = size.width() % 2 == 0 && size.height() % 2 == 0;
    // Clamping leaves a size within the limits unchanged. With an upper limit of 1920 by 1080,
    // 1920 by 1200 becomes 1920 by 1080 and is refused.
    return size == sourceSize || (isEven && size.expandedTo(smallestSize).boundedTo(largestSize) == size);
}

bool VideoCodec::takesBitRate(int rate) const
{
    return hasFixedBitRate() ? rate > 0 : rate >= lowestBitRate && rate <= highestBitRate;
}

QList<int> AudioCodec::bitRatesFor(int channelCount) const
{
    // With the source's channels, the rate has to suit anything from mono to surround.
    const int lowest = lowestBitRatePerChannel * (channelCount > 0 ? channelCount : surroundChannels);
    // With 32000 to 256000 per channel, a count of 0 keeps the rates from 192000 to 256000, and 2
    // channels keep 64000 to 512000. A highest rate of 0 sets no upper limit.
    const int highest = highestBitRatePerChannel * std::max(channelCount, 1);
    QList<int> rates = bitRates;
    rates.removeIf([=](int rate) { return rate < lowest || (highest > 0 && rate > highest); });
    return rates;
}

const VideoCodec *ProfileFormat::videoCodec(const QString &encoder) const
{
    return findCodec(videoCodecs, encoder);
}

const AudioCodec *ProfileFormat::audioCodec(const QString &encoder) const
{
    return findCodec(audioCodecs, encoder);
}

QString ProfileFormat::problemWith(const ZvProfileSettings &settings) const
{
    const VideoCodec *video = videoCodec(settings.videoCodec);
    // A sound format lists no video codecs, so a missing one is refused only where the format has
    // some.
    if (!audioCodec(settings.audioCodec) || (!video && !videoCodecs.isEmpty()))
        return tr("The format does not take this codec.");
    if (video && video->sizes.isEmpty() && !video->takesSize({settings.width, settings.height})) {
        return tr("The size must be two even numbers from %1 to %2.")
            .arg(sizeText(video->smallestSize), sizeText(video->largestSize));
    }
    if (video && !video->takesBitRate(settings.videoBitRate)) {
        return tr("The video bit rate must lie between %1 and %2.")
            .arg(bitRateText(video->lowestBitRate), bitRateText(video->highestBitRate));
    }
    return fitted(settings) == settings ? QString() : tr("The format does not take these settings.");
}

ZvProfileSettings ProfileFormat::fitted(ZvProfileSettings settings) const
{
    // An unknown codec leaves its side of the settings unchanged, which is why problemWith() looks
    // the codecs up first.
    if (const VideoCodec *codec = videoCodec(settings.videoCodec))
        fitVideo(settings, *codec);
    if (const AudioCodec *codec = audioCodec(settings.audioCodec))
        fitAudio(settings, *codec);
    return settings;
}

QString ProfileFormat::summary(const ZvProfileSettings &settings) const
{
    QStringList parts;
    if (const VideoCodec *video = videoCodec(settings.videoCodec)) {
        const QSize size(settings.width, settings.height);
        parts << video->name << (size == sourceSize ? tr("source's size") : sizeText(size));
    }
    if (const AudioCodec *audio = audioCodec(settings.audioCodec)) {
        parts << audio->name;
        if (!audio->bitRates.isEmpty())
            parts << bitRateText(settings.audioBitRate);
    }
    if (settings.mode3D != Mode3D::Off)
        parts << tr("3D");
    return parts.join(", ");
}

QString ProfileFormat::sizeText(QSize size)
{
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

QString ProfileFormat::bitRateText(int bitRate)
{
    // The division drops the remainder, so 128500 reads as 128.
    return tr("%1 kbit/s").arg(bitRate / bitsPerKilobit);
}

QString ProfileFormat::channelsText(int channels)
{
    switch (channels) {
    case 1:
        return tr("Mono");
    case 2:
        return tr("Stereo");
    case surroundChannels:
        return tr("5.1 surround");
    default:
        return tr("%n channel(s)", nullptr, channels);
    }
}
