/*
 * Offers the profiles as a tree of two levels, groups and their profiles, to views and to
 * ZvProfileBox. loadProfileFromDB() builds it, and until that succeeds there are no groups. One
 * profile object can stand in several groups: its home group, the group of all profiles and
 * Recently Used. The model owns groups and profiles as child objects, while the groups hold plain
 * pointers. An index carries the IDs of group and profile instead of a pointer, and lookups go
 * through the group of all profiles, which therefore has to be complete whenever another group
 * shows a profile.
 */
#include "profile/zvprofilemodel.h"

#include "profilecatalogue.h"

#include <QJsonArray>

namespace {

// Group 2 with profile 0x8001 gives 0x28001. The profile ID has to fit into the lower 16 bits, or
// it would change the group. Profile ID 0 stands for the group itself.
quintptr packedID(int groupID, int profileID)
{
    return quintptr(groupID) << 16 | quintptr(profileID);
}

// These groups repeat profiles whose home is another group.
bool isCollection(int groupID)
{
    return groupID == ZvProfileModel::GroupID_All || groupID == ZvProfileModel::GroupID_RecentUsed;
}

} // namespace

ZvProfileModel::ZvProfileModel(QObject *parent) : QAbstractItemModel(parent) {}

ZvProfileModel::~ZvProfileModel() = default;

// The name is kept as source text for translation. The order of the calls is the order of the
// rows.
template<typename Group>
Group *ZvProfileModel::addGroup(int groupID, const QString &name, const QIcon &icon)
{
    auto *group = new Group(groupID, this);
    group->setCatalogueName(name);
    group->setIcons(icon, icon);
    m_groups << group;
    return group;
}

bool ZvProfileModel::loadProfileFromDB(const QString &cataloguePath, int profileSetID, const QString &iconsFolder,
                                       const QString &userProfilesPath, const QString &recentProfilesPath)
{
    const auto content = readProfileFile(cataloguePath);
    const QJsonObject set = content ? entryByID((*content)["profileSets"], profileSetID) : QJsonObject();
    // Checked before the reset begins, so a failed load leaves the present profiles in place.
    if (set.isEmpty()) {
        qWarning() << "No profiles in" << cataloguePath << content.failure().message;
        return false;
    }

    beginResetModel();
    // The lists are emptied before their objects go, so no group is left with pointers to deleted
    // profiles. Deleting the direct children covers groups and profiles alike, each once, although
    // a profile may be in several groups.
    m_groups.clear();
    qDeleteAll(findChildren<ZvProfileModelItem *>(Qt::FindDirectChildrenOnly));
    m_catalogue = std::make_unique<ProfileCatalogue>(*content, iconsFolder);
    m_userProfilesPath = userProfilesPath;
    m_recentProfilesPath = recentProfilesPath;
    m_untouchablePaths.clear();

    addGroup(GroupID_RecentUsed, QT_TRANSLATE_NOOP("ProfileCatalogue", "Recently Used"),
             m_catalogue->icon("group-recent"));
    QList<ZvProfileItem *> profiles;
    for (const QJsonValue entry : set["groups"].toArray()) {
        const QIcon groupIcon = m_catalogue->icon(entry["icon"].toString());
        ZvProfileGroup *group = addGroup(entry["id"].toInt(), entry["name"].toString(), groupIcon);
        for (const QJsonValue profileEntry : entry["profiles"].toArray()) {
            auto read = m_catalogue->readProfile(profileEntry.toObject());
            if (!read) {
                qWarning() << "Skipping a profile of" << cataloguePath << read.failure().message;
                // One unreadable catalogue profile costs only itself; the rest of its group is
                // still loaded.
                continue;
            }
            ZvProfileItem *profile = read->release();
            // The model takes over the ownership that release() gave up.
            profile->setParent(this);
            profile->setCatalogueName(profileEntry["name"].toString());
            profile->setDescription(profileEntry["description"].toString());
            profile->setIcons(groupIcon, m_catalogue->icon(profileEntry["icon"].toString()));
            group->m_items << profile;
        }
        profiles << group->m_items;
    }
    // The order matters from here on: loadUserProfiles() looks the user group up, the group of all
    // profiles copies the user's list, and loadRecentUsedProfiles() finds its profiles through the
    // group of all.
    ZvProfileGroup *userGroup =
        addGroup(GroupID_User, QT_TRANSLATE_NOOP("ProfileCatalogue", "My Profiles"), m_catalogue->icon("group-user"));
    loadUserProfiles();
    addGroup<ZvProfileAllGroup>(GroupID_All, QT_TRANSLATE_NOOP("ProfileCatalogue", "All Profiles"),
                                m_catalogue->icon("group-all"))
        ->m_items = profiles + userGroup->m_items;
    loadRecentUsedProfiles();
    endResetModel();
    return true;
}

