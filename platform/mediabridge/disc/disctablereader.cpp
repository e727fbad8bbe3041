#include "disc/disctablereader.h"

#include "disc/disctables.h"
#include "mediabridge/disclayout.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace Engine::DiscTableReader {
namespace {

Q_LOGGING_CATEGORY(discLog, "recaster.disc")

using DiscTables::Frame;
using DiscTables::Part;
using Outcome = DvdTitleSetTables::Outcome;

/// A reader that takes longer than this over a disc's tables is taken to hang.
constexpr int readerLimitMs = 4000;
/// And all readers together for one disc, should each of several parts bring one down.
constexpr int discLimitMs = 8000;

QString readerProgram()
{
    return QCoreApplication::applicationDirPath() + u"/../"_s + QStringLiteral(RECASTER_DISC_READER);
}

/// Changes whenever one of the files does.
QString fingerprintOf(const QString &folder, const QStringList &patterns)
{
    QString print;
    for (const QFileInfo &file : QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Name)) {
        print += u"%1 %2 %3\n"_s.arg(file.fileName()).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    }
    return print;
}

struct Received
{
    Frame kind;
    Part part;
    int number;
    QByteArray body;
};

/// One run of the reader, and how it went.
struct Run
{
    QList<Received> frames; ///< Those that arrived whole.
    bool ended = false;     ///< It said that it was done, and exited as it should.
    QString fate;           ///< What became of it, when it did not end so.
};

Run runReader(const QStringList &arguments, int limitMs)
{
    QProcess reader;
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.start(readerProgram(), arguments, QIODevice::ReadOnly);
    Run run;
    if (!reader.waitForStarted(limitMs)) {
        run.fate = u"could not be started (%1)"_s.arg(reader.errorString());
        return run;
    }
    if (!reader.waitForFinished(limitMs)) {
        reader.kill();
        reader.waitForFinished(-1);
        run.fate = u"took longer than %1 s and was stopped"_s.arg(limitMs / 1000.0, 0, 'f', 1);
    } else if (reader.exitStatus() == QProcess::CrashExit) {
        run.fate = u"crashed (signal %1)"_s.arg(reader.exitCode());
    } else if (reader.exitCode() != 0) {
        run.fate = u"ended with exit status %1"_s.arg(reader.exitCode());
    }

    QDataStream stream(reader.readAllStandardOutput());
    DiscTables::setUp(stream);
    quint32 magic = 0;
    quint16 version = 0;
    stream >> magic >> version;
    if (magic != DiscTables::magic || version != DiscTables::version) {
        run.fate = run.fate.isEmpty() ? u"answered in a form that the program does not know"_s : run.fate;
        return run;
    }
    while (!stream.atEnd()) {
        stream.startTransaction();
        quint8 kind = 0;
        quint8 part = 0;
        qint32 number = 0;
        QByteArray body;
        stream >> kind;
        if (kind == quint8(Frame::End)) {
            run.ended = stream.commitTransaction() && stream.atEnd() && run.fate.isEmpty();
            break;
        }
        stream >> part >> number;
        if (kind == quint8(Frame::Answer))
            stream >> body;
        if (!stream.commitTransaction() || part < quint8(Part::DvdTitleSet) || part > quint8(Part::BluRayClip)
            || (kind != quint8(Frame::Announce) && kind != quint8(Frame::Answer)))
            break;
        run.frames.append({Frame(kind), Part(part), number, body});
    }
    if (!run.ended && run.fate.isEmpty())
        run.fate = u"stopped in the middle of its answer"_s;
    return run;
}

