#pragma once

#include "disc/bluraydisc.h"
#include "disc/dvddisc.h"

#include <QDataStream>
#include <QIODevice>

#include <functional>

namespace Engine {

QDataStream &operator<<(QDataStream &stream, const DvdTitle &title);
QDataStream &operator>>(QDataStream &stream, DvdTitle &title);
QDataStream &operator<<(QDataStream &stream, const BluRayPlaylist &playlist);
QDataStream &operator>>(QDataStream &stream, BluRayPlaylist &playlist);
QDataStream &operator<<(QDataStream &stream, const BluRayClipInfo &info);
QDataStream &operator>>(QDataStream &stream, BluRayClipInfo &info);

} // namespace Engine

/// The form in which the disc reader's process hands back what it read of a disc's tables.
///
/// It writes a header, then for each part of the disc a frame that announces the part before it is read
/// and one that answers it, and a last frame when all is done. Where it stops is where it came to harm.
namespace Engine::DiscTables {

inline constexpr quint32 magic = 0x52434454;
inline constexpr quint16 version = 1;

enum class Part : quint8 {
    DvdTitleSet = 1,       ///< Its IFO file.
    DvdTitleSetBackup = 2, ///< Its BUP file.
    BluRayIndex = 3,       ///< Opening the disc.
    BluRayPlaylist = 4,
    BluRayClip = 5, ///< A clip information file.
};

enum class Frame : quint8 { Announce = 1, Answer = 2, End = 3 };

/// How a part is named to the reader: "3" and "3.bup" for the IFO and the BUP file of title set 3, "index",
/// "p800" and "c1" for a Blu-ray's index, playlist 800 and the information on stream file 1.
QString tokenOf(Part part, int number);

/// What a DVD's title set holds; none where the library could not read it.
using DvdTitleSet = std::optional<QList<DvdTitle>>;
/// Whether the library lists a playlist, and what it reads of one that it lists.
struct BluRayPlaylistAnswer
{
    bool listed = false;
    std::optional<BluRayPlaylist> playlist;
};

template<typename T>
QDataStream &operator<<(QDataStream &stream, const std::optional<T> &value)
{
    stream << value.has_value();
    return value ? stream << *value : stream;
}

template<typename T>
QDataStream &operator>>(QDataStream &stream, std::optional<T> &value)
{
    bool has = false;
    stream >> has;
    value.reset();
    if (has)
        stream >> value.emplace();
    return stream;
}

/// Not the general form of an optional value, for the count of the titles.
QDataStream &operator<<(QDataStream &stream, const DvdTitleSet &set);
QDataStream &operator>>(QDataStream &stream, DvdTitleSet &set);

inline QDataStream &operator<<(QDataStream &stream, const BluRayPlaylistAnswer &answer)
{
    return stream << answer.listed << answer.playlist;
}

inline QDataStream &operator>>(QDataStream &stream, BluRayPlaylistAnswer &answer)
{
    return stream >> answer.listed >> answer.playlist;
}

void setUp(QDataStream &stream);

template<typename T>
QByteArray encode(const T &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    setUp(stream);
    stream << value;
    return bytes;
}

/// None unless the bytes hold exactly one value.
template<typename T>
std::optional<T> decode(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    setUp(stream);
    T value{};
    stream >> value;
    return stream.status() == QDataStream::Ok && stream.atEnd() ? std::optional<T>(std::move(value)) : std::nullopt;
}

/// Whether what was read could be true of a disc; anything else the reader's process made up in its fall.
/// A length is weighed against the bytes that hold it: the sectors of the set's VOB files, and the bytes
/// of each clip's stream file (0 where there is none).
bool isPlausible(const DvdTitleSet &set, int titleSet, qint64 vobSectors);
bool isPlausible(const BluRayPlaylistAnswer &answer, const std::function<qint64(int fileNumber)> &streamFileBytes);
bool isPlausible(const std::optional<BluRayClipInfo> &info, qint64 streamFileBytes);

} // namespace Engine::DiscTables
