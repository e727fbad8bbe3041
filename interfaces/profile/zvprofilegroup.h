#pragma once

#include "profile/zvprofileitem.h"

/// A named list of profiles, which it does not own.
class ZvProfileGroup : public ZvProfileModelItem
{
    Q_OBJECT

public:
    ItemType itemType() const override { return Type_Group; }
    int groupID() const;
    int itemCount() const;
    ZvProfileItem *item(int position) const;
};

/// The group that holds every profile.
class ZvProfileAllGroup : public ZvProfileGroup
{
    Q_OBJECT
};
