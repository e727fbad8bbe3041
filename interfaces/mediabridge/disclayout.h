#pragma once

#include <QString>
#include <QStringList>

/// Where the files of a disc lie, and whether they are files at all. Any thread may ask.
namespace DiscLayout {

/// The VIDEO_TS folder in whatever letter case the disc was mounted; empty when there is none.
QString dvdFolder(const QString &root);
/// The VOB files that hold the titles of a set, in order: those numbered from 1 on without a gap, in
/// whatever letter case they have.
QStringList dvdTitleVobs(const QString &root, int titleSet);
/// BDMV/STREAM or else BDAV/STREAM; empty when there is neither.
QString bdStreamFolder(const QString &root);
/// The names of the m2ts files in that folder, in order.
QStringList bdStreamFiles(const QString &root);
/// 800 for "00800.mpls"; 0 for a name that is no number.
int fileNumber(const QString &fileName);

/// Larger than any table of a disc (an IFO, a playlist, a clip's information) in bytes.
inline constexpr qint64 largestTable = qint64(16) << 20;

/// A pipe, a device or a socket can keep whoever opens it waiting for ever, and a loop of links has no
/// end: each is refused before anything opens it.
///
/// Whether the path leads, through any links, to a regular file; found without opening it.
bool isRegularFile(const QString &path);
/// The path opened for reading, or -1 where it is not a regular file. The opening itself cannot block.
int openRegularFile(const QString &path);
/// Whether everything in the folders of the disc at the root that its libraries read (VIDEO_TS; BDMV,
/// BDAV, AACS and CERTIFICATE) is a regular file or a folder, with no table larger than a disc holds.
bool holdsOnlyFiles(const QString &root);

} // namespace DiscLayout
