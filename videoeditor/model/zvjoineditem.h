#pragma once

#include "model/zvvideomodelitemcontainer.h"

class ZvMediaInputItem;
class ZvMediaOutputItemContainer;

/// What merged and trim items share: the inputs of the children, one after the other, go into the
/// item's own outputs. While joinsChildren() is false it is a plain group without outputs.
class ZvJoinedItem : public ZvVideoModelItemContainer
{
    Q_OBJECT

public:
    ZvMediaOutputItemContainer *outputContainer() const { return m_outputs; }

    void setListed(bool listed) override;
    void onItemCheckStateChanged(ZvVideoModelItem *child, Qt::CheckState state) override;
    void setCheckState(Qt::CheckState state) override;
    QModelIndex profileIndex() const override;
    bool setProfileIndex(const QModelIndex &profile, const ZvProfileItem *settings, bool skipInputCheck, bool quiet,
                         QString &error) override;
    /// Takes 3D settings and nothing else.
    bool updateInputData(const CIInput *source, const ZvCropHelper *crop, const ZvWatermarkHelper *watermark) override;
    int inputList(CIInput *out, int max) const override;
    int outputCount(bool checkedOnly) const override;
    COOutput *output(int n, bool checkedOnly) const override;
    bool onPrevOutputItemChanged(ZvVideoModelItem *output, const ZvProfileItem *profile, bool adjustAudioTrack,
                                 bool quiet, QString &error) override;
    int getKeepOriginalFrameRateValue() const override;
    QVariant data(const QString &columnKey, int role) const override;
    bool setData(const QString &columnKey, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QString &columnKey) const override;
    bool isContainDVDItem() const override;
    bool isContainBDItem() const override;
    bool prepareConvert(const QString &outputFolder, QWidget *parent) override;
    double calcConvertTime() const override;

protected:
    ZvJoinedItem(ZvVideoModel *model, QObject *parent);

    virtual bool joinsChildren() const = 0;
    /// Every input that the item's profile and edits apply to.
    virtual QList<ZvMediaInputItem *> inputItems() const = 0;
    bool followsChildren() const override { return !joinsChildren(); }

private:
    ZvMediaOutputItemContainer *const m_outputs; ///< Owned as a QObject child.
};
