// The disc reader: reads a disc's tables through the disc libraries in a process of its own, which a
// damaged table may bring down without harm to the program. See DiscTableReader for its other end.
//
//   recaster-disc-reader dvd ROOT VIEW PART...  PART is a title set's number, or that number and ".bup"
//                                               for its backup; VIEW is an empty folder to read the files
//                                               from. The backup of a set whose IFO cannot be read
//                                               follows it unasked.
//   recaster-disc-reader bluray ROOT PART...    PART is "index", "pNUMBER" or "cNUMBER".
//
// It reads the parts in the order given. Everything goes to the standard output, in the form of DiscTables.

#include "disc/bluraylibrary.h"
#include "disc/disctables.h"
#include "disc/dvdtables.h"
#include "mediabridge/disclayout.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <thread>

#include <unistd.h>

using namespace Engine;
using namespace Qt::StringLiterals;
using DiscTables::Frame;
using DiscTables::Part;

namespace {

using DiscTables::tokenOf;

#ifdef RECASTER_DISC_READER_FAULTS
/// Only in the build that the tests run, never in the one that is installed: RECASTER_DISC_READER_FAULT
/// makes the reading of each part (or of the one that RECASTER_DISC_READER_FAULT_AT names) go wrong in
/// one way, and RECASTER_DISC_READER_LOG names a file that each part is written to as it is announced.
class Fault
{
public:
    Fault() : m_kind(qgetenv("RECASTER_DISC_READER_FAULT")), m_at(qEnvironmentVariable("RECASTER_DISC_READER_FAULT_AT"))
    {}

    bool is(const char *kind, Part part, int number) const
    {
        return m_kind == kind && (m_at.isEmpty() || m_at == tokenOf(part, number));
    }

    void log(Part part, int number) const
    {
        if (QFile file(qEnvironmentVariable("RECASTER_DISC_READER_LOG")); file.open(QIODevice::Append))
            file.write(tokenOf(part, number).toUtf8() + '\n');
    }

    /// Values that the disc cannot hold, of which the program should believe none.
    static void spoil(Part, int, bool &) {}

    void spoil(Part part, int number, DiscTables::DvdTitleSet &set) const
    {
        if (is("cell-time", part, number) && set && !set->isEmpty() && !set->first().cells.isEmpty())
            set->first().cells.first().seconds = 3600;
    }

    void spoil(Part part, int number, DiscTables::BluRayPlaylistAnswer &answer) const
    {
        constexpr int64_t tenMinutes = 600 * 90'000;
        constexpr int64_t farOff = int64_t(1) << 40;
        if (!answer.playlist)
            return;
        for (BluRayClip &clip : answer.playlist->clips) {
            if (is("clip-length", part, number))
                clip.outTime += tenMinutes;
            if (is("clip-size", part, number))
                clip.size = qint64(1) << 62;
            if (is("late-clip", part, number)) {
                clip.inTime += farOff;
                clip.outTime += farOff;
            }
        }
    }

    void spoil(Part part, int number, std::optional<BluRayClipInfo> &info) const
    {
        if (!info)
            return;
        if (is("entry-byte", part, number))
            info->entryPoints.last().byte = std::numeric_limits<qint64>::max() - 8;
        if (is("file-size", part, number))
            info->fileSize = qint64(1) << 62;
    }

private:
    QByteArray m_kind;
    QString m_at;
};
#else
struct Fault
{
    static bool is(const char *, Part, int) { return false; }
    static void log(Part, int) {}
    template<typename T>
    static void spoil(Part, int, T &)
    {}
};
#endif

class Answers
{
public:
    Answers()
    {
        m_output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        m_stream.setDevice(&m_output);
        DiscTables::setUp(m_stream);
        m_stream << DiscTables::magic << DiscTables::version;
    }

    /// Written before the part is read, so that the other end knows what it was reading if it falls.
    void announce(Part part, int number)
    {
        m_fault.log(part, number);
        if (m_fault.is("number", part, number))
            number += 100'000;
        m_stream << quint8(Frame::Announce) << quint8(part) << qint32(number);
        m_output.flush();
        if (m_fault.is("crash", part, number))
            std::raise(SIGSEGV);
        if (m_fault.is("flood", part, number)) {
            m_stream << quint8(Frame::Answer) << quint8(part) << qint32(number) << quint32(0x7FFFFFFF);
            for (const QByteArray lots(1 << 16, 'x');;)
                m_output.write(lots);
        }
        if (m_fault.is("stall", part, number))
            m_stream << quint8(Frame::Answer) << quint8(part);
        while (m_fault.is("hang", part, number) || m_fault.is("stall", part, number))
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }

