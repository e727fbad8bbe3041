#pragma once

#include <QList>
#include <QString>

class ZvVideoModelItem;

/// An entry of the audio-track or the subtitle box.
struct TrackChoice
{
    QString text;
    int track;
};

// The item must have an input record. The unknown text names a language that a disc leaves open.
QList<TrackChoice> audioChoices(const ZvVideoModelItem &item, const QString &unknown);
QList<TrackChoice> subtitleChoices(const ZvVideoModelItem &item, const QString &unknown);
