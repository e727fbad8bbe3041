#pragma once

#include "view/zvvideoitemdelegate.h"

/// The Type cell: whether a row's output is 2D, 3D or sound alone.
class ZvVideoItem3DFlagsDelegate : public ZvVideoItemDelegate
{
    Q_OBJECT

public:
    using ZvVideoItemDelegate::ZvVideoItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QImage picture(bool hasVideo, bool is3D) const;
};
