#pragma once

#include "framework/result.h"
#include "profile/zvprofilegroup.h"

#include <QAbstractItemModel>
#include <QColor>

class ProfileCatalogue;

/// The output profiles as a tree of groups. An index's internal id is group << 16 | profile, and
/// look-ups go by that id, so a kept index stays good while rows come and go.
/// GUI thread only, but a loader may read it while a modal dialog keeps it from changing.
class ZvProfileModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    /// The groups that the model adds to the catalogue's.
    enum GroupID { GroupID_All = 1000, GroupID_RecentUsed = 1001, GroupID_User = 1002 };
    enum Role {
        DescriptionRole = Qt::UserRole,
        LargeIconRole,
        /// The name of the graphics-card encoding that is on show and takes the profile, or nothing.
        FlagRole,
    };

    static int groupIDOf(const QModelIndex &index) { return int(index.internalId() >> 16 & 0xFFFF); }
    static int profileIDOf(const QModelIndex &index) { return int(index.internalId() & 0xFFFF); }

    explicit ZvProfileModel(QObject *parent = nullptr);
    ~ZvProfileModel() override;

    /// False when the catalogue cannot be read. A damaged file of user or recent profiles is
    /// renamed to "<name>.damaged" and left out.
    bool loadProfileFromDB(const QString &cataloguePath, int profileSetID, const QString &iconsFolder,
                           const QString &userProfilesPath, const QString &recentProfilesPath);
    bool saveUserProfiles(const QString &path) const;
    bool saveRecentUsedProfiles(const QString &path) const;

    ZvProfileItem *profileByModelIndex(const QModelIndex &index) const;
    ZvProfileItem *profileByID(int profileID) const;
    ZvProfileModelItem *modelItemByModelIndexID(int internalID) const;
    ZvProfileGroup *groupByID(int groupID) const;
    ZvProfileAllGroup *groupAll() const;
    QModelIndex indexByGroupIDAndProfileID(int groupID, int profileID) const;
    /// The profile's index in its own group, not among all or the recently used ones.
    QModelIndex homeIndex(int profileID) const;

    /// Stores the profile's values under a name, on disk too. A user profile of that name is replaced
    /// and keeps its id. Nothing changes on a failure.
    Result<QModelIndex> saveUserProfile(const QString &name, const ZvProfileItem &values);
    Result<void> deleteUserProfile(const QModelIndex &index);
    bool isUserProfile(const QModelIndex &index) const;
    ZvProfileItem *userProfileByName(const QString &name) const;
    /// Puts the profile first among the recently used ones, on disk too.
    void markRecentUsed(const QModelIndex &index);

    /// The profile that new items get.
    QModelIndex defaultIndex() const;
    void setDefaultIndex(const QModelIndex &index);

    void setCUDAShow(bool show);
    void setATIShow(bool show);
    QColor flagColor() const;
    void setFlagColor(const QColor &color);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    /// The profile is gone by now, and the default is another one; the index still has its ids.
    void userprofileDelete(const QModelIndex &index);

private:
    template<typename Group = ZvProfileGroup>
    Group *addGroup(int groupID, const QString &name, const QIcon &icon);
    QModelIndex groupIndex(const ZvProfileGroup *group) const;
    void insertProfile(ZvProfileGroup *group, int position, ZvProfileItem *profile);
    void removeProfile(ZvProfileGroup *group, int profileID);
    void announceProfilesChanged();
    QString flagText(const ZvProfileItem &profile) const;

    void loadUserProfiles();
    void loadRecentUsedProfiles();
    void writeRecentUsedProfiles() const;
    void keepAside(const QString &path, const Failure &reason);
    Result<void> writeUserProfiles(const QString &path, const QList<ZvProfileItem *> &profiles, int nextID) const;
    Result<void> writeFile(const QString &path, const QJsonObject &content) const;

    std::unique_ptr<ProfileCatalogue> m_catalogue;
    QList<ZvProfileGroup *> m_groups;
    QString m_userProfilesPath;
    QString m_recentProfilesPath;
    QStringList m_untouchablePaths; ///< Damaged files that could not be moved away.
    int m_nextUserProfileID = 0;
    int m_defaultID = 0;
    bool m_cudaShown = false;
    bool m_atiShown = false;
    QColor m_flagColor;
};
