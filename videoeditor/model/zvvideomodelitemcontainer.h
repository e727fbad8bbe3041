#pragma once

#include "model/zvvideomodelitem.h"

/// An item that owns an ordered list of children and keeps its check state in step with theirs.
/// A child that is taken out belongs to the caller.
class ZvVideoModelItemContainer : public ZvVideoModelItem
{
    Q_OBJECT

public:
    explicit ZvVideoModelItemContainer(ZvVideoModel *model, QObject *parent = nullptr);
    ~ZvVideoModelItemContainer() override;

    const QList<ZvVideoModelItem *> &childItems() const { return m_children; }

    void setListed(bool listed) override;
    int itemCount() const override { return int(m_children.size()); }
    ZvVideoModelItem *item(int row) const override { return m_children.value(row); }
    int itemIndex(const ZvVideoModelItem *child) const override { return childRow(child); }
    void setItemIndex(ZvVideoModelItem *child, int row) override;
    void onItemCheckStateChanged(ZvVideoModelItem *child, Qt::CheckState state) override;
    void appendItem(const QList<ZvVideoModelItem *> &items) override;
    void appendItem(ZvVideoModelItem *item) override;
    void insertItem(int row, const QList<ZvVideoModelItem *> &items) override;
    void insertItem(int row, ZvVideoModelItem *item) override;
    void removeItem(ZvVideoModelItem *child) override;
    void removeItem(int row) override;
    void removeAll(bool deleteItems) override;
    ItemType itemType() const override { return Type_ModelItemContainer; }
    void setCheckState(Qt::CheckState state) override;
    void onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark) override;
    QVariant data(const QString &, int) const override { return {}; }
    bool setData(const QString &, const QVariant &, int) override { return false; }
    Qt::ItemFlags flags(const QString &) const override { return {}; }

    // These tell the model. Row -1 is the end.
    bool insertChild(ZvVideoModelItem *child, int row);
    bool insertChildren(const QList<ZvVideoModelItem *> &children, int row);
    bool removeChild(ZvVideoModelItem *child);
    /// Answers those that were taken out. Neighbours go in one notification.
    virtual QList<ZvVideoModelItem *> removeChildren(const QList<ZvVideoModelItem *> &children);
    // The new row, or -1. The model sees a removal and an insertion.
    int moveChildTop(ZvVideoModelItem *child);
    int moveChildUp(ZvVideoModelItem *child);
    int moveChildDown(ZvVideoModelItem *child);
    int moveChildBottom(ZvVideoModelItem *child);

    void updateCheckStateFromChildren();

    // For a container that is not yet listed and whose children all have an input.
    void sortChildrenByDuration();
    void sortChildrenByNumber();

protected:
    /// For the "File Name" cell of a row whose check box stands for its children.
    static constexpr Qt::ItemFlags groupCheckFlags = Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate;

    /// Called after children were moved or removed.
    virtual void childrenRearranged() {}
    /// False when the children have no check boxes, so that their states mean nothing.
    virtual bool followsChildren() const { return true; }
    /// True between the removal and the insertion that make up a move.
    bool isMovingChild() const { return m_moving; }

private:
    int childRow(const ZvVideoModelItem *child) const;
    int moveChild(ZvVideoModelItem *child, int row);
    void takeRows(int first, int last);

    QList<ZvVideoModelItem *> m_children;
    bool m_propagating = false;
    bool m_moving = false;
};
