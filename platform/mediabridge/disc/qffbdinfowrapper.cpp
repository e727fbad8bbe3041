/*
 * Answers questions about the playlists and stream files of a Blu-ray folder from Contents
 * records, which are filled once and then only read. openBDDisc fills the list of ids,
 * openPlaylist turns an id into a handle for the getPlaylist calls, and closePlaylist ends that
 * handle's life. A BDAV disc gets no BluRayDisc object, so its ids name stream files, which are
 * opened as media sources instead. The BDFile calls work apart from this, on one file at a time,
 * and need no opened disc.
 */
#include "mediabridge/qffbdinfowrapper.h"

#include "disc/bluraydisc.h"
#include "disc/disctablereader.h"
#include "mediabridge/disclayout.h"
#include "source/source.h"

#include <atomic>
#include <list>

using namespace Engine;

namespace {

/// What is told of a playlist or a stream file.
struct Contents
{
    double seconds = 0;
    DeclaredStreams streams;

    // The length of the same filtered list that describe indexes, so positions from 0 to count - 1
    // are valid there.
    int count(AVMediaType type) const { return int(streamsOfType(streams, type).size()); }

    // The position counts streams of the given type only: in a list of one video and then two
    // audio streams, audio position 1 is the third entry. A null info or a position out of range
    // gives false and writes nothing.
    bool describe(AVMediaType type, int position, StreamInfo_s *info) const
    {
        if (!info || position < 0 || position >= count(type))
            return false;
        const DeclaredStream stream = streamsOfType(streams, type).at(position);
        info->streamId = stream.id;
        setFieldText(info->codecName, QString::fromLatin1(avcodec_get_name(stream.codec)).toUpper());
        setFieldText(info->language, stream.language);
        return true;
    }
};

/// The streams are those that the engine finds, under its ids; the disc adds their languages.
std::optional<Contents> readStreamFile(const QString &root, int number)
{
    const auto source = Source::open({SourcePath::Scheme::BdFile, root, number});
    if (!source)
        return std::nullopt;
    const QMap<int, QString> languages = BluRayDisc::languagesByPid(root, number);
    Contents contents{(*source)->description().duration, {}};
    for (const Stream &stream : (*source)->description().streams) {
        // The language is looked up by containerId, while the id handed out is the engine's own. A
        // stream that the disc's map lacks keeps the language it came with.
        contents.streams.append({.type = stream.type(),
                                 .id = stream.id,
                                 .codec = stream.parameters->codec_id,
                                 .language = languages.value(stream.containerId, stream.language)});
    }
    return contents;
}

// The duration is the playlist's, but the streams are those of its main clip alone, so a stream
// found only in another clip is not listed.
std::optional<Contents> readPlaylist(const BluRayDisc &disc, int number)
{
    const auto playlist = disc.readPlaylist(number);
    if (!playlist)
        return std::nullopt;
    return Contents{playlist->seconds(), playlist->clips[playlist->mainClip()].streams};
}

// A null handle reads as an empty record, with zero seconds and no streams. Any other handle must
// be the address of a record still in openPlaylists, because the cast cannot check it.
const Contents &contentsOf(const void *handle)
{
    // Static, since a reference to it is returned.
    static const Contents none;
    return handle ? *static_cast<const Contents *>(handle) : none;
}

} // namespace

struct QFFBDInfoWrapper::Private
{
    // Needed after opening for a BDAV disc, whose files are opened by root and number.
    QString root;
    std::optional<BluRayDisc> disc; ///< None for a BDAV disc.
    QStringList playlistIds;
    // A list keeps its elements in place while others come and go, so the handles stay valid; a
    // vector would move them.
    std::list<Contents> openPlaylists; ///< A handle is the address of one.
    Contents openFile;
    // Atomic, so that it can be set from another thread while openBDDisc is at work with its
    // address.
    std::atomic<bool> canceled = false;
};

void QFFBDInfoWrapper::initBDCache(bool enabled)
{
    BluRayDisc::setCacheEnabled(enabled);
}

void QFFBDInfoWrapper::resetBDCache()
{
    BluRayDisc::clearCache();
}

