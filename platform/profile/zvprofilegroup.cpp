/*
 * Finds a profile's row in a group by its ID; the first match counts, and -1 means absent.
 */
#include "profile/zvprofilegroup.h"

ZvProfileGroup::ZvProfileGroup(int groupID, QObject *parent) : ZvProfileModelItem(parent), m_groupID(groupID) {}

int ZvProfileGroup::positionOf(int profileID) const
{
    const auto found = std::ranges::find(m_items, profileID, &ZvProfileItem::profileID);
    return found == m_items.end() ? -1 : int(found - m_items.begin());
}
