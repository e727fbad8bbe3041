#pragma once

#include <QString>
#include <QStringList>

/// Where the files of a disc lie. Any thread may ask.
namespace DiscLayout {

/// The VIDEO_TS folder in whatever letter case the disc was mounted; empty when there is none.
QString dvdFolder(const QString &root);
/// BDMV/STREAM or else BDAV/STREAM; empty when there is neither.
QString bdStreamFolder(const QString &root);
/// The names of the m2ts files in that folder, in order.
QStringList bdStreamFiles(const QString &root);
/// 800 for "00800.mpls"; 0 for a name that is no number.
int fileNumber(const QString &fileName);

} // namespace DiscLayout