QFFBDInfoWrapper::QFFBDInfoWrapper(QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {}

// Defined here, where Private is complete, because the unique_ptr has to delete it.
QFFBDInfoWrapper::~QFFBDInfoWrapper() = default;

// The earlier disc is forgotten first, so a failed call leaves no ids behind. Playlists opened
// before stay open, as their records do not depend on the disc object.
bool QFFBDInfoWrapper::openBDDisc(const QString &root)
{
    d->root = root;
    d->disc.reset();
    d->playlistIds.clear();
    // Counts as opened even if no stream file is found. disc stays empty, and openPlaylist chooses
    // its reader by that.
    if (BluRayDisc::isBdav(root)) {
        d->playlistIds = DiscLayout::bdStreamFiles(root);
        return true;
    }
    DiscTableReader::readAgainWhatWasCutShort(root);
    auto disc = BluRayDisc::open(root, &d->canceled);
    if (!disc)
        return false;
    // Ids are padded to five digits, so playlist 7 is listed as 00007.mpls.
    for (const int number : disc->playlistNumbers())
        d->playlistIds.append(QString::asprintf("%05d.mpls", number));
    d->disc = std::move(*disc);
    return true;
}

// The flag stays as set until the next call here; openBDDisc does not reset it.
void QFFBDInfoWrapper::setUserCanceled(bool canceled)
{
    d->canceled = canceled;
}

int QFFBDInfoWrapper::getPlaylistCount() const
{
    return int(d->playlistIds.size());
}

// An index outside the list gives an empty string.
QString QFFBDInfoWrapper::getPlaylistID(int index) const
{
    return d->playlistIds.value(index);
}

// Opening the same id twice makes two records, each with a handle to be closed. On failure the
// handle keeps the value it had.
bool QFFBDInfoWrapper::openPlaylist(const QString &id, void *&handle)
{
    const int number = DiscLayout::fileNumber(id);
    const std::optional<Contents> contents = d->disc ? readPlaylist(*d->disc, number) : readStreamFile(d->root, number);
    if (contents)
        handle = &d->openPlaylists.emplace_back(*contents);
    return contents.has_value();
}

// Compares addresses, not contents, so a second record of the same playlist survives. A null or
// unknown handle removes nothing.
void QFFBDInfoWrapper::closePlaylist(void *handle)
{
    d->openPlaylists.remove_if([handle](const Contents &contents) { return &contents == handle; });
}

double QFFBDInfoWrapper::getPlaylistDuration(void *handle) const
{
    return contentsOf(handle).seconds;
}

int QFFBDInfoWrapper::getPlaylistVideoStreamCount(void *handle) const
{
    return contentsOf(handle).count(AVMEDIA_TYPE_VIDEO);
}

int QFFBDInfoWrapper::getPlaylistAudioStreamCount(void *handle) const
{
    return contentsOf(handle).count(AVMEDIA_TYPE_AUDIO);
}

int QFFBDInfoWrapper::getPlaylistSubtitleStreamCount(void *handle) const
{
    return contentsOf(handle).count(AVMEDIA_TYPE_SUBTITLE);
}

bool QFFBDInfoWrapper::getPlaylistAudioStreamInfo(void *handle, int stream, StreamInfo_s *info) const
{
    return contentsOf(handle).describe(AVMEDIA_TYPE_AUDIO, stream, info);
}

bool QFFBDInfoWrapper::getPlaylistSubtitleStreamInfo(void *handle, int stream, StreamInfo_s *info) const
{
    return contentsOf(handle).describe(AVMEDIA_TYPE_SUBTITLE, stream, info);
}

// A failure also drops the file that was open before, since an empty record takes its place.
bool QFFBDInfoWrapper::openBDFile(const QString &root, const QString &fileName)
{
    const std::optional<Contents> contents = readStreamFile(root, DiscLayout::fileNumber(fileName));
    d->openFile = contents.value_or(Contents());
    return contents.has_value();
}

void QFFBDInfoWrapper::closeBDFile()
{
    d->openFile = {};
}

int QFFBDInfoWrapper::getBDFileVideoStreamCount() const
{
    return d->openFile.count(AVMEDIA_TYPE_VIDEO);
}

int QFFBDInfoWrapper::getBDFileAudioStreamCount() const
{
    return d->openFile.count(AVMEDIA_TYPE_AUDIO);
}

int QFFBDInfoWrapper::getBDFileSubtitleStreamCount() const
{
    return d->openFile.count(AVMEDIA_TYPE_SUBTITLE);
}

bool QFFBDInfoWrapper::getBDFileAudioStreamInfo(int stream, StreamInfo_s *info) const
{
    return d->openFile.describe(AVMEDIA_TYPE_AUDIO, stream, info);
}

bool QFFBDInfoWrapper::getBDFileSubtitleStreamInfo(int stream, StreamInfo_s *info) const
{
    return d->openFile.describe(AVMEDIA_TYPE_SUBTITLE, stream, info);
}
