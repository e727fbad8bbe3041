/*
 * Lists the titles of one DVD title set and answers questions about them from that list. loadDVD
 * opens the disc, set_parse_mode decides which titles are let in, and load_ifo fills the list,
 * which the getters index from zero. A title index holds only until the next load_ifo, loadDVD or
 * releaseSrc, as each of them empties the list.
 */
#include "mediabridge/qffdvdinfowrapper.h"

#include "disc/disctablereader.h"
#include "disc/dvddisc.h"
#include "mediabridge/disclayout.h"

#include <atomic>

using Engine::DvdDisc;
using Engine::DvdTitle;

namespace {

// Returns false and leaves out untouched if it is null or the position is out of range. A title
// that does not exist arrives here as an empty list and fails the same way.
template<typename Record>
bool copyRecord(const QList<Record> &records, int position, Record *out)
{
    if (!out || position < 0 || position >= records.size())
        return false;
    *out = records[position];
    return true;
}

} // namespace

struct QFFDVDInfoWrapper::Private
{
    std::optional<DvdDisc> disc;
    int parseMode = ParseMode_TitleTable;
    QList<DvdTitle> titles;
    // Atomic, so that another thread can stop the loop in load_ifo or an opening that is under
    // way.
    std::atomic<bool> canceled = false;
};

QFFDVDInfoWrapper::QFFDVDInfoWrapper(QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {}

QFFDVDInfoWrapper::~QFFDVDInfoWrapper() = default;

// Opens the disc only to see whether that works and keeps nothing; a disc already loaded stays as
// it is.
bool QFFDVDInfoWrapper::authorizeDVD(const QString &root)
{
    return DiscLayout::holdsOnlyFiles(root) && DvdDisc::open(root);
}

// The earlier disc and its titles are let go first, so a failed load leaves none open.
bool QFFDVDInfoWrapper::loadDVD(const QString &root)
{
    releaseSrc();
    Engine::DiscTableReader::readAgainWhatWasCutShort(root);
    // What is no file is refused before anything of the disc is read.
    if (!DiscLayout::holdsOnlyFiles(root))
        return false;
    if (auto disc = DvdDisc::open(root, &d->canceled))
        d->disc = std::move(*disc);
    return d->disc.has_value();
}

// Takes effect at the next load_ifo; the titles already listed stay.
void QFFDVDInfoWrapper::set_parse_mode(int mode)
{
    d->parseMode = mode;
}

// False when no title is left: without a disc, for a set that gives none, or when the parse mode
// turns all away. Cancelling ends the loop but keeps the titles found so far, so the result can
// still be true.
bool QFFDVDInfoWrapper::load_ifo(int titleSet)
{
    d->titles.clear();
    const QList<DvdTitle> found = d->disc ? d->disc->readTitleSet(titleSet) : QList<DvdTitle>();
    for (int i = 0; i < found.size() && !d->canceled; ++i) {
        // Only ParseMode_TitleSets lets in titles that the disc's title table does not list. Those
        // have ids such as 203, for title 3 of set 2.
        if (d->parseMode != ParseMode_TitleSets && !DvdDisc::isListedId(found[i].id))
            continue;
        // The signal precedes the check and counts places in the full list, skipped titles
        // included: the third of five found is told as 3 of 5.
        if (d->parseMode == ParseMode_ReadableTitles) {
            emit displayDVDMenu(i + 1, int(found.size()));
            if (!d->disc->isReadable(found[i]))
                continue;
        }
        d->titles.append(found[i]);
    }
    return !d->titles.isEmpty();
}

// Asks the table reader by root and set number, not the title list, so it can be used after
// load_ifo has returned false. Without a disc it is false.
bool QFFDVDInfoWrapper::isTitleSetDamaged(int titleSet) const
{
    using Outcome = Engine::DiscTableReader::DvdTitleSetTables::Outcome;
    return d->disc && Engine::DiscTableReader::dvdTitleSet(d->disc->root(), titleSet).outcome == Outcome::Damaged;
}

// The parse mode and the cancel flag outlast this.
void QFFDVDInfoWrapper::releaseSrc()
{
    d->titles.clear();
    d->disc.reset();
}

void QFFDVDInfoWrapper::setUserCanceled(bool canceled)
{
    d->canceled = canceled;
}

int QFFDVDInfoWrapper::get_title_num() const
{
    return int(d->titles.size());
}

int QFFDVDInfoWrapper::get_title_id(int title) const
{
    return d->titles.value(title).id;
}

double QFFDVDInfoWrapper::get_title_time(int title) const
{
    return d->titles.value(title).seconds();
}

int QFFDVDInfoWrapper::get_title_parts_num(int title) const
{
    return d->titles.value(title).chapterCount;
}

// Parts count from zero here but from one in DvdTitle::seconds, so part 0 asks for 1. A negative
// part gives 0 without being passed on.
double QFFDVDInfoWrapper::get_title_part_time(int title, int part) const
{
    return part >= 0 ? d->titles.value(title).seconds(part + 1) : 0;
}

// On a DVD the picture format belongs to the title set, so the first title speaks for all of them.
bool QFFDVDInfoWrapper::get_video_info(dvd_video_info_s *info) const
{
    if (!info || d->titles.isEmpty())
        return false;
    *info = d->titles.first().video;
    return true;
}

int QFFDVDInfoWrapper::get_audio_stream_cnt(int title) const
{
    return int(d->titles.value(title).audio.size());
}

bool QFFDVDInfoWrapper::get_audio_stream_info(int title, int stream, dvd_audio_info_s *info) const
{
    return copyRecord(d->titles.value(title).audio, stream, info);
}

int QFFDVDInfoWrapper::get_subp_stream_cnt(int title) const
{
    return int(d->titles.value(title).subtitles.size());
}

bool QFFDVDInfoWrapper::get_subp_stream_info(int title, int stream, dvd_subtitle_info_s *info) const
{
    return copyRecord(d->titles.value(title).subtitles, stream, info);
}
