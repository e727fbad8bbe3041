#pragma once

#include "model/zvdiscitem.h"

/// One view of a Blu-ray. Its children are either its playlists or its stream files.
class ZvBDItem : public ZvDiscItem
{
    Q_OBJECT

public:
    explicit ZvBDItem(ZvVideoModel *model, QObject *parent = nullptr) : ZvDiscItem(model, parent) {}

    ItemType itemType() const override { return Type_BDItem; }
    bool isContainBDItem() const override { return true; }
};

/// A playlist or a stream file.
class ZvBDMediaItem : public ZvDiscMediaItem
{
    Q_OBJECT

public:
    explicit ZvBDMediaItem(ZvVideoModel *model, QObject *parent = nullptr) : ZvDiscMediaItem(model, parent) {}

    ItemType itemType() const override { return Type_BDMediaItem; }
    bool isContainBDItem() const override { return true; }
};
