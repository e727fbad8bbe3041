#pragma once

#include "system/machine.h"

#include <QStringList>

#include <functional>
#include <set>

/// Finds the files of an add request: a folder's files by name, then its subfolders. Each folder is
/// visited once, however many links lead to it. Hidden files, and paths that lead nowhere, are skipped.
class FolderWalker
{
public:
    /// isCanceled is asked after every entry.
    FolderWalker(std::function<void(const QString &)> onFile, std::function<bool()> isCanceled);

    /// False when it was cancelled.
    bool walk(const QStringList &paths);

private:
    bool walkFolder(const QString &folder);

    std::function<void(const QString &)> m_onFile;
    std::function<bool()> m_isCanceled;
    std::set<Machine::FileIdentity> m_visited;
};
