#include "mediabridge/disclayout.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString DiscLayout::dvdFolder(const QString &root)
{
    const QDir folder(root);
    const QStringList names = root.isEmpty() ? QStringList() : folder.entryList({u"VIDEO_TS"_s}, QDir::Dirs);
    return names.isEmpty() ? QString() : folder.filePath(names.first());
}

QString DiscLayout::bdStreamFolder(const QString &root)
{
    for (const QString &folder : {root + u"/BDMV/STREAM"_s, root + u"/BDAV/STREAM"_s}) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return {};
}

QStringList DiscLayout::bdStreamFiles(const QString &root)
{
    const QString folder = bdStreamFolder(root);
    return folder.isEmpty() ? QStringList() : QDir(folder).entryList({u"*.m2ts"_s}, QDir::Files);
}

int DiscLayout::fileNumber(const QString &fileName)
{
    return fileName.section(u'.', 0, 0).toInt();
}
