#pragma once

#include "model/zvvideomodelitem.h"

/// Visits the rows below the parent, in order and each before its children, until the test accepts one.
template<typename Test>
ZvVideoModelItem *findRowBelow(const ZvVideoModelItem *parent, const Test &test)
{
    for (int row = 0; row < parent->itemCount(); ++row) {
        ZvVideoModelItem *item = parent->item(row);
        if (test(item))
            return item;
        if (ZvVideoModelItem *found = findRowBelow(item, test))
            return found;
    }
    return nullptr;
}

template<typename Visit>
void forEachRowBelow(const ZvVideoModelItem *parent, const Visit &visit)
{
    findRowBelow(parent, [&visit](ZvVideoModelItem *item) {
        visit(item);
        return false;
    });
}

/// Whether the item is the ancestor itself or lies anywhere below it.
inline bool isWithin(const ZvVideoModelItem *item, const ZvVideoModelItem *ancestor)
{
    while (item && item != ancestor)
        item = item->parentItem();
    return item != nullptr;
}
