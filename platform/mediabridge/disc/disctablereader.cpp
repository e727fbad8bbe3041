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
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace Engine::DiscTableReader {
namespace {

Q_LOGGING_CATEGORY(discLog, "recaster.disc")

using DiscTables::Frame;
using DiscTables::Part;
using DiscTables::tokenOf;
using Outcome = DvdTitleSetTables::Outcome;

/// A reader that gives no answer for this long is taken to hang over the part that it reads. One that goes
/// on answering is alive, however long the whole disc takes, as on a starved machine or a slow drive.
constexpr int silenceLimitMs = 4000;
/// All the time that the readers of one request may lose to parts that hang; the rest then waits.
constexpr int lostTimeLimitMs = 8000;
/// A killed reader is given this long to end. One that is stuck in the system, as over a drive that no
/// longer answers, is left to end on its own.
constexpr int killedReaderWaitMs = 1000;
/// How often a reading looks whether it was cancelled.
constexpr int cancelPollMs = 50;
/// An answer is no larger than this many times the table that it was read from, and this much besides,
/// and never larger than the last.
constexpr qint64 answerBytesPerTableByte = 16;
constexpr qint64 answerBytesBesides = 64 * 1024;
constexpr qint64 largestAnswer = 8 * 1024 * 1024;
/// Of the frames' heads: the header, an announcement, an answer before its body.
constexpr qsizetype headerSize = 6;
constexpr qsizetype announcementSize = 6;
constexpr qsizetype answerHeadSize = 10;
constexpr quint32 noBytes = 0xFFFFFFFF;
/// The fate of a reader that could read nothing of what it was asked, which is then refused without a word.
const auto endedUnanswered = QStringLiteral("ended without answering");

QString readerProgram()
{
    return QCoreApplication::applicationDirPath() + u"/../"_s + QStringLiteral(RECASTER_DISC_READER);
}

/// Changes whenever one of the files does. Only the tables count: the files that hold the pictures and the
/// sound are looked at again whenever they are read, and a disc is asked for its tables many times.
QString fingerprintOf(const QString &folder, const QStringList &patterns)
{
    QString print;
    for (const QFileInfo &file : QDir(folder).entryInfoList(patterns, QDir::Files, QDir::Name)) {
        print += u"%1 %2 %3\n"_s.arg(file.fileName()).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
    }
    return print;
}

qint64 answerLimit(const QString &table)
{
    const qint64 size = QFileInfo(table).size();
    return std::min(largestAnswer, answerBytesBesides + answerBytesPerTableByte * std::min(size, largestAnswer));
}

std::pair<Part, int> partOf(const QString &token)
{
    if (token == tokenOf(Part::BluRayIndex, 0))
        return {Part::BluRayIndex, 0};
    if (token.startsWith(u'p') || token.startsWith(u'c'))
        return {token.startsWith(u'p') ? Part::BluRayPlaylist : Part::BluRayClip, token.mid(1).toInt()};
    return {token.endsWith(u".bup"_s) ? Part::DvdTitleSetBackup : Part::DvdTitleSet, token.section(u'.', 0, 0).toInt()};
}

/// What one request makes of the readers' frames.
struct Reading
{
    QStringList pending; ///< What is still to be read, in order.
    /// The parts that were refused for want of time, or left on a cancel.
    QStringList cutShort;
    std::function<QString(Part, int)> fileOf;
    /// Takes an answer, and says whether it made sense. It may change what is pending.
    std::function<bool(Part, int, const QByteArray &)> accept;
    /// Told of a part that the reader fell over (without a fate, one that it never answered), and gives
    /// what the next reader is to be asked for in front of the rest.
    std::function<QStringList(const QString &token, const QString &fate, bool forTime)> refuse;

    /// Refuses a part that the reader fell over or answered with nonsense, and says so.
    void refuseRead(Part part, int number, const QString &fate, bool forTime)
    {
        qCWarning(discLog, "The disc's reader %s while it read \"%s\"", qPrintable(fate),
                  qPrintable(QDir::toNativeSeparators(fileOf(part, number))));
        const QString token = tokenOf(part, number);
        pending.removeAll(token);
        if (forTime)
            cutShort.append(token);
        pending = refuse(token, fate, forTime) + pending;
    }
};

struct Fall
{
    QString fate;
    std::optional<std::pair<Part, int>> during; ///< The part that it was reading.
    bool forTime = false;
    bool cancelled = false;
};

void stop(std::unique_ptr<QProcess> reader)
{
    reader->kill();
    // Its QProcess would wait for it once more as it is destroyed.
    if (!reader->waitForFinished(killedReaderWaitMs))
        (void)reader.release();
}

/// Runs one reader over what is pending and hands each answer on as it comes; nothing when it ended as it should.
std::optional<Fall> runReader(const QStringList &arguments, Reading &reading, Cancel cancel)
{
    auto reader = std::make_unique<QProcess>();
    reader->setStandardErrorFile(QProcess::nullDevice());
    reader->setStandardInputFile(QProcess::nullDevice());
    reader->start(readerProgram(), arguments, QIODevice::ReadOnly);
    if (!reader->waitForStarted(silenceLimitMs)) {
        const QString error = reader->errorString();
        stop(std::move(reader));
        return Fall{u"could not be started (%1)"_s.arg(error), std::nullopt, false, false};
    }

    QByteArray bytes; // Of the frame that is coming.
    bool headerRead = false;
    bool ended = false;
    int answers = 0;
    std::optional<std::pair<Part, int>> announced;
    qint64 limit = 0; // Of the answer to the part announced.
    QDeadlineTimer silence(silenceLimitMs);
    const auto fall = [&](const QString &fate, bool forTime = false, bool cancelled = false) {
        stop(std::move(reader));
        return Fall{fate, announced, forTime, cancelled};
    };

    for (;;) {
        if (cancel && *cancel)
            return fall(u"was stopped on a cancel"_s, false, true);
        const bool running = reader->state() != QProcess::NotRunning;
        if (running && reader->bytesAvailable() == 0)
            reader->waitForReadyRead(cancelPollMs);
        // Never more than the frame that is coming can hold.
        const qint64 wanted = answerHeadSize + limit + 1 - bytes.size();
        bytes += reader->read(std::max<qint64>(wanted, 0));

        for (bool progressed = true; progressed && !ended;) {
            progressed = false;
            if (!headerRead) {
                if (bytes.size() < headerSize)
                    break;
                if (qFromBigEndian<quint32>(bytes.constData()) != DiscTables::magic
                    || qFromBigEndian<quint16>(bytes.constData() + 4) != DiscTables::version)
                    return fall(u"answered in a form that the program does not know"_s);
                bytes.remove(0, headerSize);
                headerRead = progressed = true;
            } else if (!bytes.isEmpty() && quint8(bytes[0]) == quint8(Frame::End)) {
                if (announced || bytes.size() > 1)
                    return fall(u"answered nonsense"_s);
                bytes.clear();
                ended = progressed = true;
            } else if (!bytes.isEmpty() && quint8(bytes[0]) == quint8(Frame::Announce)) {
                if (bytes.size() < announcementSize)
                    break;
                const std::pair part{Part(quint8(bytes[1])), qFromBigEndian<qint32>(bytes.constData() + 2)};
                if (announced || !reading.pending.contains(tokenOf(part.first, part.second))) {
                    // It reads the parts in the order asked: this is where it was.
                    if (!announced && !reading.pending.isEmpty())
                        announced = partOf(reading.pending.first());
                    return fall(u"answered nonsense"_s);
                }
                announced = part;
                limit = answerLimit(reading.fileOf(part.first, part.second));
                bytes.remove(0, announcementSize);
                progressed = true;
            } else if (!bytes.isEmpty() && quint8(bytes[0]) == quint8(Frame::Answer)) {
                if (bytes.size() < answerHeadSize)
                    break;
                const std::pair part{Part(quint8(bytes[1])), qFromBigEndian<qint32>(bytes.constData() + 2)};
                const quint32 length = qFromBigEndian<quint32>(bytes.constData() + 6);
                if (!announced || part != *announced)
                    return fall(u"answered nonsense"_s);
                const qint64 size = length == noBytes ? 0 : qint64(length);
                if (size > limit)
                    return fall(u"answered more than its tables can hold"_s);
                if (bytes.size() < answerHeadSize + size)
                    break;
                const QByteArray body = bytes.sliced(answerHeadSize, size);
                bytes.remove(0, answerHeadSize + size);
                announced.reset();
                limit = 0;
                reading.pending.removeAll(tokenOf(part.first, part.second));
                // Its frames still make sense: it goes on with the rest.
                if (!reading.accept(part.first, part.second, body))
                    reading.refuseRead(part.first, part.second, u"answered nonsense"_s, false);
                ++answers;
                progressed = true;
            } else if (!bytes.isEmpty()) {
                return fall(u"answered nonsense"_s);
            }
            if (progressed)
                silence.setRemainingTime(silenceLimitMs);
        }
        // Nothing may follow the end.
        if (ended && !bytes.isEmpty())
            return fall(u"answered nonsense"_s);

        if (!running && reader->bytesAvailable() == 0) {
            if (reader->exitStatus() == QProcess::CrashExit)
                return Fall{u"crashed (signal %1)"_s.arg(reader->exitCode()), announced, false, false};
            if (reader->exitCode() != 0)
                return Fall{u"ended with exit status %1"_s.arg(reader->exitCode()), announced, false, false};
            if (!ended)
                return Fall{u"stopped in the middle of its answer"_s, announced, false, false};
            if (answers == 0 && !reading.pending.isEmpty())
                return Fall{endedUnanswered, std::nullopt, false, false};
            return std::nullopt;
        }
        if (silence.hasExpired())
            return fall(u"gave no answer for %1 s and was stopped"_s.arg(silenceLimitMs / 1000.0, 0, 'f', 1), true);
    }
}

/// Feeds readers what is still to be read, a new one after each fall, until all is answered.
void readAll(Reading &reading, const std::function<QStringList(const QStringList &)> &arguments, Cancel cancel)
{
    int lostMs = 0;
    while (!reading.pending.isEmpty()) {
        if (lostMs >= lostTimeLimitMs) {
            qCWarning(discLog, "The disc's readers have lost too much time over the disc, and read the rest later");
            reading.cutShort += std::exchange(reading.pending, {});
            return;
        }
        const std::optional<Fall> fall = runReader(arguments(reading.pending), reading, cancel);
        if (!fall)
            continue; // What it did not read, because another part was refused, the next reader does.
        if (fall && fall->cancelled) {
            reading.cutShort += std::exchange(reading.pending, {});
            return;
        }
        if (!fall->during) {
            if (fall->fate != endedUnanswered)
                qCWarning(discLog, "The disc's reader %s outside the reading of any one file", qPrintable(fall->fate));
            if (fall->forTime) {
                reading.cutShort += std::exchange(reading.pending, {});
                return;
            }
            // What a reader that ended as it should did not answer, it could not read.
            const QStringList unanswered = std::exchange(reading.pending, {});
            for (const QString &token : unanswered)
                reading.refuse(token, QString(), false);
            return;
        }
        if (fall->forTime)
            lostMs += silenceLimitMs;
        reading.refuseRead(fall->during->first, fall->during->second, fall->fate, fall->forTime);
    }
}

/// A disc as far as it was read. Its lock is held by the one thread that reads it or looks at it.
template<typename Tables>
struct DiscEntry
{
    QMutex mutex;
    QString fingerprint;
    Tables tables;
    QStringList unread; ///< For want of time, or on a cancel.
    std::atomic<bool> readsUnread = false;
};

// DVD

struct DvdState
{
    QMap<int, DvdTitleSetTables> sets;
    QSet<int> damagedFiles; ///< Sets whose IFO file brought a reader down.
};

QString dvdFileName(int titleSet, bool backup)
{
    return QString::asprintf("VTS_%02d_0.", titleSet) + (backup ? u"BUP"_s : u"IFO"_s);
}

qint64 vobSectors(const QString &root, int titleSet)
{
    qint64 sectors = 0;
    for (const QString &vob : DiscLayout::dvdTitleVobs(root, titleSet))
        sectors += QFileInfo(vob).size() / DvdDisc::sectorSize;
    return sectors;
}

QStringList dvdParts(const QString &folder)
{
    QList<int> numbers;
    for (const QString &name : QDir(folder).entryList({u"VTS_??_0.IFO"_s, u"VTS_??_0.BUP"_s}, QDir::Files)) {
        const int number = name.mid(4, 2).toInt();
        if (number > 0 && !numbers.contains(number))
            numbers.append(number);
    }
    std::ranges::sort(numbers);
    QStringList parts;
    for (const int number : numbers)
        parts.append(QString::number(number));
    return parts;
}

void readDvd(const QString &root, const QString &folder, DvdState &state, QStringList &pending, QStringList &cutShort,
             Cancel cancel)
{
    Reading reading;
    reading.pending = std::exchange(pending, {});
    reading.fileOf = [&folder](Part part, int number) {
        const QString name = dvdFileName(number, part == Part::DvdTitleSetBackup);
        const QStringList found = QDir(folder).entryList({name}, QDir::Files);
        return QDir(folder).filePath(found.value(0, name));
    };
    reading.accept = [&](Part part, int number, const QByteArray &body) {
        const auto titles = DiscTables::decode<DiscTables::DvdTitleSet>(body);
        if (!titles || !DiscTables::isPlausible(*titles, number, vobSectors(root, number)))
            return false;
        const bool backup = part == Part::DvdTitleSetBackup;
        if (*titles) {
            state.sets[number] = {backup ? Outcome::ReadFromBackup : Outcome::Read, **titles};
            if (backup) {
                qCWarning(discLog, "Title set %d is read from its backup \"%s\"", number,
                          qPrintable(QDir::toNativeSeparators(reading.fileOf(part, number))));
            }
        } else if (!backup) {
            state.sets[number] = {Outcome::Unreadable, {}};
            reading.pending.prepend(tokenOf(Part::DvdTitleSetBackup, number)); // Which the reader reads unasked.
        } else {
            const bool damaged = state.damagedFiles.contains(number);
            state.sets[number] = {damaged ? Outcome::Damaged : Outcome::Unreadable, {}};
            if (damaged)
                qCWarning(discLog, "Title set %d is left out: its backup cannot be read either", number);
        }
        return true;
    };
    reading.refuse = [&](const QString &token, const QString &fate, bool) -> QStringList {
        const int number = token.section(u'.', 0, 0).toInt();
        const bool backup = token.endsWith(u".bup"_s);
        if (!fate.isEmpty() && !backup) {
            state.damagedFiles.insert(number);
            return {tokenOf(Part::DvdTitleSetBackup, number)};
        }
        if (!state.sets.contains(number) || state.sets[number].titles.isEmpty()) {
            state.sets[number] = {Outcome::Damaged, {}};
            qCWarning(discLog, "Title set %d is left out", number);
        }
        return {};
    };
    std::optional<QTemporaryDir> view; // Made anew for each reader, which fills it.
    const auto arguments = [&](const QStringList &parts) {
        view.reset();
        view.emplace();
        return QStringList{u"dvd"_s, root, view->path()} + parts;
    };
    readAll(reading, arguments, cancel);
    cutShort += reading.cutShort;
}

// Blu-ray

QString bluRayFingerprint(const QString &root)
{
    return fingerprintOf(root + u"/BDMV"_s, {u"*.bdmv"_s}) + fingerprintOf(root + u"/BDMV/PLAYLIST"_s, {u"*.mpls"_s})
           + fingerprintOf(root + u"/BDMV/CLIPINF"_s, {u"*.clpi"_s});
}

QStringList bluRayParts(const QString &root)
{
    QStringList parts{tokenOf(Part::BluRayIndex, 0)};
    for (const auto &[folder, pattern, part] : {std::tuple{u"/BDMV/PLAYLIST"_s, u"?????.mpls"_s, Part::BluRayPlaylist},
                                                std::tuple{u"/BDMV/CLIPINF"_s, u"?????.clpi"_s, Part::BluRayClip}}) {
        for (const QString &name : QDir(root + folder).entryList({pattern}, QDir::Files, QDir::Name))
            parts.append(tokenOf(part, DiscLayout::fileNumber(name)));
    }
    return parts;
}

/// The sizes of a disc's stream files by their numbers.
QMap<int, qint64> streamFileSizes(const QString &root)
{
    QMap<int, qint64> sizes;
    const QString folder = DiscLayout::bdStreamFolder(root);
    for (const QFileInfo &file :
         folder.isEmpty() ? QFileInfoList() : QDir(folder).entryInfoList({u"*.m2ts"_s}, QDir::Files))
        sizes.insert(DiscLayout::fileNumber(file.fileName()), file.size());
    return sizes;
}

void readBluRay(const QString &root, BluRayTables &tables, QStringList &pending, QStringList &cutShort, Cancel cancel)
{
    Reading reading;
    reading.pending = std::exchange(pending, {});
    const QMap<int, qint64> fileSizes = streamFileSizes(root);
    const auto dropPlaylists = [&reading](QStringList *into) {
        const auto isPlaylist = [](const QString &token) { return token.startsWith(u'p'); };
        for (const QString &token : std::as_const(reading.pending)) {
            if (into && isPlaylist(token))
                into->append(token);
        }
        reading.pending.removeIf(isPlaylist);
    };
    reading.fileOf = [&root](Part part, int number) {
        if (part == Part::BluRayIndex)
            return root + u"/BDMV/index.bdmv"_s;
        return root
               + (part == Part::BluRayPlaylist ? QString::asprintf("/BDMV/PLAYLIST/%05d.mpls", number)
                                               : QString::asprintf("/BDMV/CLIPINF/%05d.clpi", number));
    };
    reading.accept = [&](Part part, int number, const QByteArray &body) {
        if (part == Part::BluRayIndex) {
            const auto opened = DiscTables::decode<bool>(body);
            tables.opened = opened.value_or(false);
            if (!tables.opened)
                dropPlaylists(nullptr);
            return opened.has_value();
        }
        if (part == Part::BluRayPlaylist) {
            const auto answer = DiscTables::decode<DiscTables::BluRayPlaylistAnswer>(body);
            if (!answer || !DiscTables::isPlausible(*answer, [&fileSizes](int file) { return fileSizes.value(file); }))
                return false;
            if (answer->listed)
                tables.playlists.insert(number, answer->playlist);
            return true;
        }
        const auto info = DiscTables::decode<std::optional<BluRayClipInfo>>(body);
        if (!info || !DiscTables::isPlausible(*info, fileSizes.value(number)))
            return false;
        if (*info)
            tables.clips.insert(number, **info);
        return true;
    };
    reading.refuse = [&](const QString &token, const QString &fate, bool forTime) -> QStringList {
        const int number = token.mid(1).toInt();
        if (token == tokenOf(Part::BluRayIndex, 0)) {
            tables.opened = false;
            dropPlaylists(forTime ? &reading.cutShort : nullptr);
        }
        if (fate.isEmpty())
            return {};
        if (token == tokenOf(Part::BluRayIndex, 0))
            qCWarning(discLog, "The Blu-ray is not opened");
        else if (token.startsWith(u'p'))
            qCWarning(discLog, "Playlist %d of the Blu-ray is left out", number);
        else
            qCWarning(discLog, "The clip information of the Blu-ray's stream file %d is left out", number);
        return {};
    };
    const auto arguments = [&root](const QStringList &parts) { return QStringList{u"bluray"_s, root} + parts; };
    readAll(reading, arguments, cancel);
    cutShort += reading.cutShort;
}

struct Cache
{
    QMutex mutex; ///< Over the maps only, never while a disc is read.
    QMap<QString, std::shared_ptr<DiscEntry<DvdState>>> dvds;
    QMap<QString, std::shared_ptr<DiscEntry<std::shared_ptr<const BluRayTables>>>> bluRays;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

QString keyOf(const QString &root)
{
    return QDir::cleanPath(QFileInfo(root).absoluteFilePath());
}

template<typename Entry>
std::shared_ptr<Entry> entryOf(QMap<QString, std::shared_ptr<Entry>> &entries, const QString &root)
{
    const QMutexLocker lock(&cache().mutex);
    std::shared_ptr<Entry> &entry = entries[keyOf(root)];
    if (!entry)
        entry = std::make_shared<Entry>();
    return entry;
}

} // namespace

QMap<int, DvdTitleSetTables> dvdTitleSets(const QString &root, Cancel cancel)
{
    const QString folder = DiscLayout::dvdFolder(root);
    if (folder.isEmpty())
        return {};
    const QString fingerprint = fingerprintOf(folder, {u"*.IFO"_s, u"*.BUP"_s});
    const auto disc = entryOf(cache().dvds, root);
    const QMutexLocker lock(&disc->mutex);
    if (disc->fingerprint != fingerprint || fingerprint.isEmpty()) {
        disc->fingerprint = fingerprint;
        disc->tables = {};
        disc->unread = DiscLayout::holdsOnlyFiles(root) ? dvdParts(folder) : QStringList();
        disc->readsUnread = true;
    }
    if (disc->readsUnread.exchange(false) && !disc->unread.isEmpty())
        readDvd(root, folder, disc->tables, disc->unread, disc->unread, cancel);
    return disc->tables.sets;
}

DvdTitleSetTables dvdTitleSet(const QString &root, int titleSet, Cancel cancel)
{
    return titleSet > 0 ? dvdTitleSets(root, cancel).value(titleSet) : DvdTitleSetTables{};
}

std::shared_ptr<const BluRayTables> bluRay(const QString &root, Cancel cancel)
{
    if (!QFileInfo(root + u"/BDMV"_s).isDir())
        return std::make_shared<BluRayTables>();
    const QString fingerprint = bluRayFingerprint(root);
    const auto disc = entryOf(cache().bluRays, root);
    const QMutexLocker lock(&disc->mutex);
    if (!disc->tables || disc->fingerprint != fingerprint) {
        disc->fingerprint = fingerprint;
        disc->tables = std::make_shared<BluRayTables>();
        disc->unread = DiscLayout::holdsOnlyFiles(root) ? bluRayParts(root) : QStringList();
        disc->readsUnread = true;
    }
    if (disc->readsUnread.exchange(false) && !disc->unread.isEmpty()) {
        // Those who were handed the tables keep them as they were.
        auto tables = std::make_shared<BluRayTables>(*disc->tables);
        readBluRay(root, *tables, disc->unread, disc->unread, cancel);
        disc->tables = std::move(tables);
    }
    return disc->tables;
}

void readAgainWhatWasCutShort(const QString &root)
{
    const QMutexLocker lock(&cache().mutex);
    if (const auto disc = cache().dvds.value(keyOf(root)))
        disc->readsUnread = true;
    if (const auto disc = cache().bluRays.value(keyOf(root)))
        disc->readsUnread = true;
}

} // namespace Engine::DiscTableReader
