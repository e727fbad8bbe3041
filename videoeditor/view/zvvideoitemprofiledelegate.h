#pragma once

#include "view/zvvideoitemdelegate.h"

#include <QPointer>

#include <memory>

class ZvProfileBox;
class ZvProfileModelItem;

/// The Profile cell: the output's profile, which turns into a profile box under the cursor.
class ZvVideoItemProfileDelegate : public ZvVideoItemDelegate
{
    Q_OBJECT

public:
    explicit ZvVideoItemProfileDelegate(QObject *parent = nullptr);
    ~ZvVideoItemProfileDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

public slots:
    void onProfileItemChanged(const QModelIndex &idxProfile);

private:
    const ZvProfileModelItem *profileOf(const ZvVideoModelItem &item) const;
    QPalette boxPalette(QPalette palette) const;
    QRect boxRect(const QRect &cell, const QModelIndex &index) const;
    void drawBox(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                 const ZvProfileModelItem *profile) const;
    void applyProfile(ZvVideoModelItem *item, const QModelIndex &profile) const;

    /// Never shown: it lends its style and its height to the painted boxes.
    const std::unique_ptr<ZvProfileBox> m_paintingBox;
    // Qt's editing calls are const.
    mutable QPersistentModelIndex m_editedRow; ///< Turns invalid when the item leaves the list.
    mutable QPointer<ZvProfileBox> m_editor;
    mutable bool m_applying = false;
};
