#pragma once

#include "system/machine.h"

#include <QSet>
#include <QString>

#include <set>

struct CIInput;

/// The files that some inputs read, recognised under whatever path leads to them.
class SourceFileSet
{
public:
    void add(const CIInput &input);
    bool contains(const QString &path) const;

private:
    void addFile(const QString &path);
    void addDisc(const QString &root);

    QSet<QString> m_paths; ///< For sources that are out of reach just now.
    std::set<Machine::FileIdentity> m_files;
    QSet<QString> m_discRoots;
    std::set<Machine::FileIdentity> m_discFolders;
};
