#pragma once

#include "view/zvvideoitemdelegate.h"

/// The File Name cell: check box, thumbnail with a play button, and the source's name and facts.
/// It alone sets the height of a row.
class ZvVideoItemInputDelegate : public ZvVideoItemDelegate
{
    Q_OBJECT

public:
    using ZvVideoItemDelegate::ZvVideoItemDelegate;

    /// Where the parts of a cell lie; those that a row lacks are empty.
    struct Layout
    {
        QRect check;
        QRect thumbnail;
        QRect play;
        QRect text;
    };

    Layout cellLayout(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    /// Announces a new size for every row below the parent.
    void refreshSizeHints(const QModelIndex &parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QRect checkRect(QStyleOptionViewItem option) const;
    /// The thumbnail's place in a cell's content, which starts after the check box.
    QRect thumbnailRect(const QModelIndex &index, const QRect &content) const;
    QPixmap buttonPicture(bool playing, bool hot) const;
    void drawCheck(QPainter *painter, QStyleOptionViewItem option, const QRect &box, int state) const;
    void drawThumbnail(QPainter *painter, const QStyleOptionViewItem &option, const Layout &layout,
                       const ZvVideoModelItem &item) const;
    static bool toggleCheck(QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index);
};
