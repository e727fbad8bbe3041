#pragma once

#include "mediabridge/ciinput.h"
#include "mediabridge/cooutput.h"

#include <QIcon>
#include <QObject>

#include <memory>

struct ProfileFormat;

/// A row of ZvProfileModel, which owns it.
class ZvProfileModelItem : public QObject
{
    Q_OBJECT

public:
    enum ItemType { Type_Group = 1, Type_Profile = 2 };

    /// The sizes that icon() and iconLarge() are made for.
    static constexpr QSize iconSize{20, 20};
    static constexpr QSize iconLargeSize{48, 38};

    using QObject::QObject;

    virtual ItemType itemType() const = 0;
    QString name() const;
    void setName(const QString &name);
    /// An English name, which is shown in whatever language is in use.
    void setCatalogueName(const QString &name);
    /// A small sign that stands beside the name.
    QIcon icon() const { return m_icon; }
    /// A badge that tells the profile without its name.
    QIcon iconLarge() const { return m_iconLarge; }
    void setIcons(const QIcon &icon, const QIcon &iconLarge);

private:
    QString m_name;
    bool m_nameIsTranslated = false;
    QIcon m_icon;
    QIcon m_iconLarge;
};

/// The values of a profile. Those that COOutput has too mean the same there.
struct ZvProfileSettings
{
    QString extension; ///< With its dot.
    QString formatName;
    bool audioOnly = false;
    Mode3D mode3D = Mode3D::Off;
    int depth3D = 0;
    bool switchLeftRight = false;
    QString videoCodec;
    int width = 0;
    int height = 0;
    int frameRate = COOutput::sourceFrameRate;
    int videoBitRate = 0;
    int aspectNum = 0;
    int aspectDen = 0;
    QString audioCodec;
    int sampleRate = 0;
    int channels = 0;
    int audioBitRate = 0;
    QString extraParameters;
    QStringList videoCodecChoices; ///< The video codecs that the profile can be switched to.

    /// Writes the record's profile fields: all but the path and the extra parameters.
    void writeTo(COOutput &output) const;

    friend bool operator==(const ZvProfileSettings &, const ZvProfileSettings &) = default;
};

/// An output profile.
class ZvProfileItem : public ZvProfileModelItem
{
    Q_OBJECT

public:
    explicit ZvProfileItem(QObject *parent = nullptr);
    ZvProfileItem(const ZvProfileItem *other, QObject *parent);
    ZvProfileItem(int profileID, std::shared_ptr<const ProfileFormat> format, QObject *parent);

    void copyFrom(const ZvProfileItem &other);

    ItemType itemType() const override { return Type_Profile; }
    int profileID() const { return m_profileID; }
    /// What the settings may be; null for a blank profile.
    std::shared_ptr<const ProfileFormat> format() const { return m_format; }
    /// One line on what the profile is for or, failing that, on its settings.
    QString description() const;
    /// In English, like a catalogue name.
    void setDescription(const QString &description) { m_description = description; }

    bool isCUDASupportVideoCodec(const QString &codec) const;
    bool isATISupportVideoCodec(const QString &codec) const;
    /// Switches to another of the format's video codecs, with the encoder parameters that go with it.
    bool setVideoCodec(const QString &codec);
    /// Takes over the values that an item's records hold.
    bool adjustByOutput(const CIInput *input, const COOutput *output);

    ZvProfileSettings settings;

private:
    int m_profileID = 0;
    std::shared_ptr<const ProfileFormat> m_format;
    QString m_description;
};
