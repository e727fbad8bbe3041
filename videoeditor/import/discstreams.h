#pragma once

#include "mediabridge/mediainfo.h"

#include <QList>

class ZvVideoModelItem;

/// The streams that a disc declares for a title, a playlist or a stream file, in its order.
struct DiscStreams
{
    QList<StreamInfo_s> audio;
    QList<StreamInfo_s> subtitles;
};

/// Reduces the record's tables to the declared streams, in the disc's order and with its languages.
/// Answers the descriptions that found an entry.
DiscStreams matchDiscStreams(AVFileMediaInfo &info, const DiscStreams &declared);
/// Gives a chapter the tables of its title.
void copyStreamTables(AVFileMediaInfo &to, const AVFileMediaInfo &from);
void fillStreamMaps(ZvVideoModelItem &item, const DiscStreams &kept);
