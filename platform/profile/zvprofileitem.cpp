/*
 * Holds the name, icons, format and settings of a profile and moves the settings to and from the
 * engine's COOutput record. Names and descriptions from the catalogue are kept as source text and
 * translated on reading, while names set with setName() stay as they are. The format decides which
 * codecs exist, so setVideoCodec() asks it before changing a value, and adjustByOutput() goes
 * through setVideoCodec() before it takes over the rest of a record. Without a format no other
 * codec can be set.
 */
#include "profile/zvprofileitem.h"

#include "profileformat.h"

#include <QCoreApplication>

namespace {

// The English text itself is the key of the translation, so a text without an entry comes back
// unchanged.
QString catalogueText(const QString &english)
{
    return QCoreApplication::translate("ProfileCatalogue", qUtf8Printable(english));
}

} // namespace

QString ZvProfileModelItem::name() const
{
    return m_nameIsTranslated ? catalogueText(m_name) : m_name;
}

void ZvProfileModelItem::setName(const QString &name)
{
    m_name = name;
    m_nameIsTranslated = false;
}

void ZvProfileModelItem::setCatalogueName(const QString &name)
{
    m_name = name;
    m_nameIsTranslated = true;
}

void ZvProfileModelItem::setIcons(const QIcon &icon, const QIcon &iconLarge)
{
    m_icon = icon;
    m_iconLarge = iconLarge;
}

// The 3D values and the extra parameters are not written here; a caller that needs them in the
// output has to pass them on separately.
void ZvProfileSettings::writeTo(COOutput &output) const
{
    setFieldText(output.formatName, formatName.trimmed());
    output.audioOnly = audioOnly ? 1 : 0;
    setFieldText(output.videoCodec, videoCodec.trimmed());
    output.width = width;
    output.height = height;
    output.frameRate = frameRate;
    output.videoBitRate = videoBitRate;
    output.aspectNum = aspectNum;
    output.aspectDen = aspectDen;
    setFieldText(output.audioCodec, audioCodec.trimmed());
    output.sampleRate = sampleRate;
    output.channels = channels;
    output.audioBitRate = audioBitRate;
}

ZvProfileItem::ZvProfileItem(QObject *parent) : ZvProfileModelItem(parent) {}

// A null profile gives an empty item with no format, so callers can pass on a failed lookup.
ZvProfileItem::ZvProfileItem(const ZvProfileItem *other, QObject *parent) : ZvProfileModelItem(parent)
{
    if (other)
        copyFrom(*other);
}

ZvProfileItem::ZvProfileItem(int profileID, std::shared_ptr<const ProfileFormat> format, QObject *parent)
    : ZvProfileModelItem(parent), m_profileID(profileID), m_format(std::move(format))
{}

void ZvProfileItem::copyFrom(const ZvProfileItem &other)
{
    // The copy gets the name as it reads in the current language and no longer follows a change of
    // language. The description is copied as source text and still does.
    setName(other.name());
    setIcons(other.icon(), other.iconLarge());
    settings = other.settings;
    m_profileID = other.m_profileID;
    m_format = other.m_format;
    m_description = other.m_description;
}

QString ZvProfileItem::description() const
{
    // Profiles without a text of their own are described by their current settings.
    if (m_description.isEmpty())
        return m_format ? m_format->summary(settings) : QString();
    return catalogueText(m_description);
}

bool ZvProfileItem::isCUDASupportVideoCodec(const QString &codec) const
{
    const VideoCodec *found = m_format ? m_format->videoCodec(codec) : nullptr;
    return found && found->hasGpuEncoder;
}

bool ZvProfileItem::isATISupportVideoCodec(const QString &codec) const
{
    // The engine drives the same codecs on the cards of both makers.
    return isCUDASupportVideoCodec(codec);
}

bool ZvProfileItem::setVideoCodec(const QString &codec)
{
    // Keeps the extra parameters and the bit rate when the codec stays the same.
    if (codec == settings.videoCodec)
        return true;
    const VideoCodec *found = m_format ? m_format->videoCodec(codec) : nullptr;
    if (!found)
        return false;

    settings.videoCodec = codec;
    settings.extraParameters = found->parameters;
    if (found->hasFixedBitRate())
        settings.videoBitRate = found->bitRate;
    // Comes last, so that the format fits the other values to the new codec and its bit rate.
    settings = m_format->fitted(settings);
    return true;
}

bool ZvProfileItem::adjustByOutput(const CIInput *input, const COOutput *output)
{
    // The record's extra parameters are of no use here: they are those of the last run, if there was one.
    if (!input || !output || fieldText(output->formatName) != settings.formatName
        || !setVideoCodec(fieldText(output->videoCodec)))
        return false;

    // These follow setVideoCodec(), which may have altered them to suit the codec; the record's
    // values win. They are not checked here. Up to this point a mismatch has returned false with
    // the settings untouched.
    settings.width = output->width;
    settings.height = output->height;
    settings.frameRate = output->frameRate;
    settings.videoBitRate = output->videoBitRate;
    settings.aspectNum = output->aspectNum;
    settings.aspectDen = output->aspectDen;
    settings.audioCodec = fieldText(output->audioCodec);
    settings.sampleRate = output->sampleRate;
    settings.channels = output->channels;
    settings.audioBitRate = output->audioBitRate;

    // An audio profile, or an input without video, keeps the 3D values it had.
    if (!settings.audioOnly && input->mediaInfo.hasVideo) {
        settings.mode3D = input->output3DMode();
        const bool is3D = settings.mode3D != Mode3D::Off;
        settings.depth3D = is3D ? input->video3D.depth : 0;
        settings.switchLeftRight = is3D && input->video3D.switchLeftRight;
    }
    return true;
}
