#pragma once

#include "model/zvvideomodelitemcontainer.h"

class ZvMediaOutputItem;

/// The outputs of a row; there is always at least one. A single output shows in its owner's row,
/// several make this container a row of its own, "Outputs".
class ZvMediaOutputItemContainer : public ZvVideoModelItemContainer
{
    Q_OBJECT

public:
    /// Starts with one blank output.
    explicit ZvMediaOutputItemContainer(ZvVideoModelItem *owner);

    bool isShown() const { return itemCount() > 1 || isMovingChild(); }
    ZvMediaOutputItem *first() const;
    /// Null when there are several.
    ZvMediaOutputItem *single() const { return isShown() ? nullptr : first(); }
    /// Appends a blank output. The container appears at the given row of its owner, if it was hidden.
    void addOutput(int ownRow);

    // What the owner answers for its outputs.
    int countOutputs(bool checkedOnly) const;
    COOutput *record(int n, bool checkedOnly) const;
    QModelIndex ownerProfileIndex() const;
    bool prepareSingleOutput(const QString &outputFolder, QWidget *parent);
    QVariant ownerData(const QString &columnKey, int role) const;
    bool setOwnerData(const QString &columnKey, const QVariant &value, int role);
    Qt::ItemFlags ownerFlags(const QString &columnKey) const;

    ItemType itemType() const override { return Type_MediaOutputItemContainer; }
    QString name() const override { return tr("Outputs"); }
    QVariant data(const QString &columnKey, int role) const override;
    bool setData(const QString &columnKey, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QString &columnKey) const override;
    /// The last output stays.
    QList<ZvVideoModelItem *> removeChildren(const QList<ZvVideoModelItem *> &outputs) override;

private:
    void appendBlankOutput();
    void collapseWithout(ZvVideoModelItem *output);
};
