#pragma once

#include "model/zvjoineditem.h"

/// A source cut into segments, which are its children. They are converted each on its own or,
/// when it merges, together into its one output. Initialise it before it enters the list.
class ZvTrimItem : public ZvJoinedItem
{
    Q_OBJECT

public:
    explicit ZvTrimItem(ZvVideoModel *model, QObject *parent = nullptr);

    bool initFromItem(const ZvVideoModelItem *item, bool merge, const QModelIndex &profile);
    bool initFromTrimItem(const ZvTrimItem *edited, bool merge, bool keepOutput, const QModelIndex &profile);

    bool mergeIntoOneFile() const { return m_merge; }
    /// The whole source.
    ZvMediaInputItem *sourceItem() const { return m_source; }
    CIInput *sourceInput() const;
    void renumberSegments();

    ItemType itemType() const override { return Type_TrimItem; }
    bool checkProfileUsablity(const ZvProfileItem *profile, bool adjustAudioTrack, bool showMessage,
                              QString &error) override;
    void onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark) override;
    bool isConvertExecutable(QString &error) const override;

protected:
    bool joinsChildren() const override { return m_merge; }
    QList<ZvMediaInputItem *> inputItems() const override;
    void childrenRearranged() override { renumberSegments(); }

private:
    void initOutput(const QModelIndex &profile);

    ZvMediaInputItem *const m_source; ///< Owned as a QObject child.
    bool m_merge = false;
    QString m_segmentStem;
};
