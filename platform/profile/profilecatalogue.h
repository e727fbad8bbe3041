#pragma once

#include "framework/result.h"
#include "profileformat.h"

#include <QHash>
#include <QJsonObject>

/// The version that the catalogue and the user's profile files carry.
inline constexpr int profileFileVersion = 1;

/// The top object of a profile file of this version.
Result<QJsonObject> readProfileFile(const QString &path);
/// The object with this "id" in a list; empty when there is none.
QJsonObject entryByID(const QJsonValue &list, int id);

/// The shipped formats, and the translation of profiles from and to JSON.
class ProfileCatalogue
{
public:
    ProfileCatalogue(const QJsonObject &catalogue, QString iconsFolder);

    /// A profile without icons. Values that the entry leaves out are its format's usual ones.
    Result<std::unique_ptr<ZvProfileItem>> readProfile(const QJsonObject &entry) const;
    static QJsonObject profileEntry(const ZvProfileItem &profile);

    QIcon icon(const QString &name) const;
    void giveUserIcons(ZvProfileItem &profile) const;

private:
    QHash<QString, std::shared_ptr<const ProfileFormat>> m_formats;
    QString m_iconsFolder;
};
