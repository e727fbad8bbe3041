#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

/// What can stand where a file should, and keep whoever opens it waiting or reading for ever.
namespace NotFiles {

enum class Kind { Pipe, Socket, Device, LinkLoop, FolderLoop, SparseTable };

inline const char *nameOf(Kind kind)
{
    static constexpr const char *names[] = {
        "a pipe", "a socket", "a device", "a loop of links", "links to its folder", "a 2 GB sparse table"};
    return names[int(kind)];
}

/// Puts one in place of the file at the path. A device is only linked to, since making one needs rights.
inline bool replace(const QString &path, Kind kind)
{
    constexpr qint64 twoGigabytes = qint64(2) << 30;
    const QByteArray name = QFile::encodeName(path);
    QFile::remove(path);
    switch (kind) {
    case Kind::Pipe:
        return ::mkfifo(name.constData(), S_IRUSR | S_IWUSR) == 0;
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::copy(name.begin(), name.end(), address.sun_path);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(socket);
        return bound;
    }
    case Kind::Device:
        return QFile::link("/dev/zero", path);
    case Kind::LinkLoop:
        return QFile::link(path, path);
    case Kind::FolderLoop:
        // Two, so that a walk that follows them would go two ways at each step.
        return QFile::link(QFileInfo(path).path(), path) && QFile::link(QFileInfo(path).path(), path + u'2');
    case Kind::SparseTable: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(twoGigabytes);
    }
    }
    return false;
}

/// Holds each pipe open as a writer that never writes, so that whoever opens one gets in at once and then
/// waits for ever on its first read. After a while, it lets go of them: such a reader then comes free, and
/// the test fails instead of hanging the whole run.
class PipeWatchdog
{
public:
    explicit PipeWatchdog(const QStringList &pipes, std::chrono::seconds patience = std::chrono::seconds(30))
    {
        for (const QString &pipe : pipes)
            m_writers.push_back(::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK));
        m_thread = std::thread([this, patience] {
            std::unique_lock lock(m_mutex);
            if (m_done.wait_for(lock, patience, [this] { return m_stopping; }))
                return;
            m_bit = true;
            letGo();
        });
    }

    ~PipeWatchdog() { stop(); }

    PipeWatchdog(const PipeWatchdog &) = delete;
    PipeWatchdog &operator=(const PipeWatchdog &) = delete;

    /// Whether something was kept waiting on a pipe until the watchdog let go.
    bool stop()
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_stopping = true;
        }
        m_done.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        letGo();
        return m_bit;
    }

private:
    void letGo()
    {
        for (int &writer : m_writers) {
            if (writer >= 0)
                ::close(std::exchange(writer, -1));
        }
    }

    std::vector<int> m_writers;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_stopping = false;
    bool m_bit = false;
    std::thread m_thread;
};

} // namespace NotFiles
