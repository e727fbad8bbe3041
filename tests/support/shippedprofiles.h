#pragma once

#include "framework/wkresourcemgr.h"
#include "profile/zvprofilemodel.h"

/// The shipped catalogue with the user's files, as the main window loads them.
class ShippedProfiles : public ZvProfileModel
{
public:
    ShippedProfiles()
    {
        loadProfileFromDB(WkResourceMgr::profileFilePath(), 1, WkResourceMgr::profileIconsPath(),
                          WkResourceMgr::profileUserGroupFilePath(), WkResourceMgr::profileRecentUsedGroupFilePath());
    }

    /// The profile of that name, which must exist.
    QModelIndex named(const QString &name) const
    {
        for (const ZvProfileItem *profile : groupAll()->items()) {
            if (profile->name() == name)
                return homeIndex(profile->profileID());
        }
        qFatal("No profile named %s", qPrintable(name));
    }
};