ZvProfileItem *ZvProfileModel::profileByModelIndex(const QModelIndex &index) const
{
    // An index of another model could carry a matching ID by chance. The lookup by ID also makes
    // an outdated index of a deleted profile give null instead of a dangling pointer.
    return index.model() == this ? profileByID(profileIDOf(index)) : nullptr;
}

ZvProfileItem *ZvProfileModel::profileByID(int profileID) const
{
    const ZvProfileGroup *all = groupAll();
    return all ? all->item(all->positionOf(profileID)) : nullptr;
}

ZvProfileModelItem *ZvProfileModel::modelItemByModelIndexID(int internalID) const
{
    // Going through quint32 keeps the sign bit of a negative int from spreading into the upper
    // half of a 64-bit ID.
    const QModelIndex index = createIndex(0, 0, quintptr(quint32(internalID)));
    if (profileIDOf(index) == 0)
        return groupByID(groupIDOf(index));
    return profileByModelIndex(index);
}

ZvProfileGroup *ZvProfileModel::groupByID(int groupID) const
{
    const auto found = std::ranges::find(m_groups, groupID, &ZvProfileGroup::groupID);
    return found == m_groups.end() ? nullptr : *found;
}

ZvProfileAllGroup *ZvProfileModel::groupAll() const
{
    return qobject_cast<ZvProfileAllGroup *>(groupByID(GroupID_All));
}

QModelIndex ZvProfileModel::indexByGroupIDAndProfileID(int groupID, int profileID) const
{
    const ZvProfileGroup *group = groupByID(groupID);
    const int row = group ? group->positionOf(profileID) : -1;
    return row < 0 ? QModelIndex() : createIndex(row, 0, packedID(groupID, profileID));
}

// The index in the group that a profile belongs to. It outlasts the changes in Recently Used,
// where rows move and drop out.
QModelIndex ZvProfileModel::homeIndex(int profileID) const
{
    for (const ZvProfileGroup *group : m_groups) {
        if (!isCollection(group->groupID()) && group->positionOf(profileID) >= 0)
            return indexByGroupIDAndProfileID(group->groupID(), profileID);
    }
    return {};
}

QModelIndex ZvProfileModel::defaultIndex() const
{
    // The default is remembered by ID. If it was never set, or its profile has been deleted, the
    // first profile of all takes its place.
    if (const QModelIndex chosen = homeIndex(m_defaultID); chosen.isValid())
        return chosen;
    const ZvProfileItem *first = groupAll() ? groupAll()->item(0) : nullptr;
    return first ? homeIndex(first->profileID()) : QModelIndex();
}

void ZvProfileModel::setDefaultIndex(const QModelIndex &index)
{
    m_defaultID = profileIDOf(index);
}

void ZvProfileModel::setCUDAShow(bool show)
{
    m_cudaShown = show;
    announceProfilesChanged();
}

void ZvProfileModel::setATIShow(bool show)
{
    m_atiShown = show;
    announceProfilesChanged();
}

