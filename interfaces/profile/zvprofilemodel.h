#pragma once

#include "profile/zvprofilegroup.h"

#include <QAbstractItemModel>
#include <QColor>

/// The output profiles as a tree of groups. An index's internal id is group << 16 | profile, and
/// look-ups go by that id, so a kept index stays good while rows come and go.
/// GUI thread only, but a loader may read it while a modal dialog keeps it from changing.
class ZvProfileModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static int groupIDOf(const QModelIndex &index) { return int(index.internalId() >> 16 & 0xFFFF); }
    static int profileIDOf(const QModelIndex &index) { return int(index.internalId() & 0xFFFF); }

    explicit ZvProfileModel(QObject *parent = nullptr);
    ~ZvProfileModel() override;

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
    void userprofileDelete(const QModelIndex &index);
};
