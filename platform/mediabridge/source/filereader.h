#pragma once

#include "source/bytereader.h"

#include <QFile>

#include <memory>

namespace Engine {

/// One regular local file. Its name is never shown to FFmpeg, which would read protocols and
/// patterns into it.
class FileReader final : public ByteReader
{
public:
    static Result<std::unique_ptr<FileReader>> open(const QString &path);

    Result<qint64> read(std::span<char> buffer) override;
    std::optional<qint64> size() const override { return m_file.size(); }
    bool seek(qint64 position) override { return position >= 0 && m_file.seek(position); }

private:
    Failure failure() const;

    QFile m_file;
    qint64 m_openedSize = 0;
};

} // namespace Engine