/// Feeds the reader the parts that are still to be read, anew after each fall, until all are answered.
/// `accept` takes an answer and says whether it made sense; `refuse` is told of a part that brought the
/// reader down, and gives what the next reader is to be asked instead of it.
template<typename Accept, typename Refuse>
void readAll(QStringList pending, const std::function<QStringList(const QStringList &)> &arguments,
             const std::function<QString(Part, int)> &tokenOf, const std::function<QString(Part, int)> &fileOf,
             Accept accept, Refuse refuse)
{
    const QDeadlineTimer deadline(discLimitMs);
    while (!pending.isEmpty()) {
        if (deadline.hasExpired()) {
            qCWarning(discLog, "The disc's reader has taken too long over the disc, and reads no more of it");
            for (const QString &token : std::as_const(pending))
                refuse(token, QString());
            return;
        }
        const Run run = runReader(arguments(pending), int(std::min<qint64>(readerLimitMs, deadline.remainingTime())));
        std::optional<std::pair<Part, int>> announced;
        QString fate = run.fate;
        for (const Received &frame : run.frames) {
            if (frame.kind == Frame::Announce) {
                announced = {frame.part, frame.number};
                continue;
            }
            if (!announced || *announced != std::pair{frame.part, frame.number}
                || !accept(frame.part, frame.number, frame.body)) {
                fate = u"answered nonsense"_s;
                break;
            }
            announced.reset();
            pending.removeAll(tokenOf(frame.part, frame.number));
        }
        if (fate.isEmpty())
            break;
        if (!announced) {
            qCWarning(discLog, "The disc's reader %s outside the reading of any one file", qPrintable(fate));
            for (const QString &token : std::as_const(pending))
                refuse(token, QString());
            return;
        }
        const auto [part, number] = *announced;
        qCWarning(discLog, "The disc's reader %s while it read \"%s\"", qPrintable(fate),
                  qPrintable(QDir::toNativeSeparators(fileOf(part, number))));
        const QString token = tokenOf(part, number);
        pending.removeAll(token);
        pending = refuse(token, fate) + pending;
    }
}

// DVD

struct DvdDiscTables
{
    QString fingerprint;
    QMap<int, DvdTitleSetTables> titleSets;
};

QString dvdFileName(int titleSet, bool backup)
{
    return QString::asprintf("VTS_%02d_0.", titleSet) + (backup ? u"BUP"_s : u"IFO"_s);
}

QMap<int, DvdTitleSetTables> readDvd(const QString &root, const QString &folder)
{
    QList<int> numbers;
    for (const QString &name : QDir(folder).entryList({u"VTS_??_0.IFO"_s, u"VTS_??_0.BUP"_s}, QDir::Files)) {
        const int number = name.mid(4, 2).toInt();
        if (number > 0 && !numbers.contains(number))
            numbers.append(number);
    }
    std::ranges::sort(numbers);
    QMap<int, DvdTitleSetTables> sets;
    QStringList pending;
    for (const int number : numbers)
        pending.append(QString::number(number));

    const auto fileOf = [&folder](Part part, int number) {
        const QString name = dvdFileName(number, part == Part::DvdTitleSetBackup);
        const QStringList found = QDir(folder).entryList({name}, QDir::Files);
        return QDir(folder).filePath(found.value(0, name));
    };
    const auto tokenOf = [](Part part, int number) {
        return QString::number(number) + (part == Part::DvdTitleSetBackup ? u".bup"_s : QString());
    };
    std::optional<QTemporaryDir> view; // Made anew for each reader, which fills it.
    const auto arguments = [&](const QStringList &sets) {
        view.reset();
        view.emplace();
        return QStringList{u"dvd"_s, root, view->path()} + sets;
    };
    QSet<int> damagedFiles;
    const auto accept = [&](Part part, int number, const QByteArray &body) {
        const auto titles = DiscTables::decode<DiscTables::DvdTitleSet>(body);
        if (!titles || !DiscTables::isPlausible(*titles, number))
            return false;
        const bool backup = part == Part::DvdTitleSetBackup;
        if (*titles) {
            sets[number] = {backup ? Outcome::ReadFromBackup : Outcome::Read, **titles};
            if (backup) {
                qCWarning(discLog, "Title set %d is read from its backup \"%s\"", number,
                          qPrintable(QDir::toNativeSeparators(fileOf(part, number))));
            }
        } else if (!backup) {
            sets[number] = {Outcome::Unreadable, {}};
        } else {
            sets[number] = {damagedFiles.contains(number) ? Outcome::Damaged : Outcome::Unreadable, {}};
            if (damagedFiles.contains(number))
                qCWarning(discLog, "Title set %d is left out: its backup cannot be read either", number);
        }
        return true;
    };
    const auto refuse = [&](const QString &token, const QString &fate) -> QStringList {
        const int number = token.section(u'.', 0, 0).toInt();
        const bool backup = token.endsWith(u".bup"_s);
        if (!fate.isEmpty() && !backup) {
            damagedFiles.insert(number);
            return {token + u".bup"_s};
        }
        sets[number] = {Outcome::Damaged, {}};
        qCWarning(discLog, "Title set %d is left out", number);
        return {};
    };
    readAll(pending, arguments, tokenOf, fileOf, accept, refuse);
    return sets;
}

