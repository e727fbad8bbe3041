#include "source/oggpages.h"

#include <QByteArray>
#include <QtEndian>

#include <set>

namespace Engine {
namespace {

/// The fixed part of a page's header, before its table of segment lengths.
constexpr int headerBytes = 27;
constexpr QByteArrayView capturePattern = "OggS";
constexpr int versionOffset = 4;
constexpr int typeOffset = 5;
constexpr int serialOffset = 14;
constexpr int segmentCountOffset = 26;
constexpr char beginsStream = 0x02;
/// Both the most segments of a page and the most bytes of a segment.
constexpr qint64 largestSegment = 255;
constexpr qint64 largestPage = headerBytes + largestSegment + largestSegment * largestSegment;
/// No more of the pages that begin a first link's streams are read: a damaged file can claim that every
/// page begins one.
constexpr int mostFirstPages = 64;

QByteArray bytesAt(ByteReader &reader, qint64 position, qint64 count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 filled = 0;
    if (!reader.seek(position))
        return {};
    while (filled < count) {
        const auto read = reader.read(std::span<char>(bytes.data() + filled, std::size_t(count - filled)));
        if (!read || *read <= 0)
            break;
        filled += *read;
    }
    bytes.truncate(filled);
    return bytes;
}

bool isPageAt(const QByteArray &bytes, qsizetype at)
{
    return at >= 0 && at + headerBytes <= bytes.size() && QByteArrayView(bytes).sliced(at).startsWith(capturePattern)
           && bytes[at + versionOffset] == 0;
}

quint32 serialAt(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at + serialOffset);
}

} // namespace

bool isChainedOgg(ByteReader &reader)
{
    const qint64 size = reader.size().value_or(0);
    // The first link begins all of its streams before any other page.
    std::set<quint32> firstLink;
    qint64 position = 0;
    for (int page = 0; page < mostFirstPages && position < size; ++page) {
        const QByteArray header = bytesAt(reader, position, headerBytes);
        if (!isPageAt(header, 0) || !(header[typeOffset] & beginsStream))
            break;
        firstLink.insert(serialAt(header, 0));
        const auto segments = quint8(header[segmentCountOffset]);
        const QByteArray table = bytesAt(reader, position + headerBytes, segments);
        qint64 length = headerBytes + segments;
        for (const char segment : table)
            length += quint8(segment);
        position += length;
    }
    if (firstLink.empty())
        return false;
    const qint64 tailStart = std::max<qint64>(0, size - largestPage);
    const QByteArray tail = bytesAt(reader, tailStart, size - tailStart);
    for (qsizetype at = tail.lastIndexOf(capturePattern); at >= 0;
         at = at > 0 ? tail.lastIndexOf(capturePattern, at - 1) : -1) {
        if (isPageAt(tail, at))
            return !firstLink.contains(serialAt(tail, at));
    }
    return false;
}

} // namespace Engine
