/*
 * Reads one DVD on a worker thread and hands over a tree of titles and their chapters. run() opens
 * the disc, walks the IFO files and passes each numbered title set to loadTitleSet(), which calls
 * loadTitle() for its titles. The reader keeps state: load_ifo() selects a title set, and the
 * title queries made afterwards refer to that set, so the order of these calls matters. What the
 * disc's tables declare is compared with what probing the title finds. A cancel is looked at
 * between steps and leaves the outcome a success.
 */
#include "import/zvloaddvdthread.h"

#include "framework/wkfileutils.h"
#include "framework/wkproductinfo.h"
#include "framework/wksettings.h"
#include "import/probedsource.h"
#include "mediabridge/disclayout.h"
#include "mediabridge/qffdvdinfowrapper.h"
#include "mediabridge/sourcepath.h"
#include "model/zvvideomodel.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

/// Seconds. Discs are full of shorter titles and chapters that only serve their menus.
constexpr double shortestPart = 1;

// The codec's number is the index into the list, so the order must follow DvdAudioCodec. A number
// outside the list gives "N/A".
QString audioCodecName(DvdAudioCodec codec)
{
    static const QStringList names{u"NONE"_s, u"AC3"_s, u"MPEG1"_s, u"MPEG2"_s, u"LPCM"_s, u"DTS"_s};
    return names.value(int(codec), u"N/A"_s);
}

/// 0 for the menu's VIDEO_TS.IFO.
int titleSetNumber(const QString &ifoName)
{
    // "VTS_02_0.IFO" captures "02" and gives 2. A name that does not match captures nothing, which
    // toInt() turns into 0.
    const QRegularExpression pattern(u"^VTS_(\\d+)"_s, QRegularExpression::CaseInsensitiveOption);
    return pattern.match(ifoName).captured(1).toInt();
}

// Serves audio and subtitle records alike, which need only a streamId and a language. Fields that
// are not set here stay zero.
template<typename Record>
StreamInfo_s describeStream(const Record &record, const QString &codecName)
{
    StreamInfo_s stream{};
    stream.streamId = record.streamId;
    setFieldText(stream.codecName, codecName);
    setFieldText(stream.language, fieldText(record.language));
    return stream;
}

} // namespace

void ZvLoadDVDThread::setLoadParameters(const QString &discRoot, int loadingMode, const QStringList &ifoFiles,
                                        QFFDVDInfoWrapper *dvdReader, ZvVideoModel *model,
                                        const QModelIndex &profileIndex)
{
    m_discRoot = discRoot;
    m_loadingMode = loadingMode;
    m_ifoFiles = ifoFiles;
    m_dvdReader = dvdReader;
    m_model = model;
    m_profileIndex = profileIndex;
    // This object lives in the thread that created it, not in the one it runs, so a signal raised
    // within run() is queued to the creating thread.
    connect(dvdReader, &QFFDVDInfoWrapper::displayDVDMenu, this, &ZvLoadDVDThread::dvdParserMenu);
}

QString ZvLoadDVDThread::resultMessage() const
{
    if (m_succeeded)
        return tr("Succeed.");
    return m_resultText.isEmpty() ? tr("Fail to load DVD.") : m_resultText;
}

void ZvLoadDVDThread::userCanceled()
{
    // The flag is set before the reader is told. A reader call that breaks off because of the
    // cancel then finds it set, and fail() records no failure.
    m_cancelled = true;
    if (m_dvdReader)
        m_dvdReader->setUserCanceled(true);
}

void ZvLoadDVDThread::dvdParserMenu(int nCur, int nTotal)
{
    emit dvdParserInfo(
        tr("Analyzing DVD ...\n\nAnalyzing DVD menu entry...   ( Current: %1 / Total: %2 )").arg(nCur).arg(nTotal));
}

void ZvLoadDVDThread::fail(const QString &reason)
{
    if (m_cancelled)
        return;
    m_succeeded = false;
    m_resultText = reason;
}

