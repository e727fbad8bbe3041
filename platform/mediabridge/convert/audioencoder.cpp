/*
 * Opens an audio encoder for a requested output and feeds it with frames of the length it wants.
 * open() turns the request into a list of attempts, from the wanted format down to simpler ones,
 * and takes the first that the encoder accepts. encode() collects samples in a queue and passes on
 * full frames; drain() sends the remainder and then empties the encoder, so it comes last.
 * Incoming frames must already have the sample format and channels chosen by open().
 */
#include "convert/audioencoder.h"

#include <array>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

using Scope = ExtraParameters::Scope;

/// For encoders that take frames of any length.
constexpr int freeFrameSize = 1024;
constexpr int studioRate = 48000;
constexpr int cdRate = 44100;
constexpr int mostChannels = 8;

// Encoders refuse some combinations without listing them. These are tried next, in this order.
constexpr std::array fallbackChannels{6, 2, 1};
constexpr std::array fallbackBitRates{448'000, 384'000, 320'000, 256'000, 192'000, 160'000, 128'000,
                                      96'000,  64'000,  48'000,  32'000,  24'000,  16'000};

// Picks by priority: {0, 48000, 44100} gives 48000. Without a positive value the result is 0.
int firstPositive(std::initializer_list<int> values)
{
    const auto *found = std::ranges::find_if(values, [](int value) { return value > 0; });
    return found != values.end() ? *found : 0;
}

bool isLossless(const AVCodec &codec)
{
    return !(avcodec_descriptor_get(codec.id)->props & AV_CODEC_PROP_LOSSY);
}

/// A lossless encoder gets the depth of its source and no more; any other, all it can take.
AVSampleFormat sampleFormat(const AVCodec &codec, const AVCodecParameters &source)
{
    const auto formats =
        listUntil(codec.sample_fmts, [](AVSampleFormat format) { return format == AV_SAMPLE_FMT_NONE; });
    // The raw depth is 0 where the source does not state it. For PCM the codec itself then tells
    // the depth: 24-bit PCM gives 24, which counts as deep.
    const bool isDeep = std::max(source.bits_per_raw_sample, av_get_exact_bits_per_sample(source.codec_id)) > 16;
    const AVSampleFormat wanted = !isLossless(codec) ? AV_SAMPLE_FMT_FLT
                                  : isDeep           ? AV_SAMPLE_FMT_S32
                                                     : AV_SAMPLE_FMT_S16;
    // Compares the packed form of each listed format, so a wanted FLT also finds the planar FLTP.
    const auto found = std::ranges::find(formats, wanted, av_get_packed_sample_fmt);
    // Without a match the encoder's first format is used; an encoder that lists none gets the
    // wanted one.
    return found != formats.end() ? *found : formats.empty() ? wanted : formats.front();
}

int nearestRate(const AVCodec &codec, const Muxer &muxer, int wanted)
{
    if (muxer.isFormat("dv,dvd"))
        return studioRate;
    // In FLV, codecs other than AAC are limited to 44100, 22050 and 11025 Hz.
    constexpr std::array flashRates{cdRate, cdRate / 2, cdRate / 4};
    const std::span<const int> rates = muxer.isFormat("flv") && codec.id != AV_CODEC_ID_AAC
                                           ? flashRates
                                           : listUntil(codec.supported_samplerates, [](int rate) { return rate == 0; });
    // Takes the smallest distance: 48000 wanted from the three FLV rates gives 44100. An empty
    // list means that the encoder names no limits, so the wanted rate stays.
    return rates.empty() ? wanted : std::ranges::min(rates, {}, [&](int rate) { return std::abs(rate - wanted); });
}

/// The speakers that players take that many channels of the codec to be for.
AVChannelLayout usualLayout(const AVCodec &codec, int channels)
{
    // Three channels are taken as left, right and centre; four channels in Vorbis or Opus as a
    // front and a back pair.
    AVChannelLayout layout = defaultLayout(channels);
    if (channels == 3)
        av_channel_layout_from_mask(&layout, AV_CH_LAYOUT_SURROUND);
    else if (channels == 4 && (codec.id == AV_CODEC_ID_VORBIS || codec.id == AV_CODEC_ID_OPUS))
        av_channel_layout_from_mask(&layout, AV_CH_LAYOUT_QUAD);
    return layout;
}

