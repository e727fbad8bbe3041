#include "convert/pendingfile.h"

#include "system/machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace Engine {

Result<PendingFile> PendingFile::create(const QString &target)
{
    const QFileInfo info(target);
    if (info.exists() && !info.isFile())
        return Failure{u"Cannot write \"%1\": something that is no file has that name"_s.arg(target)};

    // Not built on the target's name, which may already be as long as a name can be. Not hidden
    // either: what a power cut leaves behind should be easy to find.
    QFile file(info.dir().filePath(u"recaster-%1.part"_s.arg(QRandomGenerator::global()->generate64(), 0, 36)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Failure{u"Cannot write \"%1\": %2"_s.arg(target, file.errorString())};
    return PendingFile(file.fileName(), target);
}

PendingFile::PendingFile(PendingFile &&other) noexcept
    : m_path(std::exchange(other.m_path, {})), m_target(std::move(other.m_target))
{}

PendingFile::~PendingFile()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

Result<void> PendingFile::commit()
{
    if (!Machine::syncFile(m_path))
        return Failure{u"Cannot write \"%1\": the disk did not take all of it"_s.arg(m_target)};
    if (!Machine::replaceFile(m_path, m_target))
        return Failure{u"Cannot give the output its name \"%1\""_s.arg(m_target)};
    m_path.clear();
    return {};
}

} // namespace Engine
