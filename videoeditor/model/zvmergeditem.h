#pragma once

#include "model/zvjoineditem.h"

/// Several sources converted into one file. Its children are copies of their inputs; with several
/// outputs, "Outputs" follows them as the last row.
class ZvMergedItem : public ZvJoinedItem
{
    Q_OBJECT

public:
    explicit ZvMergedItem(ZvVideoModel *model, QObject *parent = nullptr);

    /// The output is named after the item. True when more than one source was taken.
    bool initFromItems(const QList<ZvVideoModelItem *> &items, const QModelIndex &profile);
    bool addOutput();
    /// Null, with the position untouched, when no source has video.
    ZvVideoModelItem *firstVideoChild(int &position) const;
    bool isAllAudioOnly() const;

    int itemCount() const override;
    ZvVideoModelItem *item(int row) const override;
    int itemIndex(const ZvVideoModelItem *child) const override;
    ItemType itemType() const override { return Type_MergedItem; }
    bool checkProfileUsablity(const ZvProfileItem *profile, bool adjustAudioTrack, bool showMessage,
                              QString &error) override;
    void onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark) override;
    bool isConvertExecutable(QString &error) const override;

protected:
    bool joinsChildren() const override { return true; }
    QList<ZvMediaInputItem *> inputItems() const override;

private:
    void appendCopyOf(const ZvVideoModelItem *source);
};
