#pragma once

#include "model/zvcrophelper.h"
#include "model/zvwatermarkhelper.h"
#include "preview/pictureframe.h"

class ZvVideoModelItem;

/// An editor's working copy of an item's settings. It has a text picture of its own, so nothing
/// done to it shows in the item.
struct EditState
{
    EditState() { watermark.ensureTextImageFile(); }

    /// Whether the item has the records that load() copies.
    static bool canHold(const ZvVideoModelItem *item);
    void load(const ZvVideoModelItem &item, const COOutput &itemOutput);
    /// Holds nothing of any item: a source without streams and a new item's settings.
    void clear();

    bool hasVideo() const { return input.mediaInfo.hasVideo; }
    PictureFrame sourceFrame() const { return PictureFrame::ofSource(input); }
    /// The frame in whose pixels the watermark is measured.
    PictureFrame outputFrame() const { return PictureFrame::ofOutput(input, output); }

    QRect cropRect() const;
    QRect watermarkRect() const;
    /// Brings the watermark's fractions up to date with its rectangle.
    void storeWatermarkFractions();

    // Comparisons with an item that it can hold.
    bool cropDiffersFrom(const ZvVideoModelItem &item) const;
    bool pictureEffectDiffersFrom(const ZvVideoModelItem &item) const;
    /// The switch, the rectangle and the transparency; not what the watermark shows.
    bool watermarkPlacementDiffersFrom(const ZvVideoModelItem &item) const;
    bool watermarkTextDiffersFrom(const ZvVideoModelItem &item) const;

    CIInput input{};
    COOutput output{};
    ZvCropHelper crop;
    ZvWatermarkHelper watermark;
};