void ZvLoadDVDThread::run()
{
    m_log.start();
    // Success is assumed first and only fail() takes it back, which is why a cancelled load still
    // counts as one.
    m_succeeded = true;
    if (!openDisc())
        return;

    std::unique_ptr<ZvDVDItem> disc = createDiscItem();
    for (int i = 0; i < m_ifoFiles.size() && !m_cancelled; ++i)
        loadTitleSet(i, *disc);
    m_log.write(disc->name());

    if (disc->itemCount() > 0) {
        m_dvdItemLoaded = true;
        // An object can only be moved away by the thread it lives in, so this happens here, before
        // the signal gives the tree away.
        disc->moveToThread(m_model->thread());
        emit loadDVDItem(disc.release(), m_discRoot);
    } else if (m_loadedTitleSets == 0 && m_damagedTitleSets > 0) {
        // As when the disc does not open: what could be read of it was not fit to read.
        fail(tr("Failed to load DVD."));
    } else if (DiscLayout::dvdFolder(m_discRoot).isEmpty()) {
        fail(tr("Can not read DVD Drive correctly, load DVD Failed.\nPlease check your DVD Drive and make sure your "
                "computer can identify it, then load again."));
    } else {
        // Reached, for instance, when every title is shorter than shortestPart.
        fail(tr("No valid title found."));
    }
}

bool ZvLoadDVDThread::openDisc()
{
    emit dvdParserInfo(tr("Authorizing DVD..."));
    m_dvdReader->authorizeDVD(m_discRoot);
    // Returning false without a reason ends run() with no tree and no failure; isDVDItemLoaded()
    // then tells this from a full load.
    if (m_cancelled)
        return false;

    emit dvdParserInfo(tr("Loading DVD..."));
    if (!m_dvdReader->loadDVD(m_discRoot)) {
        fail(tr("Failed to load DVD."));
        return false;
    }
    // When the first setting is not 0, the mode comes from the second one, or is 1 without it, and
    // the caller's mode is ignored.
    const bool modeIsFixed = WkSettings::applicationParam(u"DVD/useRegisterLoadingMode"_s, 0).toInt() != 0;
    m_dvdReader->set_parse_mode(modeIsFixed ? WkSettings::applicationParam(u"DVD/RegisterDVDLoadingMode"_s, 1).toInt()
                                            : m_loadingMode);
    return !m_cancelled;
}

std::unique_ptr<ZvDVDItem> ZvLoadDVDThread::createDiscItem() const
{
    auto disc = std::make_unique<ZvDVDItem>(m_model);
    // "/media/MOVIE/" becomes "/media/MOVIE", whose last section "MOVIE" names a disc without a
    // label. With the slash left on, that section would be empty.
    disc->discPath = m_discRoot.chopped(1);
    const QString label = WkFileUtils::getCDVolumeName(m_discRoot);
    disc->setName(label.isEmpty() ? disc->discPath.section(u'/', -1) : label);
    return disc;
}

void ZvLoadDVDThread::loadTitleSet(int ifoIndex, ZvDVDItem &disc)
{
    const QString fileName = m_ifoFiles[ifoIndex].section(u'/', -1);
    const int titleSet = titleSetNumber(fileName);
    if (titleSet <= 0)
        return;
    if (!m_dvdReader->load_ifo(titleSet)) {
        // Only damage is counted, so that run() can tell a disc with unreadable tables from one
        // without usable titles.
        m_damagedTitleSets += m_dvdReader->isTitleSetDamaged(titleSet) ? 1 : 0;
        return;
    }
    ++m_loadedTitleSets;

    const int count = m_dvdReader->get_title_num();
    for (int title = 0; title < count && !m_cancelled; ++title) {
        // The form of arg() that fills all places in one pass takes strings only. In one pass, a
        // "%1" inside a file name is not mistaken for a place.
        const auto number = [](qsizetype value) { return QString::number(value); };
        emit dvdParserInfo(
            tr("Loading %1    ( Finished: %2 / Total: %3 )\n\nLoading title %4    ( Finished: %5 / Total: %6 )")
                .arg(fileName, number(ifoIndex), number(m_ifoFiles.size()), number(m_dvdReader->get_title_id(title)),
                     number(title), number(count)));
        loadTitle(title, disc);
    }
}

