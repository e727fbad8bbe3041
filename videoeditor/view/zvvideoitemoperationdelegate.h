#pragma once

#include "view/zvvideoitemdelegate.h"

#include <array>

/// The Operation cell: a row's buttons, one above the other.
class ZvVideoItemOperationDelegate : public ZvVideoItemDelegate
{
    Q_OBJECT

public:
    using ZvVideoItemDelegate::ZvVideoItemDelegate;

    enum Button { ProfileSetting, Delete, MoveUp, MoveDown };
    static constexpr std::array buttons{ProfileSetting, Delete, MoveUp, MoveDown};

    /// By Button; empty for those that the row lacks.
    std::array<QRect, buttons.size()> buttonRects(const QModelIndex &index, const QRect &cell) const;
    /// Whether the button's command applies to the row.
    bool isEnabled(Button button, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    bool isPresent(Button button, const QModelIndex &index) const;
    QPixmap picture(Button button, bool enabled, bool hot) const;
    bool trigger(Button button, const QModelIndex &index);
};
