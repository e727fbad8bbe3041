/*
 * Finds the DVD and Blu-ray files below a disc's root folder, and checks that what lies there is
 * regular files and folders. Lookups give an empty result when there is nothing to find.
 * holdsOnlyFiles walks the disc's folders by path, while openRegularFile checks the very file it
 * has opened.
 */
#include "mediabridge/disclayout.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool isTable(const QString &name)
{
    static const QStringList suffixes{u".IFO"_s, u".BUP"_s, u".mpls"_s, u".clpi"_s, u".bdmv"_s};
    return std::ranges::any_of(suffixes,
                               [&name](const QString &suffix) { return name.endsWith(suffix, Qt::CaseInsensitive); });
}

/// A link back to a folder above ends the walk too: the system follows no more than 40 links in one path, and
/// the walk stops at the first thing that is no file or folder.
bool holdsOnlyFilesIn(const QString &folder)
{
    // System brings in pipes, devices and broken links, and Hidden the dot files. Without them
    // such entries would go unnoticed and the folder would pass.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    return std::ranges::all_of(entries, [&](const QFileInfo &entry) {
        if (entry.isDir())
            return holdsOnlyFilesIn(entry.filePath());
        // Only tables have a size limit, as streams may be of any length.
        return DiscLayout::isRegularFile(entry.filePath())
               && (!isTable(entry.fileName()) || entry.size() <= DiscLayout::largestTable);
    });
}

} // namespace

// The name filter ignores letter case, and the path returned has the case found on the disc. An
// empty root is caught first, since QDir would take it for the current folder.
QString DiscLayout::dvdFolder(const QString &root)
{
    const QDir folder(root);
    const QStringList names = root.isEmpty() ? QStringList() : folder.entryList({u"VIDEO_TS"_s}, QDir::Dirs);
    return names.isEmpty() ? QString() : folder.filePath(names.first());
}

// Gives the parts in order from 1 up to the first gap: with 1, 2 and 4 present, only 1 and 2. Part
// 0 matches the filter but is never asked for.
QStringList DiscLayout::dvdTitleVobs(const QString &root, int titleSet)
{
    constexpr int mostVobs = 9;
    const QString path = titleSet > 0 ? dvdFolder(root) : QString();
    const QDir folder(path);
    const QStringList names =
        path.isEmpty() ? QStringList() : folder.entryList({QString::asprintf("VTS_%02d_?.VOB", titleSet)}, QDir::Files);
    QStringList vobs;
    for (int part = 1; part <= mostVobs; ++part) {
        const QString name = QString::asprintf("VTS_%02d_%d.VOB", titleSet, part);
        const auto found = std::ranges::find_if(
            names, [&name](const QString &entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
        if (found == names.end())
            break;
        vobs.append(folder.filePath(*found));
    }
    return vobs;
}

// BDMV wins if both folders exist.
QString DiscLayout::bdStreamFolder(const QString &root)
{
    for (const QString &folder : {root + u"/BDMV/STREAM"_s, root + u"/BDAV/STREAM"_s}) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return {};
}

// These are bare names, without the folder.
QStringList DiscLayout::bdStreamFiles(const QString &root)
{
    const QString folder = bdStreamFolder(root);
    return folder.isEmpty() ? QStringList() : QDir(folder).entryList({u"*.m2ts"_s}, QDir::Files);
}

// "00012.m2ts" gives 12, and a name that does not start with a number gives 0.
int DiscLayout::fileNumber(const QString &fileName)
{
    return fileName.section(u'.', 0, 0).toInt();
}

// Since stat follows links, a link to a regular file counts as one.
bool DiscLayout::isRegularFile(const QString &path)
{
    struct stat status
    {
    };
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// The caller owns the descriptor and must close it; -1 means failure.
int DiscLayout::openRegularFile(const QString &path)
{
    // Without waiting for a writer to a pipe, or for a device; a regular file reads the same either way.
    const int file =
        path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status
    {
    };
    // The type is checked on the open descriptor, so it holds for the file that will be read even
    // if the path changes meanwhile. Blocking mode is restored only after that.
    if (file >= 0
        && (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)
            || ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK) != 0)) {
        ::close(file);
        return -1;
    }
    return file;
}

bool DiscLayout::holdsOnlyFiles(const QString &root)
{
    QStringList folders{dvdFolder(root)};
    for (const char *name : {"BDMV", "BDAV", "AACS", "CERTIFICATE"}) {
        // exists() follows links and is false for a broken one, so links are asked for separately;
        // a broken one then fails the isDir test below. Folders that are absent do not count
        // against the disc.
        if (const QString folder = root + u'/' + QLatin1String(name);
            QFileInfo::exists(folder) || QFileInfo(folder).isSymLink())
            folders.append(folder);
    }
    return std::ranges::all_of(folders, [](const QString &folder) {
        return folder.isEmpty() || (QFileInfo(folder).isDir() && holdsOnlyFilesIn(folder));
    });
}
