#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>

/// The UTF-8 text of a record's character field, which need not end in a zero.
template<std::size_t N>
QString fieldText(const char (&field)[N])
{
    return QString::fromUtf8(field, std::find(field, field + N, '\0') - field);
}

/// Stores as much of the text as fits before a terminating zero; false when it was cut.
template<std::size_t N>
bool setFieldText(char (&field)[N], const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const auto size = static_cast<std::size_t>(bytes.size());
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), std::min(size, N - 1));
    return size < N;
}

/// Stores a path whole or not at all: a cut path would name another file. The engine refuses
/// the empty field that is left instead.
template<std::size_t N>
[[nodiscard]] bool setFieldPath(char (&field)[N], const QString &path)
{
    if (setFieldText(field, path))
        return true;
    std::memset(field, 0, N);
    return false;
}
