#pragma once

#include "mediabridge/ciinput.h"
#include "mediabridge/cooutput.h"

#include <QIcon>
#include <QObject>

/// A row of ZvProfileModel, which owns it.
class ZvProfileModelItem : public QObject
{
    Q_OBJECT

public:
    enum ItemType { Type_Group = 1, Type_Profile = 2 };

    using QObject::QObject;

    virtual ItemType itemType() const = 0;
    QString name() const;
    QIcon icon() const;
    QIcon iconLarge() const;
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

    ItemType itemType() const override { return Type_Profile; }
    int profileID() const;

    bool isCUDASupportVideoCodec(const QString &codec) const;
    bool isATISupportVideoCodec(const QString &codec) const;
    /// Takes over the values that an item's records hold.
    bool adjustByOutput(const CIInput *input, const COOutput *output);

    ZvProfileSettings settings;
};
