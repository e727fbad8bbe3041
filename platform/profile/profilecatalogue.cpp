/*
 * Reads a JSON catalogue into formats with their codecs, and turns profile entries into profiles
 * and back. The constructor fills the table of formats, in which readProfile() then looks up the
 * format that each profile shares. Bit rates are kilobits in the JSON but bits in memory, and
 * frame rates are scaled by frameRateScale in memory, so the reading helpers and profileEntry()
 * must change together.
 */
#include "profilecatalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Holds neither 'x' nor ':', so readPair() finds a single term and returns sourceSize. As it is no
// number either, readFrameRate() gives sourceFrameRate and readNumber() gives 0.
const QString sourceValue = QStringLiteral("source");

/// "1280x720" or "16:9"; anything else follows the source.
QSize readPair(const QJsonValue &value)
{
    // "16:9" becomes "16x9" and then two terms. A missing value is an empty string, which splits
    // into one term and so follows the source.
    const QStringList terms = value.toString().replace(':', 'x').split('x');
    return terms.size() == 2 ? QSize(terms[0].toInt(), terms[1].toInt()) : sourceSize;
}

QString pairText(int first, QChar separator, int second)
{
    return first > 0 ? QString::number(first) + separator + QString::number(second) : sourceValue;
}

int readNumber(const QJsonValue &value)
{
    return value.toInt();
}

int readBitRate(const QJsonValue &value)
{
    // The clamp comes before the multiplication so that the product fits an int. Missing and
    // negative values give 0.
    return std::clamp(value.toInt(), 0, std::numeric_limits<int>::max() / bitsPerKilobit) * bitsPerKilobit;
}

int readFrameRate(const QJsonValue &value)
{
    // The bound is in frames per second, before scaling. Only a JSON number is taken as a rate; a
    // string, even "25", follows the source.
    constexpr double highest = 1000;
    return value.isDouble() ? qRound(std::clamp(value.toDouble(), 0.0, highest) * frameRateScale)
                            : COOutput::sourceFrameRate;
}

template<typename T>
QList<T> readList(const QJsonValue &list, T (*read)(const QJsonValue &))
{
    // A missing list reads as an empty one, which the settings readers allow for with value(0).
    QList<T> values;
    for (const QJsonValue value : list.toArray())
        values << read(value);
    return values;
}

// Replaces whole values and does not merge nested ones: a "bitRateRange" in the changes supplants
// both ends of the base's range.
QJsonObject overlaid(QJsonObject base, const QJsonObject &changes)
{
    for (auto change = changes.begin(); change != changes.end(); ++change)
        base.insert(change.key(), change.value());
    return base;
}

/// A format names an encoder, or gives an object with the "encoder" and the limits in which it differs.
QJsonObject codecEntry(const QJsonValue &use, const QJsonObject &codecs)
{
    const QJsonObject own = use.isObject() ? use.toObject() : QJsonObject{{"encoder", use}};
    // Later layers win: "*" for all codecs, then the encoder's own entry, then what the format
    // says. With bit rates of 128, 192 and 256 in them the result is 256; a format that only names
    // the encoder gets 192.
    const QJsonObject general = codecs[own["encoder"].toString()].toObject();
    return overlaid(overlaid(codecs["*"].toObject(), general), own);
}

VideoCodec readVideoCodec(const QJsonObject &entry)
{
    // Indexing a range that is absent yields an undefined value, so the sizes become sourceSize
    // and the bit rates 0.
    return {.encoder = entry["encoder"].toString(),
            .name = entry["name"].toString(),
            .parameters = entry["parameters"].toString(),
            .hasGpuEncoder = entry["gpu"].toBool(),
            .sizes = readList(entry["sizes"], readPair),
            .smallestSize = readPair(entry["sizeRange"][0]),
            .largestSize = readPair(entry["sizeRange"][1]),
            .frameRates = readList(entry["frameRates"], readFrameRate),
            .aspects = readList(entry["aspects"], readPair),
            .bitRate = readBitRate(entry["bitRate"]),
            .lowestBitRate = readBitRate(entry["bitRateRange"][0]),
            .highestBitRate = readBitRate(entry["bitRateRange"][1])};
}

