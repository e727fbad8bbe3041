#pragma once

#include "view/zvvideoitemdelegate.h"

/// The Output Name cell: the output's name, size and length, and an editor for the name.
class ZvVideoItemOutputDelegate : public ZvVideoItemDelegate
{
    Q_OBJECT

public:
    using ZvVideoItemDelegate::ZvVideoItemDelegate;

    /// The lines under the name in list mode. An output that keeps the source's size shows none.
    static QStringList details(const ZvVideoModelItem &item);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    void drawSeparator(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};
