/*
 * Reports files through one callback while the other can stop the walk after an entry. Folders
 * already entered are remembered in m_visited by identity, across walk() calls too, so overlapping
 * paths and link cycles come to an end.
 */
#include "import/folderwalker.h"

#include "mediabridge/sourcepath.h"

#include <QDir>

FolderWalker::FolderWalker(std::function<void(const QString &)> onFile, std::function<bool()> isCanceled)
    : m_onFile(std::move(onFile)), m_isCanceled(std::move(isCanceled))
{}

bool FolderWalker::walk(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo entry(path);
        if (entry.isDir())
            walkFolder(path);
        else if (entry.isFile() || SourcePath::parse(path).scheme == SourcePath::Scheme::Apple)
            m_onFile(path);
        if (m_isCanceled())
            return false;
    }
    return true;
}

bool FolderWalker::walkFolder(const QString &folder)
{
    const auto identity = Machine::fileIdentity(folder);
    // A folder without an identity, or one seen before, is skipped with true, since false stands
    // for a cancel and would end the walk.
    if (!identity || !m_visited.insert(*identity).second)
        return true;

    const QDir::Filters filters = QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot;
    for (const QFileInfo &entry : QDir(folder).entryInfoList(filters, QDir::Name | QDir::DirsLast)) {
        if (!entry.isDir())
            m_onFile(entry.filePath());
        else if (!walkFolder(entry.filePath()))
            return false;
        if (m_isCanceled())
            return false;
    }
    return true;
}