void ZvLoadDVDThread::loadTitle(int title, ZvDVDItem &disc)
{
    const double length = m_dvdReader->get_title_time(title);
    // Logged before the length is tested, so titles that are left out appear in the log too.
    m_log.addTitle(m_dvdReader->get_title_id(title), length);
    if (length < shortestPart)
        return;
    // Chapter 0 stands for the whole title; loadChapters() counts its chapters from 1.
    const QString path = sourcePath(title, 0);
    std::optional<ProbedSource> source = ProbedSource::read(path, thumbnailSizeIf(u"isShowTitleThumbnail"_s));
    if (!source || m_cancelled)
        return;

    const DiscStreams declared = declaredStreams(title);
    dvd_video_info_s video{};
    // A kind of stream counts only if the disc declares it and the probe finds it. Subtitles alone
    // do not make a title.
    const bool hasVideo = m_dvdReader->get_video_info(&video) && source->info.hasVideo;
    const bool hasAudio = !declared.audio.isEmpty() && source->info.audioCount > 0;
    if (!hasVideo && !hasAudio)
        return;

    // The length from the disc's tables replaces the probed one, and must do so before the item is
    // initialised from this info.
    source->info.duration = length;
    const DiscStreams kept = matchDiscStreams(source->info, declared);
    auto item = std::make_unique<ZvDVDTitleItem>(m_model, &disc);
    if (!item->initFromMediaInfo(disc.name(), path, m_profileIndex, &source->info, source->thumbnail,
                                 source->thumbnailValid))
        return;
    // Needs the initialised item, because the chapters start from its media info.
    loadChapters(title, *item, disc.name());
    fillStreamMaps(*item, kept);
    disc.appendItem(item.release());
}

void ZvLoadDVDThread::loadChapters(int title, ZvDVDTitleItem &titleItem, const QString &discName)
{
    QList<int> parts;
    for (int part = 0; part < m_dvdReader->get_title_parts_num(title); ++part) {
        if (m_dvdReader->get_title_part_time(title, part) >= shortestPart)
            parts.append(part);
    }
    // A single remaining chapter would only repeat the title.
    if (parts.size() < 2)
        return;

    ZvDVDChapterItemContainer *chapters = titleItem.createChapterContainer();
    const AVFileMediaInfo &titleInfo = titleItem.input()->mediaInfo;
    const QSize thumbnailSize = thumbnailSizeIf(u"isShowChapterThumbnail"_s);
    for (const int part : std::as_const(parts)) {
        if (m_cancelled)
            return;
        // The number is the part's own, not its place among those kept: parts of 600, 0.5 and 300
        // seconds give chapters 1 and 3.
        const QString path = sourcePath(title, part + 1);
        // Without thumbnails the chapter need not be opened, and the title's info stands in for
        // its own.
        auto source = thumbnailSize.isValid() ? ProbedSource::read(path, thumbnailSize) : ProbedSource{titleInfo, {}};
        if (!source)
            continue;
        source->info.duration = m_dvdReader->get_title_part_time(title, part);
        // The chapter lists the same streams as its title, even where probing the chapter alone
        // found others.
        copyStreamTables(source->info, titleInfo);

        auto chapter = std::make_unique<ZvDVDChapterItem>(m_model, chapters);
        if (!chapter->initFromMediaInfo(discName, path, m_profileIndex, &source->info, source->thumbnail,
                                        source->thumbnailValid))
            continue;
        if (!source->thumbnailValid)
            m_model->giveDefaultThumbnails(chapter.get(), ZvVideoModel::Thumb::Chapter);
        chapters->appendItem(chapter.release());
    }
}

DiscStreams ZvLoadDVDThread::declaredStreams(int title) const
{
    DiscStreams streams;
    for (int i = 0; i < m_dvdReader->get_audio_stream_cnt(title); ++i) {
        // A stream the reader cannot describe is skipped, so the list can be shorter than the
        // count.
        if (dvd_audio_info_s audio{}; m_dvdReader->get_audio_stream_info(title, i, &audio))
            streams.audio.append(describeStream(audio, audioCodecName(audio.codec)));
    }
    for (int i = 0; i < m_dvdReader->get_subp_stream_cnt(title); ++i) {
        if (dvd_subtitle_info_s subtitle{}; m_dvdReader->get_subp_stream_info(title, i, &subtitle))
            streams.subtitles.append(describeStream(subtitle, {}));
    }
    return streams;
}

QString ZvLoadDVDThread::sourcePath(int title, int chapter) const
{
    return SourcePath{SourcePath::Scheme::Dvd, m_discRoot, m_dvdReader->get_title_id(title), chapter}.toString();
}
