#pragma once

#include "framework/result.h"

namespace Engine {

/// A file that appears under its name only once it is complete.
/// Destroying it before commit() removes what was written. Used by one thread.
class PendingFile
{
public:
    /// What becomes of a file that has the target's name. Keeping it fails the commit.
    enum class Existing { Replace, Keep };

    static Result<PendingFile> create(const QString &target, Existing existing);

    PendingFile(PendingFile &&other) noexcept;
    PendingFile &operator=(PendingFile &&) = delete;
    ~PendingFile();

    /// Where to write meanwhile: an empty file beside the target.
    const QString &path() const { return m_path; }
    /// The file must have been closed.
    Result<void> commit();

private:
    PendingFile(QString path, QString target, Existing existing)
        : m_path(std::move(path)), m_target(std::move(target)), m_existing(existing)
    {}

    QString m_path;
    QString m_target;
    Existing m_existing;
};

} // namespace Engine
