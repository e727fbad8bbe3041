// The disc reader: reads a disc's tables through the disc libraries in a process of its own, which a
// damaged table may bring down without harm to the program. See DiscTableReader for its other end.
//
//   recaster-disc-reader dvd ROOT VIEW SET...  SET is a title set's number, or that number and ".bup" for its
//                                              backup alone; VIEW is an empty folder to read the files from.
//   recaster-disc-reader bluray ROOT [SKIP...] SKIP is "index", "pNUMBER" or "cNUMBER": not to be read.
//
// Everything goes to the standard output, in the form of DiscTables.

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

/// For the tests: RECASTER_DISC_READER_FAULT makes each reading crash, hang or answer nonsense.
enum class Fault { None, Crash, Hang, Nonsense };

Fault faultAsked()
{
    const QByteArray fault = qgetenv("RECASTER_DISC_READER_FAULT");
    return fault == "crash"      ? Fault::Crash
           : fault == "hang"     ? Fault::Hang
           : fault == "nonsense" ? Fault::Nonsense
                                 : Fault::None;
}

class Answers
{
public:
    Answers() : m_fault(faultAsked())
    {
        m_output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        m_stream.setDevice(&m_output);
        DiscTables::setUp(m_stream);
        m_stream << DiscTables::magic << DiscTables::version;
    }

    /// Written before the part is read, so that the other end knows what it was reading if it falls.
    void announce(Part part, int number)
    {
        m_stream << quint8(Frame::Announce) << quint8(part) << qint32(number);
        m_output.flush();
        if (m_fault == Fault::Crash)
            std::raise(SIGSEGV);
        while (m_fault == Fault::Hang)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }

    template<typename T>
    void answer(Part part, int number, const T &value)
    {
        const QByteArray body = m_fault == Fault::Nonsense ? QByteArray(12, '\xFF') : DiscTables::encode(value);
        m_stream << quint8(Frame::Answer) << quint8(part) << qint32(number) << body;
    }

    void end() { m_stream << quint8(Frame::End); }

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
void readDvd(Answers &answers, const QString &root, const QString &view, const QStringList &sets)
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

    for (const QString &set : sets) {
        const bool backupOnly = set.endsWith(u".bup"_s);
        const int titleSet = set.section(u'.', 0, 0).toInt();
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

void readBluRay(Answers &answers, const QString &root, const QStringList &skipped)
{
    const auto numbersIn = [&root, &skipped](const QString &folder, const QString &pattern, QChar prefix) {
        QList<int> numbers;
        for (const QString &name : QDir(root + folder).entryList({pattern}, QDir::Files, QDir::Name)) {
            if (!skipped.contains(prefix + QString::number(DiscLayout::fileNumber(name))))
                numbers.append(DiscLayout::fileNumber(name));
        }
        return numbers;
    };

    if (!skipped.contains(u"index"_s)) {
        answers.announce(Part::BluRayIndex, 0);
        const BluRayLibrary::DiscPtr disc = BluRayLibrary::open(root);
        answers.answer(Part::BluRayIndex, 0, bool(disc));
        for (const int number : disc ? numbersIn(u"/BDMV/PLAYLIST"_s, u"?????.mpls"_s, u'p') : QList<int>()) {
            answers.announce(Part::BluRayPlaylist, number);
            DiscTables::BluRayPlaylistAnswer playlist{BluRayLibrary::isListed(root, number), std::nullopt};
            if (playlist.listed)
                playlist.playlist = BluRayLibrary::readPlaylist(disc.get(), root, number);
            answers.answer(Part::BluRayPlaylist, number, playlist);
        }
    }
    for (const int number : numbersIn(u"/BDMV/CLIPINF"_s, u"?????.clpi"_s, u'c')) {
        answers.announce(Part::BluRayClip, number);
        answers.answer(Part::BluRayClip, number, BluRayLibrary::readClipInfo(root, number));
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