AudioCodec readAudioCodec(const QJsonObject &entry)
{
    return {.encoder = entry["encoder"].toString(),
            .name = entry["name"].toString(),
            .sampleRates = readList(entry["sampleRates"], readNumber),
            .channels = readList(entry["channels"], readNumber),
            .bitRate = readBitRate(entry["bitRate"]),
            .bitRates = readList(entry["bitRates"], readBitRate),
            .lowestBitRatePerChannel = readBitRate(entry["bitRateRangePerChannel"][0]),
            .highestBitRatePerChannel = readBitRate(entry["bitRateRangePerChannel"][1])};
}

// Needs a format with at least one video codec, since first() has no fallback; readProfile()
// ensures this by skipping audio-only formats. The choices are appended to whatever the settings
// already hold.
void readVideoSettings(ZvProfileSettings &settings, const QJsonObject &entry, const ProfileFormat &format)
{
    for (const VideoCodec &codec : format.videoCodecs)
        settings.videoCodecChoices << codec.encoder;
    settings.videoCodec = entry["codec"].toString(format.videoCodecs.first().encoder);
    const VideoCodec *codec = format.videoCodec(settings.videoCodec);
    // An unlisted codec name stays in the settings, with the remaining fields untouched, for
    // problemWith() to see.
    if (!codec)
        return;

    // The key's presence decides, not its value, so that an explicit "source" can override the
    // codec's default. If the codec lists 720x576 first, leaving out "size" gives 720x576, while
    // "source" gives sourceSize.
    const QSize size = entry.contains("size") ? readPair(entry["size"]) : codec->sizes.value(0, sourceSize);
    const QSize aspect = entry.contains("aspect") ? readPair(entry["aspect"]) : codec->aspects.value(0, sourceSize);
    settings.width = size.width();
    settings.height = size.height();
    settings.aspectNum = aspect.width();
    settings.aspectDen = aspect.height();
    settings.frameRate = entry.contains("frameRate") ? readFrameRate(entry["frameRate"]) : codec->frameRates.value(0);
    settings.videoBitRate = entry.contains("bitRate") ? readBitRate(entry["bitRate"]) : codec->bitRate;
    settings.extraParameters = entry["parameters"].toString(codec->parameters);
}

void readAudioSettings(ZvProfileSettings &settings, const QJsonObject &entry, const ProfileFormat &format)
{
    constexpr int stereo = 2;
    // Unlike video, a format may have no audio codecs here: value(0) then gives a
    // default-constructed codec instead of reading past the list.
    settings.audioCodec = entry["codec"].toString(format.audioCodecs.value(0).encoder);
    const AudioCodec *codec = format.audioCodec(settings.audioCodec);
    if (!codec)
        return;

    settings.sampleRate = entry.contains("sampleRate") ? readNumber(entry["sampleRate"]) : codec->sampleRates.value(0);
    // Absent channels mean stereo, but "source" reads as 0, which profileEntry() writes as
    // "source" again.
    settings.channels = entry.contains("channels") ? readNumber(entry["channels"]) : stereo;
    settings.audioBitRate = entry.contains("bitRate") ? readBitRate(entry["bitRate"]) : codec->bitRate;
}

} // namespace

Result<QJsonObject> readProfileFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.errorString()};

    QJsonParseError error;
    const QJsonObject content = QJsonDocument::fromJson(file.readAll(), &error).object();
    // Checked before the version, so that broken JSON is reported with the parser's message. Valid
    // JSON whose top level is not an object gives an empty object, whose version reads as 0.
    if (error.error != QJsonParseError::NoError)
        return Failure{error.errorString()};
    if (content["version"].toInt() != profileFileVersion)
        return Failure{"unknown version"};
    return content;
}

// The first match wins, and an entry without an "id" counts as 0. When nothing matches, the empty
// object returned is one that readProfile() refuses for lack of a name.
QJsonObject entryByID(const QJsonValue &list, int id)
{
    for (const QJsonValue entry : list.toArray()) {
        if (entry["id"].toInt() == id)
            return entry.toObject();
    }
    return {};
}

