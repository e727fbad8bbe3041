#pragma once

#include "support/dice.h"

#include <QByteArray>
#include <QStringList>

/// Writes the intact files that the fuzzer damages: media/, sheets/, dvd/, bluray/ and config/.
void makeCorpus(const QString &folder);

/// Where the program keeps the files of config/.
QStringList configurationFiles();

/// The content with a few faults of one kind or another; text also gets faults in its words.
QByteArray damaged(QByteArray content, bool isText, Dice &dice);
