#pragma once

#include <QString>

/// The name without the characters that a file name cannot hold on every system.
QString cleanFileName(QString name);

/// The longest start of the text whose UTF-8 takes at most that many bytes; no character is split.
QString leadingBytes(const QString &text, qsizetype bytes);

/// The file name of a source without its last extension.
QString sourceBaseName(const QString &path);

/// "base(number)", or the base itself for 0.
QString numberedName(const QString &base, int number);

/// The first of "base", "base(1)", "base(2)" and so on that is free.
template<typename IsFree>
QString firstFreeName(const QString &base, IsFree isFree)
{
    for (int number = 0;; ++number) {
        if (QString name = numberedName(base, number); isFree(name))
            return name;
    }
}
