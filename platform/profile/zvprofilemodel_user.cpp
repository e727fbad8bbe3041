// The profiles that belong to the user: the saved ones and the recently used ones.

#include "profile/zvprofilemodel.h"

#include "profilecatalogue.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

// The catalogue's ids stay below this range.
constexpr int firstUserProfileID = 0x8000;
// The highest ID that fits into the 16 bits an index has for the profile.
constexpr int lastUserProfileID = 0xFFFF;
constexpr int recentProfileLimit = 8;

using Profiles = std::vector<std::unique_ptr<ZvProfileItem>>;

Result<QJsonObject> readProfileList(const QString &path)
{
    auto content = readProfileFile(path);
    // Valid JSON without the list counts as a failure too, so that the callers set the file aside
    // instead of taking it for an empty one.
    if (content && !content->value("profiles").isArray())
        return Failure{"no list of profiles"};
    return content;
}

// All or nothing, unlike the catalogue, where a bad profile is skipped. The user's file is later
// rewritten from the list in memory, so a profile skipped here would be lost with the next save.
Result<Profiles> readUserProfiles(const QJsonObject &content, const ProfileCatalogue &catalogue)
{
    Profiles profiles;
    QSet<int> ids;
    for (const QJsonValue entry : content["profiles"].toArray()) {
        auto profile = catalogue.readProfile(entry.toObject());
        if (!profile)
            return profile.failure();
        const int id = (*profile)->profileID();
        if (id < firstUserProfileID || id > lastUserProfileID || ids.contains(id))
            return Failure{"a profile has a wrong id"};
        ids << id;
        profiles.push_back(std::move(*profile));
    }
    return profiles;
}

} // namespace

void ZvProfileModel::loadUserProfiles()
{
    m_nextUserProfileID = firstUserProfileID;
    // No file is the normal state before the first save, not damage.
    if (!QFileInfo::exists(m_userProfilesPath))
        return;
    const auto content = readProfileList(m_userProfilesPath);
    auto profiles = content ? readUserProfiles(*content, *m_catalogue) : content.failure();
    if (!profiles) {
        keepAside(m_userProfilesPath, profiles.failure());
        return;
    }

    // The stored number keeps IDs of deleted profiles from being used again. With nextID 0x8005
    // and 0x8002 as the highest profile, the next one gets 0x8005. If the number is missing or too
    // low, the highest ID plus one counts.
    m_nextUserProfileID = std::max(m_nextUserProfileID, (*content)["nextID"].toInt());
    for (auto &profile : *profiles) {
        m_nextUserProfileID = std::max(m_nextUserProfileID, profile->profileID() + 1);
        m_catalogue->giveUserIcons(*profile);
        profile->setParent(this);
        // Needs no row signals, because this runs inside the model reset of loadProfileFromDB().
        groupByID(GroupID_User)->m_items << profile.release();
    }
}

void ZvProfileModel::loadRecentUsedProfiles()
{
    const QString &path = m_recentProfilesPath;
    if (!QFileInfo::exists(path))
        return;
    const auto content = readProfileList(path);
    if (!content) {
        keepAside(path, content.failure());
        return;
    }

    QList<ZvProfileItem *> &recent = groupByID(GroupID_RecentUsed)->m_items;
    for (const QJsonValue id : (*content)["profiles"].toArray()) {
        ZvProfileItem *profile = profileByID(id.toInt());
        // Profiles that no longer exist, repeated ones and those past the limit are dropped
        // silently.
        if (profile && !recent.contains(profile) && recent.size() < recentProfileLimit)
            recent << profile;
    }
}

// Renames a file that could not be read, so that the next save does not overwrite it. Earlier
// copies stay: the names tried are ".damaged", ".damaged2", ".damaged3" and so on.
void ZvProfileModel::keepAside(const QString &path, const Failure &reason)
{
    QString aside = path + ".damaged";
    for (int number = 2; QFileInfo::exists(aside); ++number)
        aside = path + ".damaged" + QString::number(number);
    qWarning() << "Starting without" << path << reason.message;
    // If the file cannot be moved, writeFile() refuses this path until the next load.
    if (!QFile::rename(path, aside))
        m_untouchablePaths << path;
}

Result<void> ZvProfileModel::writeFile(const QString &path, const QJsonObject &content) const
{
    if (m_untouchablePaths.contains(path))
        return Failure{tr("\"%1\" is damaged and could not be moved away.").arg(path)};

    QJsonObject versioned = content;
    versioned["version"] = profileFileVersion;
    // QSaveFile replaces the old file only on commit(), so a failed write leaves the previous
    // content intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(versioned).toJson()) < 0 || !file.commit())
        return Failure{tr("\"%1\" could not be written: %2").arg(path, file.errorString())};
    return {};
}

Result<void> ZvProfileModel::writeUserProfiles(const QString &path, const QList<ZvProfileItem *> &profiles,
                                               int nextID) const
{
    QJsonArray entries;
    for (const ZvProfileItem *profile : profiles)
        entries << ProfileCatalogue::profileEntry(*profile);
    return writeFile(path, {{"nextID", nextID}, {"profiles", entries}});
}

bool ZvProfileModel::saveUserProfiles(const QString &path) const
{
    // Without a catalogue the file was never read, and an empty list must not replace it.
    const ZvProfileGroup *group = groupByID(GroupID_User);
    return group && writeUserProfiles(path, group->items(), m_nextUserProfileID);
}

