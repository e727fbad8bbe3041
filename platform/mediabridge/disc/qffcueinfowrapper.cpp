/*
 * Reads a CUE sheet once, in the constructor, into a list of its audio tracks, and answers from
 * that list. The bytes pass through decodeText, which settles their encoding, and then through
 * parseSheet, which runs libcue on them. A file that cannot be used leaves the list empty, and the
 * getters then give default values. Track arguments are positions in this list, counted from zero,
 * and can differ from the track numbers in the sheet.
 */
#include "mediabridge/qffcueinfowrapper.h"

#include <QFileInfo>
#include <QMutex>
#include <QStringDecoder>

#include <iconv.h>
#include <libcue.h>
#include <uchardet.h>

#include <optional>

namespace {

// libcue counts time in CD frames: 00:02:15 in a sheet is 165 frames, or 2.2 seconds.
constexpr double framesPerSecond = 75;
/// No sheet comes near this; a larger file is something else under a wrong name.
constexpr qint64 largestSheet = 1024 * 1024;
// The output buffer is sized as if each input byte were a character of the longest UTF-8 form, so
// 10 bytes get room for 40.
constexpr int mostUtf8BytesForOne = 4;

struct SheetTrack
{
    QString fileName;
    QString title;
    QString performer;
    // In seconds from the start of the track's own file.
    double start = 0;
};

// Takes a copy of the bytes because iconv wants a pointer to mutable input.
std::optional<QString> decodeCodePage(QByteArray bytes, const char *codePage)
{
    iconv_t converter = iconv_open("UTF-8", codePage);
    // iconv_open reports failure as -1, not as null.
    if (reinterpret_cast<intptr_t>(converter) == -1)
        return std::nullopt;
    QByteArray utf8(bytes.size() * mostUtf8BytesForOne, '\0');
    char *in = bytes.data();
    char *out = utf8.data();
    auto inLeft = std::size_t(bytes.size());
    auto outLeft = std::size_t(utf8.size());
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    // iconv stops at input it cannot convert and leaves inLeft above zero, so a partial result
    // counts as failure. out has advanced to the end of the written text, which gives its length.
    return inLeft == 0 ? std::optional(QString::fromUtf8(utf8.constData(), out - utf8.constData())) : std::nullopt;
}

// Unicode goes first, by byte order mark or else as UTF-8, because text in another code page
// seldom passes as valid UTF-8. The detector's guess and WINDOWS-1252 follow. Latin-1 comes last,
// since it accepts every byte.
QString decodeText(const QByteArray &bytes)
{
    QStringDecoder unicode(QStringDecoder::encodingForData(bytes).value_or(QStringDecoder::Utf8));
    if (QString text = unicode(bytes); !unicode.hasError())
        return text;

    const std::unique_ptr<uchardet, decltype(&uchardet_delete)> detector(uchardet_new(), uchardet_delete);
    uchardet_handle_data(detector.get(), bytes.constData(), std::size_t(bytes.size()));
    uchardet_data_end(detector.get());
    for (const char *codePage : {uchardet_get_charset(detector.get()), "WINDOWS-1252"}) {
        // uchardet names no charset when it has no guess; that entry is skipped.
        if (const auto text = *codePage ? decodeCodePage(bytes, codePage) : std::nullopt)
            return *text;
    }
    return QString::fromLatin1(bytes);
}

QString cdText(const Track *track, Pti field)
{
    const Cdtext *text = track_get_cdtext(track);
    return text ? QString::fromUtf8(cdtext_get(field, text)) : QString();
}

QList<SheetTrack> parseSheet(const QString &text)
{
    // The parser complains about every character of a file that is no sheet.
    if (!text.contains(u"INDEX", Qt::CaseInsensitive))
        return {};
    static QMutex parser; // It keeps its state in globals.
    const QMutexLocker lock(&parser);
    // The added newline ends the last line of a sheet that stops without one. Being declared after
    // the lock, the parsed sheet is freed while the lock is still held.
    const std::unique_ptr<Cd, decltype(&cd_delete)> cd(cue_parse_string(text.toUtf8() + '\n'), cd_delete);

    QList<SheetTrack> tracks;
    // libcue counts tracks from 1. A sheet that does not parse gives a null cd and so no tracks.
    for (int number = 1; cd && number <= cd_get_ntrack(cd.get()); ++number) {
        const Track *track = cd_get_track(cd.get(), number);
        long start = track ? track_get_start(track) : -1;
        // Data tracks are left out, so if track 1 holds data, track 2 of the sheet gets position 0
        // here.
        if (start < 0 || track_get_mode(track) != MODE_AUDIO)
            continue;
        const QString fileName = QString::fromUtf8(track_get_filename(track));
        // A gap goes to the track before it. At the start of a file there is none, and nothing may be lost.
        const bool startsFile = tracks.isEmpty() || tracks.last().fileName != fileName;
        // Index 0 is where the gap begins, negative if there is none. With a start at frame 150
        // and index 0 at frame 0, the first track of a file starts at 0 seconds instead of 2.
        if (const long gapStart = track_get_index(track, 0); startsFile && gapStart >= 0)
            start = std::min(start, gapStart);
        tracks.append({fileName, cdText(track, PTI_TITLE), cdText(track, PTI_PERFORMER), start / framesPerSecond});
    }
    return tracks;
}

} // namespace

struct QFFCUEInfoWrapper::Private
{
    QList<SheetTrack> tracks;
};

QFFCUEInfoWrapper::QFFCUEInfoWrapper(const QString &path, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    QFile file(path);
    // The size is checked before reading, so a file above the limit is not loaded into memory.
    if (QFileInfo(path).isFile() && file.size() <= largestSheet && file.open(QIODevice::ReadOnly))
        d->tracks = parseSheet(decodeText(file.readAll()));
}

QFFCUEInfoWrapper::~QFFCUEInfoWrapper() = default;

int QFFCUEInfoWrapper::getTrackNumber() const
{
    return int(d->tracks.size());
}

QString QFFCUEInfoWrapper::getTrackFileName(int track) const
{
    return d->tracks.value(track).fileName;
}

QString QFFCUEInfoWrapper::getTitlePerformer(int track, Text which) const
{
    const SheetTrack entry = d->tracks.value(track);
    return which == Title ? entry.title : entry.performer;
}

double QFFCUEInfoWrapper::getTrackStart(int track) const
{
    return d->tracks.value(track).start;
}

// Runs to the start of the next track in the same file: starts at 0 and 180 seconds make the first
// track 180 long. The last track of a file gives -1, because the sheet does not tell where the
// file ends.
double QFFCUEInfoWrapper::getTrackLength(int track) const
{
    if (track + 1 >= getTrackNumber() || getTrackFileName(track + 1) != getTrackFileName(track))
        return -1;
    // Starts that are out of order give 0, which keeps negative results for the unknown length.
    return std::max(getTrackStart(track + 1) - getTrackStart(track), 0.0);
}

double QFFCUEInfoWrapper::getTrackLastLength(int track) const
{
    return getTrackStart(track);
}
