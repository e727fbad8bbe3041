/*
 * Reserves a randomly named file in the target's folder, lets others write to it by its path, and
 * gives it the target's name in commit(). A non-empty m_path means that this object still owns the
 * file: moving hands that on, a successful commit() ends it, and otherwise the destructor removes
 * the file.
 */
#include "convert/pendingfile.h"

#include "system/machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

Failure nameTaken(const QString &target)
{
    return {u"Cannot write \"%1\": another file has taken that name since the conversion was started"_s.arg(target)};
}

} // namespace

Result<PendingFile> PendingFile::create(const QString &target, Existing existing)
{
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        return Failure{u"Cannot write \"%1\": something that is no file has that name"_s.arg(target)};
    // An early answer only: the name can still be taken while the conversion runs, so commit()
    // looks again.
    if (info.exists() && existing == Existing::Keep)
        return nameTaken(target);

    // Not built on the target's name, which may already be as long as a name can be. Not hidden
    // either: what a power cut leaves behind should be easy to find.
    QFile file(info.dir().filePath(u"recaster-%1.part"_s.arg(QRandomGenerator::global()->generate64(), 0, 36)));
    // NewOnly refuses an existing file, so a clash of random names cannot overwrite one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Failure{u"Cannot write \"%1\": %2"_s.arg(target, file.errorString())};
    return PendingFile(file.fileName(), target, existing);
}

PendingFile::PendingFile(PendingFile &&other) noexcept
    : m_path(std::exchange(other.m_path, {})), m_target(std::move(other.m_target)), m_existing(other.m_existing)
{}

PendingFile::~PendingFile()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

Result<void> PendingFile::commit()
{
    if (!QFile::exists(m_path))
        return Failure{u"Cannot write \"%1\": the destination has gone"_s.arg(m_target)};
    // Comes before the renaming, or a power cut could leave the final name on incomplete data.
    if (!Machine::syncFile(m_path))
        return Failure{u"Cannot write \"%1\": the disk did not take all of it"_s.arg(m_target)};
    const bool keep = m_existing == Existing::Keep;
    if (!(keep ? Machine::renameFile(m_path, m_target) : Machine::replaceFile(m_path, m_target))) {
        // m_path stays set here, so the destructor still removes the file.
        return keep && QFile::exists(m_target) ? nameTaken(m_target)
                                               : Failure{u"Cannot give the output its name \"%1\""_s.arg(m_target)};
    }
    m_path.clear();
    return {};
}

} // namespace Engine
