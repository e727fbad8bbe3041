/*
 * Turns an opened source into the record of its streams and into a still picture from it. The
 * record is filled from the source's description alone, without reading packets: the first video
 * stream gives the picture fields, and the sound and subtitle streams fill two bounded lists in
 * their order. The still needs reading: it selects the video, seeks, decodes one frame and renders
 * it, so the source is left with another selection and position.
 */
#include "source/probe.h"

#include "filter/picturechain.h"
#include "filter/soundchain.h"
#include "source/decoder.h"

#include <array>

namespace Engine {
namespace {

/// Far enough in to be past a fade from black.
constexpr double thumbnailFraction = 0.1;
constexpr double latestThumbnail = 60;
constexpr int largestAspectTerm = 1024 * 1024;

// An unknown rate that is negative becomes 0, and one beyond an int stays at INT_MAX instead of
// wrapping.
int toBitRate(int64_t bitRate)
{
    return int(std::clamp<int64_t>(bitRate, 0, INT_MAX));
}

QString codecName(const Stream &stream)
{
    return QString::fromLatin1(avcodec_get_name(stream.parameters->codec_id));
}

/// Many containers only know the rate of the whole file.
int64_t videoBitRate(const Source::Description &description, const Stream &video)
{
    if (video.parameters->bit_rate > 0)
        return video.parameters->bit_rate;
    // What the other streams leave of the file's rate: 5,000,000 less sounds of 192,000 and
    // 448,000 gives 4,360,000. The video itself subtracts 0 here. Where the file's rate is unknown
    // the rest can be negative, which the caller clamps to 0.
    int64_t rest = toBitRate(description.bitRate);
    for (const Stream &stream : description.streams)
        rest -= toBitRate(stream.parameters->bit_rate);
    return rest;
}

void describeVideo(AVFileMediaInfo &info, const Source::Description &description, const Stream &video)
{
    const QSize size = video.displayedSize();
    const AVRational pixel = video.displayedPixelAspect();
    AVRational display{};
    // The shape on display is the size times the pixel's shape: 720x576 with pixels of 16:15 is
    // 11520:8640, reduced to 4:3. The products are 64 bits wide so that they cannot overflow an
    // int, and terms over the limit are approximated.
    av_reduce(&display.num, &display.den, int64_t(size.width()) * pixel.num, int64_t(size.height()) * pixel.den,
              largestAspectTerm);

    info.hasVideo = 1;
    info.videoStreamId = video.id;
    info.width = size.width();
    info.height = size.height();
    info.displayAspectNum = display.num;
    info.displayAspectDen = display.den;
    info.pixelAspectNum = pixel.num;
    info.pixelAspectDen = pixel.den;
    info.frameRateNum = video.frameRate.num;
    info.frameRateDen = video.frameRate.den;
    setFieldText(info.videoCodecName, codecName(video));
    info.videoBitRate = toBitRate(videoBitRate(description, video));
    info.interlaced = video.isInterlaced();
}

AVAudioEntry audioEntry(const Stream &stream)
{
    const AVCodecParameters &codec = *stream.parameters;
    const AVChannelLayout layout = usableLayout(codec.ch_layout);
    std::array<char, sizeof(AVAudioEntry::channelDescription)> channels{};
    av_channel_layout_describe(&layout, channels.data(), channels.size());

    AVAudioEntry entry{};
    entry.trackIndex = entry.streamId = stream.id;
    entry.sampleRate = codec.sample_rate;
    entry.channels = codec.ch_layout.nb_channels;
    entry.bitRate = toBitRate(codec.bit_rate);
    setFieldText(entry.channelDescription, QString::fromLatin1(channels.data()));
    setFieldText(entry.codecName, codecName(stream));
    setFieldText(entry.language, stream.language);
    return entry;
}

AVSubtitleEntry subtitleEntry(const Stream &stream)
{
    AVSubtitleEntry entry{};
    entry.trackIndex = entry.streamId = stream.id;
    setFieldText(entry.language, stream.language);
    return entry;
}

} // namespace

AVFileMediaInfo mediaInfoOf(const Source &source)
{
    AVFileMediaInfo info{};
    info.duration = source.description().duration;
    if (const Stream *video = source.firstStream(AVMEDIA_TYPE_VIDEO))
        describeVideo(info, source.description(), *video);
    for (const Stream &stream : source.description().streams) {
        // Streams past the list's capacity are left out, so the counts never exceed the arrays.
        if (stream.type() == AVMEDIA_TYPE_AUDIO && info.audioCount < AVFileMediaInfo::maxStreams)
            info.audio[info.audioCount++] = audioEntry(stream);
        else if (stream.type() == AVMEDIA_TYPE_SUBTITLE && info.subtitleCount < AVFileMediaInfo::maxStreams)
            info.subtitles[info.subtitleCount++] = subtitleEntry(stream);
    }
    return info;
}

QImage thumbnailOf(Source &source, QSize size)
{
    const Stream *video = source.firstStream(AVMEDIA_TYPE_VIDEO);
    if (!video || size.isEmpty())
        return {};
    auto decoder = Decoder::open(*video, 1, Observer().log);
    // The seek looks for key frames of the selected stream, so the selection must come first. A
    // source of 300 seconds is sought at 30, and from 600 seconds on always at 60.
    source.select(*video);
    // The key frame before the time will do, and costs one picture instead of many.
    if (!decoder || !source.seek(std::min(source.description().duration * thumbnailFraction, latestThumbnail)))
        return {};
    const auto frame = decoder->next([&] { return source.read(); });
    if (!frame || !*frame)
        return {};
    // The renderer is given the frame's own aspect, so an override has to be written into the
    // frame first.
    if (isPositive(video->pixelAspectOverride))
        (*frame)->sample_aspect_ratio = video->pixelAspectOverride;
    const auto image = PictureChain(PictureTarget::image(size), {}, video->orientation, 1).renderImage(**frame);
    return image ? *image : QImage();
}

} // namespace Engine
