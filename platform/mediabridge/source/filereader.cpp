/*
 * Reads a local file through a descriptor that is opened first and then handed to QFile, and
 * reports a file that shrinks meanwhile as a failure.
 */
#include "source/filereader.h"

#include "mediabridge/disclayout.h"

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace Engine {

Result<std::unique_ptr<FileReader>> FileReader::open(const QString &path)
{
    // To Qt, a leading colon means a compiled-in resource.
    const QString name = path.startsWith(u':') ? u"./"_s + path : path;
    const int file = DiscLayout::openRegularFile(name);
    if (file < 0)
        return Failure{u"There is no file \"%1\""_s.arg(path)};

    auto reader = std::make_unique<FileReader>();
    reader->m_file.setFileName(name);
    // QFile closes the descriptor only once it has opened it, so on failure it is closed here.
    if (!reader->m_file.open(file, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(file);
        return reader->failure();
    }
    reader->m_openedSize = reader->m_file.size();
    return reader;
}

Result<qint64> FileReader::read(std::span<char> buffer)
{
    const qint64 count = m_file.read(buffer.data(), qint64(buffer.size()));
    if (count < 0)
        return failure();
    // A file opened at 1000 bytes and since cut to 600 would otherwise seem to end normally at
    // 600.
    if (count == 0 && m_file.size() < m_openedSize)
        return Failure{u"Cannot read \"%1\": it was cut short while it was being read"_s.arg(m_file.fileName())};
    return count;
}

Failure FileReader::failure() const
{
    return {u"Cannot read \"%1\": %2"_s.arg(m_file.fileName(), m_file.errorString())};
}

} // namespace Engine
