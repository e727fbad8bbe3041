/*
 * Copies an item's input, output, crop and watermark settings into a working copy, and later tells
 * which groups of them differ from the item. load() and the comparisons dereference the item's
 * records unchecked, so canHold() must be true for the item first. Rectangles are compared as
 * QRect values built from the records' four numbers.
 */
#include "editors/editstate.h"

#include "model/zvvideomodelitem.h"

namespace {

template<typename Block>
QRect rectOf(const Block &block)
{
    return {block.x, block.y, block.width, block.height};
}

} // namespace

bool EditState::canHold(const ZvVideoModelItem *item)
{
    return item && item->input() && item->zvCropHelper() && item->zvWatermarkHelper();
}

void EditState::load(const ZvVideoModelItem &item, const COOutput &itemOutput)
{
    input = *item.input();
    // A trim below the shortest length is taken as running to the end: a duration of 60000 with a
    // start at 10000 gives 50000.
    if (input.trimLength < CIInput::shortestTrim)
        input.trimLength = input.mediaInfo.duration - input.trimStart;
    output = itemOutput;
    crop = *item.zvCropHelper();
    watermark.takeLook(*item.zvWatermarkHelper());
    watermark.takePlace(*item.zvWatermarkHelper());
    watermark.activate(input.watermark);
}

void EditState::clear()
{
    input = {};
    initInput(input, {}, {});
    output = {};
    crop = {};
    // A default helper supplies the look and the place, so no text or position of the last item
    // stays behind.
    const ZvWatermarkHelper unset;
    watermark.takeLook(unset);
    watermark.takePlace(unset);
    watermark.activate(input.watermark);
}

QRect EditState::cropRect() const
{
    return rectOf(input.crop);
}

QRect EditState::watermarkRect() const
{
    return rectOf(input.watermark);
}

void EditState::storeWatermarkFractions()
{
    // QSizeF makes the divisions below fractional: x 192 in a frame 1920 wide gives 0.1. An empty
    // frame leaves the old fractions standing, as there is nothing to divide by.
    const QSizeF frame = outputFrame().size;
    if (frame.isEmpty())
        return;
    watermark.left = input.watermark.x / frame.width();
    watermark.top = input.watermark.y / frame.height();
    watermark.width = input.watermark.width / frame.width();
    watermark.height = input.watermark.height / frame.height();
}

bool EditState::cropDiffersFrom(const ZvVideoModelItem &item) const
{
    const ZvCropHelper &stored = *item.zvCropHelper();
    // The aspect mode counts only while the rule is on; a different choice in a switched-off list
    // is no difference.
    return cropRect() != rectOf(item.input()->crop) || input.zoomMode != item.input()->zoomMode
           || crop.keepAspectRatio != stored.keepAspectRatio
           || (crop.keepAspectRatio && crop.aspectMode != stored.aspectMode);
}

bool EditState::pictureEffectDiffersFrom(const ZvVideoModelItem &item) const
{
    const CIEffect &own = input.effect;
    const CIEffect &stored = item.input()->effect;
    // The negations compare deinterlacing as on or off, whatever non-zero value stands for on. The
    // volume is not compared here.
    return own.brightness != stored.brightness || own.contrast != stored.contrast || own.hue != stored.hue
           || own.saturation != stored.saturation || !own.deinterlace != !stored.deinterlace;
}

bool EditState::watermarkPlacementDiffersFrom(const ZvVideoModelItem &item) const
{
    const AVWaterMark &stored = item.input()->watermark;
    return watermark.enabled != item.zvWatermarkHelper()->enabled || watermarkRect() != rectOf(stored)
           || input.watermark.transparency != stored.transparency;
}

bool EditState::watermarkTextDiffersFrom(const ZvVideoModelItem &item) const
{
    const ZvWatermarkHelper &stored = *item.zvWatermarkHelper();
    return watermark.text != stored.text || watermark.font != stored.font || watermark.color != stored.color;
}