QColor ZvProfileModel::flagColor() const
{
    return m_flagColor;
}

void ZvProfileModel::setFlagColor(const QColor &color)
{
    m_flagColor = color;
    announceProfilesChanged();
}

QModelIndex ZvProfileModel::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() asks rowCount(), so past this check the group exists and the row is within its
    // list.
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return groupIndex(m_groups[row]);
    const ZvProfileGroup *group = groupByID(groupIDOf(parent));
    return createIndex(row, 0, packedID(group->groupID(), group->item(row)->profileID()));
}

QModelIndex ZvProfileModel::parent(const QModelIndex &child) const
{
    return profileIDOf(child) == 0 ? QModelIndex() : groupIndex(groupByID(groupIDOf(child)));
}

int ZvProfileModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    // Profiles have no children, which ends the tree at the second level.
    const ZvProfileGroup *group = profileIDOf(parent) == 0 ? groupByID(groupIDOf(parent)) : nullptr;
    return group ? group->itemCount() : 0;
}

int ZvProfileModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ZvProfileModel::data(const QModelIndex &index, int role) const
{
    const ZvProfileModelItem *item = modelItemByModelIndexID(int(index.internalId()));
    if (!item)
        return {};
    const auto *profile = qobject_cast<const ZvProfileItem *>(item);
    switch (role) {
    case Qt::DisplayRole:
        return item->name();
    case Qt::DecorationRole:
        return item->icon();
    case LargeIconRole:
        return item->iconLarge();
    case Qt::ToolTipRole:
        // As markup, so that a name which looks like markup stays text.
        return profile ? QStringLiteral("<nobr><b>%1</b><br>%2</nobr>")
                             .arg(profile->name().toHtmlEscaped(), profile->description().toHtmlEscaped())
                       : QVariant();
    case DescriptionRole:
        return profile ? profile->description() : QVariant();
    case FlagRole:
        return profile ? flagText(*profile) : QVariant();
    default:
        return {};
    }
}

QString ZvProfileModel::flagText(const ZvProfileItem &profile) const
{
    // Both makers' checks give the same answer for a codec, so with both shown the NVIDIA flag
    // wins.
    if (m_cudaShown && profile.isCUDASupportVideoCodec(profile.settings.videoCodec))
        return tr("NVIDIA GPU");
    if (m_atiShown && profile.isATISupportVideoCodec(profile.settings.videoCodec))
        return tr("AMD GPU");
    return {};
}

QModelIndex ZvProfileModel::groupIndex(const ZvProfileGroup *group) const
{
    return group ? createIndex(int(m_groups.indexOf(group)), 0, packedID(group->groupID(), 0)) : QModelIndex();
}

// The position may be 0 up to the item count, which appends. Views rely on the list changing
// between the begin and end calls.
void ZvProfileModel::insertProfile(ZvProfileGroup *group, int position, ZvProfileItem *profile)
{
    beginInsertRows(groupIndex(group), position, position);
    group->m_items.insert(position, profile);
    endInsertRows();
}

// Takes the profile out of this one group without deleting it. A profile that is not in the group
// is ignored.
void ZvProfileModel::removeProfile(ZvProfileGroup *group, int profileID)
{
    const int position = group->positionOf(profileID);
    if (position < 0)
        return;
    beginRemoveRows(groupIndex(group), position, position);
    group->m_items.removeAt(position);
    endRemoveRows();
}

void ZvProfileModel::announceProfilesChanged()
{
    // A dataChanged signal covers rows under one parent, so each group with profiles gets its own.
    // Empty groups have no last row to name.
    for (const ZvProfileGroup *group : std::as_const(m_groups)) {
        const QModelIndex parent = groupIndex(group);
        if (group->itemCount() > 0)
            emit dataChanged(index(0, 0, parent), index(group->itemCount() - 1, 0, parent));
    }
}