    template<typename T>
    void answer(Part part, int number, T value)
    {
        m_fault.spoil(part, number, value);
        if (m_fault.is("slow", part, number))
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
        const QByteArray body =
            m_fault.is("nonsense", part, number) ? QByteArray(12, '\xFF') : DiscTables::encode(value);
        if (m_fault.is("number", part, number))
            number += 100'000;
        m_stream << quint8(Frame::Answer) << quint8(part) << qint32(number) << body;
    }

    void end()
    {
        m_stream << quint8(Frame::End);
        if (!m_fault.is("trailing", Part::BluRayIndex, 0))
            return;
        // Later than the end, so that it is not read with it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (const QByteArray more(1 << 16, 'x');;)
            m_output.write(more);
    }

private:
    Fault m_fault;
    QFile m_output;
    QDataStream m_stream;
};

/// The name of a file in the folder in whatever letter case it has there; empty when there is none.
QString fileIn(const QDir &folder, const QString &name)
{
    const QStringList names = folder.entryList({name}, QDir::Files);
    return names.isEmpty() ? QString() : folder.filePath(names.first());
}

/// Reads each set from a view of the disc that holds its one file under the name of the IFO, so that
/// the library reads that file and no other.
void readDvd(Answers &answers, const QString &root, const QString &view, const QStringList &parts)
{
    static const dvd_logger_cb silence{[](void *, dvd_logger_level_t, const char *, va_list) {}};
    const QDir disc(DiscLayout::dvdFolder(root));
    const QDir viewFolder(view + u"/VIDEO_TS"_s);
    QDir().mkpath(viewFolder.path());
    for (const QString &name : {u"VIDEO_TS.IFO"_s, u"VIDEO_TS.BUP"_s}) {
        if (const QString file = fileIn(disc, name); !file.isEmpty())
            QFile::link(file, viewFolder.filePath(name));
    }

    const auto read = [&](int titleSet, bool backup) -> DiscTables::DvdTitleSet {
        const QString name = QString::asprintf("VTS_%02d_0.", titleSet);
        const QString file = fileIn(disc, name + (backup ? u"BUP"_s : u"IFO"_s));
        const QString link = viewFolder.filePath(name + u"IFO"_s);
        QFile::remove(link);
        if (file.isEmpty() || !QFile::link(file, link))
            return std::nullopt;
        const std::unique_ptr<dvd_reader_t, decltype(&DVDClose)> reader(
            DVDOpen2(nullptr, &silence, QFile::encodeName(view)), DVDClose);
        if (!reader)
            return std::nullopt;
        return DvdTables::readTitleSet(reader.get(), DvdTables::readTitleTable(reader.get()), titleSet);
    };

    for (const QString &part : parts) {
        const bool backupOnly = part.endsWith(u".bup"_s);
        const int titleSet = part.section(u'.', 0, 0).toInt();
        DiscTables::DvdTitleSet titles;
        if (!backupOnly) {
            answers.announce(Part::DvdTitleSet, titleSet);
            titles = read(titleSet, false);
            answers.answer(Part::DvdTitleSet, titleSet, titles);
        }
        if (!titles) {
            answers.announce(Part::DvdTitleSetBackup, titleSet);
            answers.answer(Part::DvdTitleSetBackup, titleSet, read(titleSet, true));
        }
    }
}

void readBluRay(Answers &answers, const QString &root, const QStringList &parts)
{
    const bool readsPlaylists = std::ranges::any_of(parts, [](const QString &part) { return part.startsWith(u'p'); });
    BluRayLibrary::DiscPtr disc{nullptr, bd_close};
    if (parts.contains(u"index"_s)) {
        answers.announce(Part::BluRayIndex, 0);
        disc = BluRayLibrary::open(root);
        answers.answer(Part::BluRayIndex, 0, bool(disc));
    } else if (readsPlaylists) {
        disc = BluRayLibrary::open(root);
    }
    for (const QString &part : parts) {
        const int number = part.mid(1).toInt();
        if (part.startsWith(u'p') && disc) {
            answers.announce(Part::BluRayPlaylist, number);
            DiscTables::BluRayPlaylistAnswer playlist{BluRayLibrary::isListed(root, number), std::nullopt};
            if (playlist.listed)
                playlist.playlist = BluRayLibrary::readPlaylist(disc.get(), root, number);
            answers.answer(Part::BluRayPlaylist, number, playlist);
        } else if (part.startsWith(u'c')) {
            answers.announce(Part::BluRayClip, number);
            answers.answer(Part::BluRayClip, number, BluRayLibrary::readClipInfo(root, number));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    Answers answers;
    if (arguments.size() >= 3 && arguments[0] == "dvd"_L1)
        readDvd(answers, arguments[1], arguments[2], arguments.mid(3));
    else if (arguments.size() >= 2 && arguments[0] == "bluray"_L1)
        readBluRay(answers, arguments[1], arguments.mid(2));
    else
        return EXIT_FAILURE;
    answers.end();
    return EXIT_SUCCESS;
}