void ZvProfileModel::writeRecentUsedProfiles() const
{
    // At once, so that a crash or a kill does not take the choices back.
    if (!m_recentProfilesPath.isEmpty())
        saveRecentUsedProfiles(m_recentProfilesPath);
}

// Stores the IDs alone, the latest first; the values stay in the catalogue and in the user's file.
bool ZvProfileModel::saveRecentUsedProfiles(const QString &path) const
{
    const ZvProfileGroup *group = groupByID(GroupID_RecentUsed);
    if (!group)
        return false;
    QJsonArray ids;
    for (const ZvProfileItem *profile : group->items())
        ids << profile->profileID();
    return bool(writeFile(path, {{"profiles", ids}}));
}

// Saves the values under a name, replacing the user's profile of that name if there is one. The
// file is written first and the model follows only on success, so the two stay in step.
Result<QModelIndex> ZvProfileModel::saveUserProfile(const QString &name, const ZvProfileItem &values)
{
    ZvProfileGroup *group = groupByID(GroupID_User);
    if (!group || !values.format() || name.isEmpty())
        return Failure{tr("A profile needs a name and a format.")};
    if (const QString problem = values.format()->problemWith(values.settings); !problem.isEmpty())
        return Failure{problem};
    ZvProfileItem *replaced = userProfileByName(name);
    // A replaced profile keeps its ID, so whatever refers to it stays valid. It also needs no new
    // number and can still be saved when the range is used up.
    const int id = replaced ? replaced->profileID() : m_nextUserProfileID;
    if (id > lastUserProfileID)
        return Failure{tr("There is no room for more profiles.")};

    ZvProfileItem saved(id, values.format(), nullptr);
    saved.setName(name);
    saved.settings = values.settings;
    m_catalogue->giveUserIcons(saved);

    QList<ZvProfileItem *> profiles = group->items();
    // The list is a copy that borrows the local object just for writing; the model's own list is
    // untouched so far.
    if (replaced)
        profiles[group->positionOf(id)] = &saved;
    else
        profiles << &saved;
    // A new profile 0x8003 moves the number on to 0x8004, while replacing 0x8001 leaves it at
    // 0x8003.
    const int nextID = std::max(m_nextUserProfileID, id + 1);
    if (const auto written = writeUserProfiles(m_userProfilesPath, profiles, nextID); !written)
        return written.failure();

    m_nextUserProfileID = nextID;
    if (replaced) {
        // The object stays the same, so all groups that hold it show the new values.
        replaced->copyFrom(saved);
        announceProfilesChanged();
    } else {
        auto *profile = new ZvProfileItem(&saved, this);
        // The group of all profiles comes first, because data() finds profiles through it. A view
        // that learns of the new row in the user's group can then read it at once.
        insertProfile(groupAll(), groupAll()->itemCount(), profile);
        insertProfile(group, group->itemCount(), profile);
    }
    return homeIndex(id);
}

Result<void> ZvProfileModel::deleteUserProfile(const QModelIndex &index)
{
    if (!isUserProfile(index))
        return Failure{tr("Only your own profiles can be deleted.")};
    ZvProfileItem *profile = profileByModelIndex(index);
    // Taken before the removal, since afterwards the profile has no home to find.
    const QModelIndex home = homeIndex(profile->profileID());

    QList<ZvProfileItem *> remaining = groupByID(GroupID_User)->items();
    remaining.removeOne(profile);
    if (auto written = writeUserProfiles(m_userProfilesPath, remaining, m_nextUserProfileID); !written)
        return written;

    // The group of all profiles comes last, so that the profile can still be looked up while
    // another group shows it. Only then is the object deleted.
    for (const int groupID : {GroupID_RecentUsed, GroupID_User, GroupID_All})
        removeProfile(groupByID(groupID), profile->profileID());
    delete profile;
    writeRecentUsedProfiles();
    // The profile is gone by now: receivers can read the ID from the index but get null when they
    // look the profile up.
    emit userprofileDelete(home);
    return {};
}

bool ZvProfileModel::isUserProfile(const QModelIndex &index) const
{
    // Goes by the ID and not the group, so a user's profile is also recognised in Recently Used or
    // among all profiles.
    return profileByModelIndex(index) && profileIDOf(index) >= firstUserProfileID;
}

ZvProfileItem *ZvProfileModel::userProfileByName(const QString &name) const
{
    const ZvProfileGroup *group = groupByID(GroupID_User);
    if (!group)
        return nullptr;
    // Letter case counts, so "Phone" and "phone" are two profiles.
    const auto found = std::ranges::find(group->items(), name, &ZvProfileItem::name);
    return found == group->items().end() ? nullptr : *found;
}

void ZvProfileModel::markRecentUsed(const QModelIndex &index)
{
    ZvProfileItem *profile = profileByModelIndex(index);
    if (!profile)
        return;
    ZvProfileGroup *recent = groupByID(GroupID_RecentUsed);
    // Taking the profile out first keeps it from appearing twice when it is chosen again.
    removeProfile(recent, profile->profileID());
    insertProfile(recent, 0, profile);
    // With eight entries, a new one makes nine, and the one at position 8 drops out.
    if (const ZvProfileItem *oldest = recent->item(recentProfileLimit))
        removeProfile(recent, oldest->profileID());
    writeRecentUsedProfiles();
}
