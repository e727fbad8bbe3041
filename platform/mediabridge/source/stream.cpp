#include "source/stream.h"

#include <array>
#include <cstring>

namespace Engine {
namespace {

/// Anything faster is a time base mistaken for a rate.
constexpr double highestFrameRate = 240.5;
/// The last entry ends the list for FFmpeg.
constexpr std::array<AVRational, 6> usualRates{{{24, 1}, {25, 1}, {30, 1}, {50, 1}, {60, 1}, {0, 0}}};
constexpr double fastestUsualRate = 61;
/// How many times the average a guessed rate has to be to count as wrong.
constexpr double inflatedGuess = 1.9;

Orientation orientationOf(const AVStream &stream)
{
    std::array<int32_t, 9> matrix{};
    std::size_t size = 0;
    const uint8_t *data = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (size < sizeof matrix)
        return {};
    std::memcpy(matrix.data(), data, sizeof matrix);

    // The matrix takes (x, y) to (ax + cy, bx + dy).
    const int64_t a = matrix[0], b = matrix[1], c = matrix[3], d = matrix[4];
    if (std::abs(b) > std::abs(a))
        return {true, c < 0, b < 0};
    return {false, a < 0, d < 0};
}

AVRational frameRateOf(AVFormatContext &context, AVStream &stream)
{
    const AVRational guess = av_guess_frame_rate(&context, &stream, nullptr);
    const AVRational average = stream.avg_frame_rate;
    // A phone's frames come unevenly, and FFmpeg guesses a rate that is fine enough to hit them all.
    if (isPositive(guess) && isPositive(average) && av_q2d(average) < fastestUsualRate
        && av_q2d(guess) > std::max(fastestUsualRate, inflatedGuess * av_q2d(average)))
        return usualRates.at(av_find_nearest_q_idx(average, usualRates.data()));

    for (const AVRational rate : {guess, average}) {
        if (isPositive(rate) && av_q2d(rate) < highestFrameRate)
            return rate;
    }
    return {0, 1};
}

} // namespace

Stream Stream::describe(AVFormatContext &context, AVStream &stream, int id)
{
    Stream result;
    result.id = id;
    result.containerId = stream.id;
    if (avcodec_parameters_copy(result.parameters.get(), stream.codecpar) < 0)
        qBadAlloc();
    if (const AVDictionaryEntry *language = av_dict_get(stream.metadata, "language", nullptr, 0))
        result.language = qstrcmp(language->value, "und") == 0 ? QString() : QString::fromUtf8(language->value);
    if (result.type() == AVMEDIA_TYPE_VIDEO) {
        result.frameRate = frameRateOf(context, stream);
        result.pixelAspectOverride = stream.sample_aspect_ratio;
        result.orientation = orientationOf(stream);
    }
    return result;
}

AVRational Stream::displayedPixelAspect() const
{
    const AVRational stored = isPositive(pixelAspectOverride) ? pixelAspectOverride : parameters->sample_aspect_ratio;
    if (!isPositive(stored))
        return {1, 1};
    return orientation.transposed ? av_inv_q(stored) : stored;
}

bool Stream::isInterlaced() const
{
    if (parameters->field_order == AV_FIELD_UNKNOWN)
        return parameters->codec_id == AV_CODEC_ID_DVVIDEO;
    return parameters->field_order != AV_FIELD_PROGRESSIVE;
}

} // namespace Engine