// Blu-ray

struct BluRayDiscTables
{
    QString fingerprint;
    std::shared_ptr<const BluRayTables> tables;
};

QString bluRayFingerprint(const QString &root)
{
    return fingerprintOf(root + u"/BDMV"_s, {u"*.bdmv"_s}) + fingerprintOf(root + u"/BDMV/PLAYLIST"_s, {u"*.mpls"_s})
           + fingerprintOf(root + u"/BDMV/CLIPINF"_s, {u"*.clpi"_s});
}

std::shared_ptr<const BluRayTables> readBluRay(const QString &root)
{
    auto tables = std::make_shared<BluRayTables>();
    const auto tokenOf = [](Part part, int number) {
        return part == Part::BluRayIndex ? u"index"_s
                                         : (part == Part::BluRayPlaylist ? u"p"_s : u"c"_s) + QString::number(number);
    };
    const auto fileOf = [&root](Part part, int number) {
        if (part == Part::BluRayIndex)
            return root + u"/BDMV/index.bdmv"_s;
        return root
               + (part == Part::BluRayPlaylist ? QString::asprintf("/BDMV/PLAYLIST/%05d.mpls", number)
                                               : QString::asprintf("/BDMV/CLIPINF/%05d.clpi", number));
    };
    QStringList skipped;
    const auto arguments = [&](const QStringList &) { return QStringList{u"bluray"_s, root} + skipped; };
    const auto accept = [&](Part part, int number, const QByteArray &body) {
        if (part == Part::BluRayIndex) {
            const auto opened = DiscTables::decode<bool>(body);
            tables->opened = opened.value_or(false);
            return opened.has_value();
        }
        if (part == Part::BluRayPlaylist) {
            const auto answer = DiscTables::decode<DiscTables::BluRayPlaylistAnswer>(body);
            if (!answer || !DiscTables::isPlausible(*answer))
                return false;
            if (answer->listed)
                tables->playlists.insert(number, answer->playlist);
            return true;
        }
        const auto info = DiscTables::decode<std::optional<BluRayClipInfo>>(body);
        if (!info || !DiscTables::isPlausible(*info))
            return false;
        if (*info)
            tables->clips.insert(number, **info);
        return true;
    };
    const auto refuse = [&](const QString &token, const QString &fate) -> QStringList {
        skipped.append(token);
        if (fate.isEmpty())
            return {};
        const int number = token.mid(1).toInt();
        if (token == u"index"_s)
            qCWarning(discLog, "The Blu-ray is not opened");
        else if (token.startsWith(u'p'))
            qCWarning(discLog, "Playlist %d of the Blu-ray is left out", number);
        else
            qCWarning(discLog, "The clip information of the Blu-ray's stream file %d is left out", number);
        return {};
    };
    // What the reader is to read is only known to it; it is asked for everything that was not refused.
    readAll({u"all"_s}, arguments, tokenOf, fileOf, accept, refuse);
    return tables;
}

struct Cache
{
    QMutex mutex;
    QMap<QString, DvdDiscTables> dvds;
    QMap<QString, BluRayDiscTables> bluRays;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

} // namespace

DvdTitleSetTables dvdTitleSet(const QString &root, int titleSet)
{
    const QString folder = DiscLayout::dvdFolder(root);
    if (folder.isEmpty() || titleSet <= 0)
        return {};
    const QString fingerprint = fingerprintOf(folder, {u"*.IFO"_s, u"*.BUP"_s});
    const QMutexLocker lock(&cache().mutex);
    DvdDiscTables &disc = cache().dvds[QDir::cleanPath(QFileInfo(root).absoluteFilePath())];
    if (disc.fingerprint != fingerprint || fingerprint.isEmpty())
        disc = {fingerprint, readDvd(root, folder)};
    return disc.titleSets.value(titleSet);
}

std::shared_ptr<const BluRayTables> bluRay(const QString &root)
{
    if (!QFileInfo(root + u"/BDMV"_s).isDir())
        return std::make_shared<BluRayTables>();
    const QString fingerprint = bluRayFingerprint(root);
    const QMutexLocker lock(&cache().mutex);
    BluRayDiscTables &disc = cache().bluRays[QDir::cleanPath(QFileInfo(root).absoluteFilePath())];
    if (!disc.tables || disc.fingerprint != fingerprint)
        disc = {fingerprint, readBluRay(root)};
    return disc.tables;
}

} // namespace Engine::DiscTableReader
