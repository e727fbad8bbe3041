#pragma once

#include "profile/zvprofileitem.h"

/// A named list of profiles, which it does not own.
class ZvProfileGroup : public ZvProfileModelItem
{
    Q_OBJECT

public:
    ZvProfileGroup(int groupID, QObject *parent);

    ItemType itemType() const override { return Type_Group; }
    int groupID() const { return m_groupID; }
    int itemCount() const { return int(m_items.size()); }
    /// Null for a position out of range.
    ZvProfileItem *item(int position) const { return m_items.value(position); }
    const QList<ZvProfileItem *> &items() const { return m_items; }
    /// -1 when the group does not hold that profile.
    int positionOf(int profileID) const;

private:
    friend class ZvProfileModel;

    int m_groupID;
    QList<ZvProfileItem *> m_items;
};

/// The group that holds every profile.
class ZvProfileAllGroup : public ZvProfileGroup
{
    Q_OBJECT

public:
    using ZvProfileGroup::ZvProfileGroup;
};
