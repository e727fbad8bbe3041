/*
 * Holds one source together with its edits: the engine's record, the crop and watermark helpers
 * and the stream maps all live in m_state. An init method or copyFrom() fills them and sets
 * m_sourcePath, from which the disc tests and the fallback name are derived. Later edits write to
 * the record and, for crop and watermark, to the matching helper as well, so both have to change
 * together.
 */
#include "model/zvmediainputitem.h"

#include "framework/clockformat.h"
#include "framework/wksettings.h"
#include "mediabridge/sourcepath.h"
#include "model/naming.h"
#include "model/zvvideomodel.h"
#include "profile/zvprofileitem.h"
#include "system/machine.h"

#include <QDateTime>
#include <QDir>

using namespace Qt::StringLiterals;

namespace {

/// Answers the path of the new file; empty when it could not be written.
QString writeSnapshot(const QImage &image, const QString &itemName)
{
    // Room for the "(n)" of a second snapshot within the same second.
    constexpr qsizetype numberRoom = 8;
    const QDir folder(WkSettings::snapshotDir());
    const QString format = WkSettings::snapshotFormat();
    const auto pathOf = [&](const QString &name) { return folder.filePath(name + u'.' + format.toLower()); };
    const QString stamp = u'_' + QDateTime::currentDateTime().toString(u"yyyyMMddhhmmss");
    // Counted in UTF-8 bytes, as a letter may take several. With a limit of 255 and "png", the
    // stamp takes 15 bytes, the dot and format 4 and the number 8, which leaves 228 for the item's
    // name.
    const qsizetype nameRoom =
        Machine::longestFileName(folder.path()) - (stamp + u'.' + format).toUtf8().size() - numberRoom;
    const QString wish = leadingBytes(cleanFileName(itemName), nameRoom) + stamp;

    QFile file(pathOf(firstFreeName(wish, [&](const QString &name) { return !QFile::exists(pathOf(name)); })));
    // The folder is made first because open() does not create it. NewOnly makes open() fail if the
    // name was taken since the check, so no existing picture is overwritten.
    if (!folder.mkpath(u"."_s) || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return {};
    // Written data may still sit in the buffer; flush() brings out a write error, such as a full
    // disk, before success is reported.
    if (image.save(&file, qPrintable(format)) && file.flush())
        return file.fileName();
    // A half-written picture must not stay behind under a valid name.
    file.remove();
    return {};
}

} // namespace

double convertedLength(const CIInput &input)
{
    // A trim length below the shortest trim, 0 included, means no trim.
    return input.trimLength < CIInput::shortestTrim ? input.mediaInfo.duration : input.trimLength;
}

ZvMediaInputItem::ZvMediaInputItem(ZvVideoModel *model, QObject *parent) : ZvVideoModelItem(model, parent) {}

// The info must not be null. The path is stored in full even if it does not fit the record, which
// only the result tells.
bool ZvMediaInputItem::initFromMediaInfo(const QString &path, const AVFileMediaInfo *info, const QImage &thumbnail,
                                         bool thumbnailValid)
{
    m_sourcePath = path;
    // An image that comes with a source without video is not used; such a source gets the default
    // audio picture, provided there is a model.
    if (info->hasVideo && thumbnailValid && !thumbnail.isNull()) {
        setThumbnail(thumbnail);
        setDecorationThumbnail(thumbnail);
    } else if (model()) {
        model()->giveDefaultThumbnails(this, info->hasVideo ? ZvVideoModel::Thumb::Video : ZvVideoModel::Thumb::Audio);
    }
    return initInput(*input(), path, *info);
}

bool ZvMediaInputItem::initWithExtraAudio(const QString &path, const AVFileMediaInfo *info,
                                          const QList<CIExtraAudio> &extraAudio, const QImage &thumbnail,
                                          bool thumbnailValid)
{
    const bool pathFits = initFromMediaInfo(path, info, thumbnail, thumbnailValid);
    CIInput &record = *input();
    // Entries beyond the record's fixed array are dropped, and the same capped count bounds the
    // copy below.
    record.extraAudioCount = int(std::min<qsizetype>(extraAudio.size(), CIInput::maxExtraAudio));
    record.hasExtraAudio = record.extraAudioCount > 0;
    std::copy_n(extraAudio.begin(), record.extraAudioCount, record.extraAudio);
    // Must follow the init above, which fills the same record.
    if (record.hasExtraAudio)
        record.audioTrack = 0;
    return pathFits;
}

bool ZvMediaInputItem::copyFrom(const ZvVideoModelItem *other)
{
    // Tested before anything is written, so a refused copy leaves this item unchanged.
    if (!other || !other->input() || !other->zvCropHelper() || !other->zvWatermarkHelper())
        return false;
    // An input item answers a derived name when it has none stored, so the copy of an unnamed
    // title keeps "Title_3" as a stored name.
    if (const QString otherName = other->name(); !otherName.isEmpty())
        setName(otherName);

    m_state->input = *other->input();
    m_state->crop = *other->zvCropHelper();
    const QString recordPath = fieldText(input()->path);
    const SourcePath source = SourcePath::parse(recordPath);
    // The path is recovered from the record. A disc source keeps it whole, because the scheme,
    // title and chapter in it are needed by name() and the disc tests.
    m_sourcePath = source.isFile() ? source.location : recordPath;

    // The record was copied with the other item's watermark, so this item's helper takes over look
    // and place before activate() works on the record.
    if (input()->watermark.file) {
        ZvWatermarkHelper &watermark = m_state->watermark;
        watermark.takeLook(*other->zvWatermarkHelper());
        watermark.takePlace(*other->zvWatermarkHelper());
        watermark.enabled = true;
        watermark.activate(input()->watermark);
    }

    setThumbnail(other->thumbnail());
    if (other->isDecorationThumbnailValid())
        setDecorationThumbnail(other->decorationThumbnail());

    // These stay null if the other item hands out no map, and then the maps here are left as they
    // are.
    QMap<int, CI_AudioInfo> *audioStreams = nullptr;
    QMap<int, CI_Subtitle> *subtitleStreams = nullptr;
    other->getAudioInputsEx(&audioStreams);
    other->getSubtitleEx(&subtitleStreams);
    if (audioStreams)
        m_state->audioStreams = *audioStreams;
    if (subtitleStreams)
        m_state->subtitleStreams = *subtitleStreams;
    return true;
}

bool ZvMediaInputItem::isDVDSource() const
{
    return SourcePath::parse(m_sourcePath).isDvd();
}

bool ZvMediaInputItem::isBDSource() const
{
    return SourcePath::parse(m_sourcePath).isBd();
}

QString ZvMediaInputItem::name() const
{
    // A stored name wins over one made from the source.
    if (QString stored = ZvVideoModelItem::name(); !stored.isEmpty())
        return stored;

    const SourcePath source = SourcePath::parse(m_sourcePath);
    switch (source.scheme) {
    case SourcePath::Scheme::Dvd:
        // Chapter 0 stands for the whole title: title 2 gives "Title_2", and its chapter 5 gives
        // "Chapter_2_5".
        return source.chapter != 0 ? tr("Chapter_%1_%2").arg(source.number).arg(source.chapter)
                                   : tr("Title_%1").arg(source.number);
    case SourcePath::Scheme::BdPlaylist:
        return tr("Playlist_%1").arg(source.number);
    case SourcePath::Scheme::BdFile:
        return tr("m2ts_%1").arg(source.number);
    default:
        return sourceBaseName(m_sourcePath);
    }
}

QVariant ZvMediaInputItem::data(const QString &columnKey, int role) const
{
    const AVFileMediaInfo &info = input()->mediaInfo;
    if (columnKey == zvvideo_column_name) {
        // Only a file shows its path as the tool tip; a disc source falls through to the usual
        // name cell.
        if (role == Qt::ToolTipRole && !isDVDSource() && !isBDSource())
            return m_sourcePath;
        return role == Qt::CheckStateRole ? QVariant() : nameCell(role);
    }
    if (columnKey == zvvideo_column_resolution)
        return resolutionCell(info.width, info.height, role);
    if (columnKey == zvvideo_column_duration)
        return textCell(clockText(info.duration), role);
    if (columnKey == zvvideo_column_trimmed_length)
        return lengthCell(convertedLength(*input()), role);
    if (columnKey == zvvideo_column_filepath)
        return textCell(m_sourcePath, role);
    return {};
}

int ZvMediaInputItem::inputList(CIInput *out, int max) const
{
    // The answer is 1 whether or not a record is copied, so a null buffer serves to ask for the
    // count.
    if (out && max > 0)
        *out = *input();
    return 1;
}

void ZvMediaInputItem::saveSnapshotPicture(const QImage &image, bool asThumbnail)
{
    const QString path = writeSnapshot(image, name());
    // After a failed write the old thumbnails stay.
    if (path.isEmpty() || !asThumbnail)
        return;
    setThumbnailByFile(path);
    setDecorationThumbnailByFile(path);
}

bool ZvMediaInputItem::updateInputData(const CIInput *source, const ZvCropHelper *crop,
                                       const ZvWatermarkHelper *watermark)
{
    if (!source)
        return false;
    const int edits = source->editKinds;
    // Each edit kind needs its helper. Testing this before the first write means that false leaves
    // the record untouched.
    if (((edits & EditKind_Crop) && !crop) || ((edits & EditKind_Watermark) && !watermark))
        return false;

    CIInput &record = *input();
    if (edits & EditKind_3D)
        set3D(source->video3D.mode, source->video3D.depth, source->video3D.switchLeftRight);
    // 3D and volume also reach a source without video, so they come before the return below, which
    // still reports success.
    if (edits & EditKind_Effect)
        record.effect.volume = source->effect.volume;
    if (!hasVideoInput())
        return true;

    if (edits & EditKind_Effect)
        record.effect = source->effect;
    // The record's rectangle and the helper's aspect state describe one crop and are replaced
    // together.
    if (edits & EditKind_Crop) {
        record.crop = source->crop;
        record.zoomMode = source->zoomMode;
        m_state->crop = *crop;
    }
    if (edits & EditKind_Watermark) {
        record.watermark = source->watermark;
        // Look and place go into the helper first, since activate() works from the helper on the
        // record.
        m_state->watermark.takeLook(*watermark);
        m_state->watermark.takePlace(*watermark);
        m_state->watermark.activate(record.watermark);
    }
    return true;
}

void ZvMediaInputItem::applyWatermark(const CIInput *source, const ZvWatermarkHelper *watermark, int outputWidth,
                                      int outputHeight)
{
    if (!source || !watermark || !hasVideoInput())
        return;
    AVWaterMark &record = input()->watermark;
    watermark->place(record, frameOrSourceSize(outputWidth, outputHeight));
    // Transparency comes from the source's record, while the rest of the look comes from the
    // helper.
    record.transparency = source->watermark.transparency;
    m_state->watermark.takeLook(*watermark);
    m_state->watermark.activate(record);
    // A disabled watermark passes on its look only; the place kept in this item's helper survives.
    if (watermark->enabled)
        m_state->watermark.takePlace(*watermark);
}

bool ZvMediaInputItem::applyProfile3D(const QModelIndex &profile, const ZvProfileItem *profileItem)
{
    // The index is used only when no profile item is passed. If neither leads to a profile, the 3D
    // settings stay as they are.
    if (!profileItem && model())
        profileItem = model()->profileByIndex(profile);
    if (!profileItem)
        return false;
    const ZvProfileSettings &settings = profileItem->settings;
    // A profile without 3D clears what an earlier one set, depth and eye order included.
    if (settings.mode3D > Mode3D::Off)
        set3D(settings.mode3D, settings.depth3D, settings.switchLeftRight);
    else
        set3D(Mode3D::Off, 0, false);
    return true;
}

void ZvMediaInputItem::set3D(Mode3D mode, int depth, bool switchLeftRight)
{
    CIInput &record = *input();
    record.video3D.mode = mode;
    record.video3D.depth = depth;
    record.video3D.switchLeftRight = switchLeftRight;
    // The flag has to follow the mode, as updateInputData() goes by it when this record is the
    // source. Switching 3D off clears that bit alone, so a crop flag stays set.
    record.editKinds = mode == Mode3D::Off ? record.editKinds & ~EditKind_3D : record.editKinds | EditKind_3D;
}

QSize ZvMediaInputItem::frameOrSourceSize(int width, int height) const
{
    const AVFileMediaInfo &info = input()->mediaInfo;
    // Both sides must be given: 0 x 720 yields the source's full size, not a mix of the two.
    return width != 0 && height != 0 ? QSize(width, height) : QSize(info.width, info.height);
}
