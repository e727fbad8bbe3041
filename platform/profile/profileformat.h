#pragma once

#include "profile/zvprofileitem.h"

#include <QCoreApplication>
#include <QList>
#include <QSize>

/// A video encoder and what it takes inside one format. Rates are in the units of COOutput.
struct VideoCodec
{
    QString encoder;
    QString name;
    QString parameters;
    bool hasGpuEncoder = false;
    QList<QSize> sizes; ///< Empty when any even size between the two limits will do, and the source's.
    QSize smallestSize;
    QSize largestSize;
    QList<int> frameRates;
    QList<QSize> aspects; ///< 0 by 0 takes the aspect from the size.
    int bitRate = 0;      ///< The usual one.
    int lowestBitRate = 0;
    int highestBitRate = 0;

    /// The codec decides by itself, and bitRate is no more than an estimate.
    bool hasFixedBitRate() const { return highestBitRate == 0; }
    bool takesSize(QSize size) const;
    bool takesBitRate(int rate) const;
};

/// An audio encoder and what it takes inside one format. 0 in a list keeps the source's value.
struct AudioCodec
{
    QString encoder;
    QString name;
    QList<int> sampleRates;
    QList<int> channels;
    int bitRate = 0;     ///< The usual one.
    QList<int> bitRates; ///< Empty for a lossless codec, whose bitRate is an estimate.
    int lowestBitRatePerChannel = 0;
    int highestBitRatePerChannel = 0;

    QList<int> bitRatesFor(int channelCount) const;
};

/// A kind of file and the settings that make a playable one.
struct ProfileFormat
{
    Q_DECLARE_TR_FUNCTIONS(ProfileFormat)

public:
    QString id;
    QString muxer;
    QString extension;
    QList<VideoCodec> videoCodecs; ///< Empty for a sound format.
    QList<AudioCodec> audioCodecs;

    const VideoCodec *videoCodec(const QString &encoder) const;
    const AudioCodec *audioCodec(const QString &encoder) const;

    /// Why the settings cannot be encoded, in words for the user; empty when they can.
    QString problemWith(const ZvProfileSettings &settings) const;
    /// The settings with every value that their codecs do not take replaced by the nearest that they do.
    ZvProfileSettings fitted(ZvProfileSettings settings) const;
    /// The codecs and the main values in a line.
    QString summary(const ZvProfileSettings &settings) const;

    static QString sizeText(QSize size);
    static QString bitRateText(int bitRate);
    static QString channelsText(int channels);
};

inline constexpr int bitsPerKilobit = 1000;
/// COOutput::frameRate of one frame a second.
inline constexpr int frameRateScale = 1000;
/// The size, or the aspect, that follows the source.
inline constexpr QSize sourceSize{0, 0};
