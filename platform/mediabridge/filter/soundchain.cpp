/*
 * Converts sound to one format and gain with libswresample, and makes, silences and cuts the
 * frames needed for it. SoundFormat::of() passes layouts through usableLayout(), so that frames
 * are compared, allocated and resampled with the same layout. SoundChain sets up its resampler
 * when the first frame or a stretch() needs it, and again when a frame's format differs from
 * m_source. At the end, convert() with null fetches the samples still held.
 */
#include "filter/soundchain.h"

#include <algorithm>
#include <array>
#include <bit>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

Failure soundFailure(int error)
{
    return avFailure(u"Cannot process the sound"_s, error);
}

/// The mixer wants a front speaker, and the lateral ones in pairs.
bool canBeMixed(uint64_t speakers)
{
    constexpr std::array<uint64_t, 4> pairs{AV_CH_LAYOUT_STEREO, AV_CH_SIDE_LEFT | AV_CH_SIDE_RIGHT,
                                            AV_CH_BACK_LEFT | AV_CH_BACK_RIGHT,
                                            AV_CH_FRONT_LEFT_OF_CENTER | AV_CH_FRONT_RIGHT_OF_CENTER};
    // A pair must be complete or absent. Front left with front centre fails, as it has one half of
    // the first pair; front centre with low frequency passes, as it touches no pair.
    return (speakers & AV_CH_LAYOUT_SURROUND) != 0
           && std::ranges::none_of(pairs, [&](uint64_t pair) { return std::has_single_bit(speakers & pair); });
}

} // namespace

AVChannelLayout usableLayout(const AVChannelLayout &layout)
{
    // A lone channel is mono, whichever speaker it claims.
    const bool isUsable =
        layout.order == AV_CHANNEL_ORDER_NATIVE && layout.nb_channels > 1 && canBeMixed(layout.u.mask);
    return isUsable ? layout : defaultLayout(layout.nb_channels);
}

AVChannelLayout defaultLayout(int channels)
{
    AVChannelLayout layout{};
    // Leaves the order unspecified where the library has no layout for the count.
    av_channel_layout_default(&layout, channels);
    // Counts without a usual layout get the first speakers, so that they can still be mixed down.
    if (layout.order != AV_CHANNEL_ORDER_NATIVE && channels > 0 && channels <= AV_CHAN_TOP_BACK_RIGHT)
        av_channel_layout_from_mask(&layout, (uint64_t(1) << channels) - 1);
    // Speakers up to AV_CHAN_TOP_BACK_RIGHT are numbered without gaps, so the mask names real
    // ones: 9 channels would give (1 << 9) - 1 = 0x1FF. Other counts keep an unspecified order.
    return layout;
}

SoundFormat SoundFormat::of(const AVFrame &frame)
{
    return {AVSampleFormat(frame.format), frame.sample_rate, usableLayout(frame.ch_layout)};
}

bool SoundFormat::operator==(const SoundFormat &other) const
{
    // The comparison gives 0 for equal, 1 for different and a negative error, so layouts that
    // cannot be compared count as different.
    return sampleFormat == other.sampleFormat && rate == other.rate
           && av_channel_layout_compare(&layout, &other.layout) == 0;
}

FramePtr newSoundFrame(const SoundFormat &format, int samples)
{
    FramePtr frame = newFrame();
    frame->format = format.sampleFormat;
    frame->sample_rate = format.rate;
    // A plain assignment is enough as long as the layout owns no memory, which holds for those
    // from usableLayout().
    frame->ch_layout = format.layout;
    frame->nb_samples = samples;
    // FFmpeg refuses to allocate a buffer for no samples, so an empty frame goes without.
    if (samples > 0 && av_frame_get_buffer(frame.get(), 0) < 0)
        qBadAlloc();
    return frame;
}

FramePtr silence(const SoundFormat &format, int samples)
{
    FramePtr frame = newSoundFrame(format, samples);
    // Silence is not zero in every format: unsigned 8-bit samples rest at 0x80.
    av_samples_set_silence(frame->extended_data, 0, samples, format.layout.nb_channels, format.sampleFormat);
    return frame;
}

FramePtr slice(const AVFrame &frame, int first, int samples)
{
    const SoundFormat format = SoundFormat::of(frame);
    FramePtr part = newSoundFrame(format, samples);
    // Nothing checks the bounds here, so `first + samples` must not exceed the frame's count. Both
    // are counted per channel.
    av_samples_copy(part->extended_data, frame.extended_data, 0, first, samples, format.layout.nb_channels,
                    format.sampleFormat);
    return part;
}

Result<FramePtr> SoundChain::convert(const AVFrame *frame)
{
    if (frame && SoundFormat::of(*frame) != m_source) {
        if (const auto built = build(SoundFormat::of(*frame)); !built)
            return built.failure();
    }
    // Null came before any frame, so nothing can be inside.
    if (!m_resampler)
        return newSoundFrame(m_target, 0);

    const int given = frame ? frame->nb_samples : 0;
    const int room = swr_get_out_samples(m_resampler.get(), given);
    if (room < 0)
        return soundFailure(room);
    // `room` is an upper bound that includes the samples held back. The extra one makes sure that
    // there is a buffer even when the bound is 0.
    FramePtr result = newSoundFrame(m_target, room + 1);
    // No input, with a count of 0, tells the resampler to give out what it holds.
    const int made = swr_convert(m_resampler.get(), result->extended_data, result->nb_samples,
                                 frame ? const_cast<const uint8_t **>(frame->extended_data) : nullptr, given);
    if (made < 0)
        return soundFailure(made);
    // The count shrinks to what was made. Sound without gain takes this way too, so that its
    // silence has the right number of samples.
    result->nb_samples = made;
    // The resampler takes a volume of 0 for "unchanged".
    return m_gain > 0 || made == 0 ? std::move(result) : silence(m_target, made);
}

Result<void> SoundChain::stretch(int samples, int over)
{
    // The resampler goes from the target's format to itself here, and a first frame of that format
    // will go on using it.
    if (!m_resampler) {
        if (const auto built = build(m_target); !built)
            return built;
    }
    if (const int error = swr_set_compensation(m_resampler.get(), samples, over); error < 0)
        return soundFailure(error);
    return {};
}

Result<void> SoundChain::build(const SoundFormat &source)
{
    m_source = source;
    SwrContext *resampler = nullptr;
    int error = swr_alloc_set_opts2(&resampler, &m_target.layout, m_target.sampleFormat, m_target.rate,
                                    &m_source.layout, m_source.sampleFormat, m_source.rate, 0, nullptr);
    m_resampler.reset(resampler);
    // The options have to be set before swr_init(), which works out the mixing matrix from them.
    // After a failed allocation there is no context to set them on.
    if (error >= 0) {
        // Left to itself, a mix down to floating point is louder than full scale and clips when played.
        av_opt_set_double(resampler, "rematrix_maxval", 1, 0);
        av_opt_set_double(resampler, "rematrix_volume", m_gain, 0);
        error = swr_init(resampler);
    }
    if (error < 0)
        return soundFailure(error);
    return {};
}

} // namespace Engine