/// The source's own speakers where the output can name them, so that nothing is mixed.
AVChannelLayout layoutFor(const AVCodec &codec, int channels, const AVChannelLayout &source)
{
    const auto layouts =
        listUntil(codec.ch_layouts, [](const AVChannelLayout &layout) { return layout.nb_channels == 0; });
    const auto isListed = [&](const AVChannelLayout &wanted) {
        return std::ranges::any_of(
            layouts, [&](const AVChannelLayout &layout) { return av_channel_layout_compare(&layout, &wanted) == 0; });
    };
    // Keeping the source's layout requires an equal channel count above two. If the encoder lists
    // layouts, the source's must be among them; if it lists none, only a lossless encoder gets it.
    if (source.nb_channels == channels && channels > 2 && (layouts.empty() ? isLossless(codec) : isListed(source)))
        return source;
    const AVChannelLayout usual = usualLayout(codec, channels);
    const auto alike = std::ranges::find(layouts, channels, &AVChannelLayout::nb_channels);
    // The usual layout is used if it is listed or if no listed one has this many channels.
    // Otherwise the first listed layout with the right count replaces it.
    return alike == layouts.end() || isListed(usual) ? usual : *alike;
}

// Puts the wanted value first and then the fallbacks below it: 6 channels give 6, 2, 1, and 2 give
// 2, 1. A fallback does not exceed what was asked for.
std::vector<int> withLower(int wanted, std::span<const int> fallbacks)
{
    std::vector<int> values{wanted};
    std::ranges::copy_if(fallbacks, std::back_inserter(values), [&](int value) { return value < wanted; });
    return values;
}

// One combination of settings with which open() tries the encoder.
struct Attempt
{
    SoundFormat format;
    int bitRate; ///< 0 leaves it to the encoder.
};

std::vector<Attempt> attempts(const AVCodec &codec, const EncoderRequest &request, const AVCodecParameters &source)
{
    const COOutput &output = request.output;
    const int askedRate = request.parameters.take("ar", Scope::Audio).toInt();
    const int askedChannels = request.parameters.take("ac", Scope::Audio).toInt();
    // An explicit "ar" parameter goes before the output's setting, and that before the rate of the
    // source; the channels below follow the same order.
    const int rate =
        nearestRate(codec, request.muxer, firstPositive({askedRate, output.sampleRate, source.sample_rate}));
    const int channels = request.muxer.isFormat("dv")
                             ? 2
                             : firstPositive({askedChannels, output.channels, source.ch_layout.nb_channels});
    // A negative bit rate is treated as 0, which has no fallbacks below it. For a positive one,
    // the 0 appended next is the last resort.
    std::vector<int> bitRates = withLower(std::max(output.audioBitRate, 0), fallbackBitRates);
    bitRates.push_back(0);

    std::vector<Attempt> result;
    // The innermost loop changes fastest: for 6 channels at 44100 Hz, all bit rates are tried
    // first, then the same at 48000 Hz if the encoder has it, and only then 2 channels. The
    // channel count is thus given up last. More than 8 channels start at 8.
    for (const int count : withLower(std::min(channels, mostChannels), fallbackChannels)) {
        const AVChannelLayout layout = layoutFor(codec, count, usableLayout(source.ch_layout));
        for (const int samplesPerSecond : {rate, nearestRate(codec, request.muxer, studioRate)}) {
            for (const int bitRate : bitRates)
                result.push_back({{sampleFormat(codec, source), samplesPerSecond, layout}, bitRate});
        }
    }
    return result;
}

} // namespace

