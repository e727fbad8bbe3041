/*
 * Collects the files and disc folders that inputs read, then tells whether a given path leads to
 * one of them. A source that can be reached is held by its file identity, so another spelling of
 * its path still matches. One without an identity falls back on its cleaned path text.
 */
#include "model/sourcefileset.h"

#include "mediabridge/ciinput.h"
#include "mediabridge/disclayout.h"
#include "mediabridge/sourcepath.h"

#include <QDir>

namespace {

/// Trailing slashes go, but not "..": after a link it does not undo the step before it.
std::optional<Machine::FileIdentity> identityOf(QString path)
{
    // The size test keeps a lone "/" from being cut down to an empty path.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return Machine::fileIdentity(path);
}

bool holds(const std::set<Machine::FileIdentity> &identities, const QString &path)
{
    const auto identity = identityOf(path);
    return identity && identities.contains(*identity);
}

} // namespace

void SourceFileSet::add(const CIInput &input)
{
    const SourcePath source = SourcePath::parse(fieldText(input.path));
    if (source.isFile())
        addFile(source.location);
    else if (source.isDvd() || source.isBd())
        addDisc(source.location);
    for (const CIExtraAudio &audio : input.extraAudioInputs())
        addFile(SourcePath::parse(fieldText(audio.path)).location);
}

bool SourceFileSet::contains(const QString &path) const
{
    if (m_paths.contains(QDir::cleanPath(path)) || holds(m_files, path))
        return true;
    const QFileInfo file(path);
    // canonicalPath() is the folder of the resolved file, so a disc matches only files that lie
    // directly in one of its two folders.
    return !m_discFolders.empty() && file.exists() && holds(m_discFolders, file.canonicalPath());
}

void SourceFileSet::addFile(const QString &path)
{
    if (const auto identity = identityOf(path))
        m_files.insert(*identity);
    else if (!path.isEmpty())
        m_paths.insert(QDir::cleanPath(path));
}

void SourceFileSet::addDisc(const QString &root)
{
    // Titles of one disc share a root, so its folders are looked up once.
    if (m_discRoots.contains(root))
        return;
    m_discRoots.insert(root);
    for (const QString &folder : {DiscLayout::dvdFolder(root), DiscLayout::bdStreamFolder(root)}) {
        if (const auto identity = identityOf(folder))
            m_discFolders.insert(*identity);
    }
}
