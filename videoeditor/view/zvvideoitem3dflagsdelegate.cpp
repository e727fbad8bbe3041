/*
 * Paints one picture in the middle of an output row's cell to show sound alone, 3D or 2D, from a
 * large set in list mode and a small one in report mode.
 */
#include "view/zvvideoitem3dflagsdelegate.h"

#include "model/zvvideomodel.h"
#include "view/zvvideoview.h"

void ZvVideoItem3DFlagsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    constexpr QSize listSize(32, 32);
    constexpr QSize reportSize(21, 18);
    if (!videoModel() || !itemFromIndex(index))
        return;
    if (!isListMode())
        QStyledItemDelegate::paint(painter, option, index);

    bool hasVideo = false;
    bool is3D = false;
    // Both flags are passed for the model to set and count only when it returns true; other rows
    // get no picture.
    if (videoModel()->isOutputItem(index, hasVideo, is3D)) {
        const QSize size = zoomed(isListMode() ? listSize : reportSize);
        drawScaled(painter, centredOn(option.rect.center(), size), picture(hasVideo, is3D));
    }
}

QImage ZvVideoItem3DFlagsDelegate::picture(bool hasVideo, bool is3D) const
{
    const ZvVideoView *view = videoView();
    // Tested first, so is3D has no say in a row without video.
    if (!hasVideo)
        return isListMode() ? view->imgThumbOutputAudioImage() : view->imgThumbOutputAudioImageSmall();
    if (is3D)
        return isListMode() ? view->imgThumbOutput3DImage() : view->imgThumbOutput3DImageSmall();
    return isListMode() ? view->imgThumbOutput2DImage() : view->imgThumbOutput2DImageSmall();
}