// The format is read from the opened encoder, so the queue fits what was accepted. A frame size of
// 0 means that any length will do, and 1024 is used. Later members are built from earlier ones, so
// their order of declaration matters.
AudioEncoder::AudioEncoder(Encoder encoder)
    : m_encoder(std::move(encoder)), m_format{m_encoder.context().sample_fmt, m_encoder.context().sample_rate,
                                              m_encoder.context().ch_layout},
      m_frameSize(firstPositive({m_encoder.context().frame_size, freeFrameSize})),
      m_fifo(allocated(av_audio_fifo_alloc(m_format.sampleFormat, m_format.layout.nb_channels, m_frameSize)),
             av_audio_fifo_free)
{}

Result<AudioEncoder> AudioEncoder::open(const EncoderRequest &request, const Stream &model)
{
    const auto codec = findEncoder(fieldText(request.output.audioCodec), AVMEDIA_TYPE_AUDIO);
    if (!codec)
        return codec.failure();

    // The first failure belongs to the settings closest to the request, so it is the one reported;
    // later ones concern fallbacks.
    std::optional<Failure> firstFailure;
    for (const Attempt &attempt : attempts(**codec, request, *model.parameters)) {
        // Each attempt gets a new context, so nothing remains in it from an attempt that failed to
        // open.
        CodecContextPtr context = newEncoderContext(*codec, request);
        context->sample_fmt = attempt.format.sampleFormat;
        context->sample_rate = attempt.format.rate;
        context->ch_layout = attempt.format.layout;
        // One tick is one sample, which encodeFromFifo() relies on for its timestamps.
        context->time_base = {1, attempt.format.rate};
        if (attempt.bitRate > 0)
            context->bit_rate = attempt.bitRate;
        // Applied after the settings above, so that the user's parameters can override them. An
        // error here ends the search at once instead of leading to the next attempt.
        if (const auto applied = request.parameters.applyTo(context.get(), Scope::Audio); !applied)
            return applied.failure();
        if (const auto opened = openEncoder(*context); !opened) {
            firstFailure = firstFailure.value_or(opened.failure());
            continue;
        }
        // Logs the values of the opened context, which can differ from those first asked for.
        request.observer.log(u"Audio: %1, %2 Hz, %3 channels, %4 bit/s"_s.arg(QLatin1StringView((*codec)->name))
                                 .arg(context->sample_rate)
                                 .arg(context->ch_layout.nb_channels)
                                 .arg(context->bit_rate));
        return AudioEncoder(Encoder(std::move(context), request, model.language));
    }
    // attempts() returns at least one entry, so a failure has been recorded when the loop runs
    // out.
    return *firstFailure;
}

Result<void> AudioEncoder::encode(const AVFrame &frame)
{
    // The queue grows as needed, so a negative result is treated as lack of memory. Frames without
    // samples add nothing.
    if (frame.nb_samples > 0
        && av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void **>(frame.extended_data), frame.nb_samples) < 0)
        qBadAlloc();
    // With a frame size of 1024, an input of 1500 samples sends one frame and keeps 476; 700 more
    // make 1176, which sends another and keeps 152.
    while (av_audio_fifo_size(m_fifo.get()) >= m_frameSize) {
        if (auto encoded = encodeFromFifo(m_frameSize); !encoded)
            return encoded;
    }
    return {};
}

Result<void> AudioEncoder::drain()
{
    // Less than a full frame is left after a successful encode(), so one shorter frame takes it
    // all. It has to go in before the encoder is drained, since it accepts no frames afterwards.
    if (const int rest = av_audio_fifo_size(m_fifo.get()); rest > 0) {
        if (auto encoded = encodeFromFifo(rest); !encoded)
            return encoded;
    }
    return m_encoder.drain();
}

Result<void> AudioEncoder::encodeFromFifo(int samples)
{
    const FramePtr frame = newSoundFrame(m_format, samples);
    av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void **>(frame->extended_data), samples);
    // Timestamps count the samples sent so far: frames of 1024 get 0, 1024, 2048. The times of the
    // incoming frames are not read, so gaps must be filled before encode().
    frame->pts = m_samplesEncoded;
    m_samplesEncoded += samples;
    return m_encoder.encode(*frame);
}

} // namespace Engine
