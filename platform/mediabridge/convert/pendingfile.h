#pragma once

#include "framework/result.h"

namespace Engine {

/// A file that appears under its name only once it is complete.
/// Destroying it before commit() removes what was written. Used by one thread.
class PendingFile
{
public:
    static Result<PendingFile> create(const QString &target);

    PendingFile(PendingFile &&other) noexcept;
    PendingFile &operator=(PendingFile &&) = delete;
    ~PendingFile();

    /// Where to write meanwhile: an empty file beside the target.
    const QString &path() const { return m_path; }
    /// The file must have been closed.
    Result<void> commit();

private:
    PendingFile(QString path, QString target) : m_path(std::move(path)), m_target(std::move(target)) {}

    QString m_path;
    QString m_target;
};

} // namespace Engine