ProfileCatalogue::ProfileCatalogue(const QJsonObject &catalogue, QString iconsFolder)
    : m_iconsFolder(std::move(iconsFolder))
{
    const QJsonObject formats = catalogue["formats"].toObject();
    for (const QString &id : formats.keys()) {
        const QJsonValue entry = formats[id];
        auto format = std::make_shared<ProfileFormat>();
        format->id = id;
        format->muxer = entry["muxer"].toString();
        format->extension = entry["extension"].toString();
        // Codec entries are resolved separately for each format, so one encoder can have different
        // limits in two formats. Without a "video" list the format has no video codecs, which
        // makes its profiles audio-only.
        for (const QJsonValue use : entry["video"].toArray())
            format->videoCodecs << readVideoCodec(codecEntry(use, catalogue["videoCodecs"].toObject()));
        for (const QJsonValue use : entry["audio"].toArray())
            format->audioCodecs << readAudioCodec(codecEntry(use, catalogue["audioCodecs"].toObject()));
        m_formats.insert(id, std::move(format));
    }
}

Result<std::unique_ptr<ZvProfileItem>> ProfileCatalogue::readProfile(const QJsonObject &entry) const
{
    const QString name = entry["name"].toString();
    const auto format = m_formats.value(entry["format"].toString());
    if (name.isEmpty() || !format)
        return Failure{"a profile lacks its name or its format"};

    auto profile = std::make_unique<ZvProfileItem>(entry["id"].toInt(), format, nullptr);
    profile->setName(name);
    ZvProfileSettings &settings = profile->settings;
    settings.extension = format->extension;
    settings.formatName = format->muxer;
    settings.audioOnly = format->videoCodecs.isEmpty();
    // Without a "3d" object these read as 0, 0 and false.
    settings.mode3D = Mode3D(entry["3d"]["mode"].toInt());
    settings.depth3D = entry["3d"]["depth"].toInt();
    settings.switchLeftRight = entry["3d"]["switchLeftRight"].toBool();
    if (!settings.audioOnly)
        readVideoSettings(settings, entry["video"].toObject(), *format);
    readAudioSettings(settings, entry["audio"].toObject(), *format);

    // Has to follow both readers, as it judges the finished settings. On failure the half-made
    // profile is destroyed with its unique_ptr.
    if (const QString problem = format->problemWith(settings); !problem.isEmpty())
        return Failure{name + ": " + problem};
    return profile;
}

QJsonObject ProfileCatalogue::profileEntry(const ZvProfileItem &profile)
{
    const ZvProfileSettings &settings = profile.settings;
    // Zero and below become "source", which the readers turn back into their value for following
    // the source.
    const auto numberOrSource = [](double number) { return number > 0 ? QJsonValue(number) : sourceValue; };

    QJsonObject entry{{"id", profile.profileID()}, {"name", profile.name()}, {"format", profile.format()->id}};
    // Bit rates are divided down to whole kilobits. Those that came from readBitRate() are exact
    // multiples, so they survive a round trip unchanged.
    entry["audio"] = QJsonObject{{"codec", settings.audioCodec},
                                 {"sampleRate", numberOrSource(settings.sampleRate)},
                                 {"channels", numberOrSource(settings.channels)},
                                 {"bitRate", settings.audioBitRate / bitsPerKilobit}};
    if (!settings.audioOnly) {
        entry["video"] = QJsonObject{{"codec", settings.videoCodec},
                                     {"size", pairText(settings.width, 'x', settings.height)},
                                     {"aspect", pairText(settings.aspectNum, ':', settings.aspectDen)},
                                     {"frameRate", numberOrSource(double(settings.frameRate) / frameRateScale)},
                                     {"bitRate", settings.videoBitRate / bitsPerKilobit},
                                     {"parameters", settings.extraParameters}};
    }
    // The depth and the left-right switch are written only along with an active mode.
    if (settings.mode3D != Mode3D::Off) {
        entry["3d"] = QJsonObject{
            {"mode", int(settings.mode3D)}, {"depth", settings.depth3D}, {"switchLeftRight", settings.switchLeftRight}};
    }
    return entry;
}

QIcon ProfileCatalogue::icon(const QString &name) const
{
    return QIcon(m_iconsFolder + '/' + name + ".svg");
}

void ProfileCatalogue::giveUserIcons(ZvProfileItem &profile) const
{
    // Drops the extension's first character, its dot: ".mp4" leads to "user-mp4.svg". The settings
    // must therefore have their extension before this is called.
    profile.setIcons(icon("group-user"), icon("user-" + profile.settings.extension.mid(1)));
}
