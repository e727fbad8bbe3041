#pragma once

#include "mediabridge/recordtext.h"

#include <cstddef>
#include <span>

// Records are plain memory: `T record{}` zero-fills one, and they are copied as bytes.
// The packed ones cannot lend their numbers to a reference; copy them out first.

#pragma pack(push, 2)
struct AVAudioEntry
{
    int trackIndex; ///< Selects the track in CIInput::audioTrack.
    int streamId;
    int sampleRate;
    int channels;
    char channelDescription[32];
    char codecName[32];
    int bitRate;
    char language[10];
};

struct AVSubtitleEntry
{
    int trackIndex; ///< Selects the track in CIInput::subtitleTrack.
    int streamId;
    char language[10];
};
#pragma pack(pop)

/// What the engine found in a source. Sizes and aspects are as displayed, after rotation.
#pragma pack(push, 4)
struct AVFileMediaInfo
{
    static constexpr int maxStreams = 64;

    double duration;
    int hasVideo;
    int reserved1;
    int videoStreamId;
    int reserved2;
    int width;
    int height;
    int displayAspectNum;
    int displayAspectDen;
    int pixelAspectNum;
    int pixelAspectDen;
    int frameRateNum;
    int frameRateDen;
    char videoCodecName[32];
    int videoBitRate;
    int interlaced;
    int audioCount;
    AVAudioEntry audio[maxStreams];
    int subtitleCount;
    AVSubtitleEntry subtitles[maxStreams];

    std::span<const AVAudioEntry> audioEntries() const { return {audio, bounded(audioCount)}; }
    std::span<const AVSubtitleEntry> subtitleEntries() const { return {subtitles, bounded(subtitleCount)}; }
    /// Frames per second; 0 when it is not known.
    double frameRate() const { return frameRateDen != 0 ? double(frameRateNum) / frameRateDen : 0; }
    int frameRateThousandths() const { return frameRateDen != 0 ? int(frameRateNum * 1000.0 / frameRateDen) : 0; }

private:
    static std::size_t bounded(int count) { return static_cast<std::size_t>(std::clamp(count, 0, maxStreams)); }
};
#pragma pack(pop)

/// One stream as a disc declares it.
struct StreamInfo_s
{
    int streamId;
    char codecName[32];
    char language[10];
};

struct CI_AudioInfo
{
    int streamId;
    char codecName[32];
    char language[10];
};

struct CI_Subtitle
{
    int streamId;
    char language[10];
};

static_assert(sizeof(AVAudioEntry) == 94 && offsetof(AVAudioEntry, codecName) == 48
              && offsetof(AVAudioEntry, language) == 84);
static_assert(sizeof(AVSubtitleEntry) == 18);
static_assert(sizeof(AVFileMediaInfo) == 7272 && offsetof(AVFileMediaInfo, width) == 24
              && offsetof(AVFileMediaInfo, videoCodecName) == 56 && offsetof(AVFileMediaInfo, audio) == 100
              && offsetof(AVFileMediaInfo, subtitleCount) == 6116 && offsetof(AVFileMediaInfo, subtitles) == 6120);
static_assert(sizeof(StreamInfo_s) == 48 && sizeof(CI_AudioInfo) == 48 && sizeof(CI_Subtitle) == 16);
