#pragma once

#include "model/zvmediaitem.h"

class ZvTrimItem;

/// One segment of a trim item. It has outputs of its own only while that item does not merge.
/// Start and end are seconds from the start of the source.
class ZvTrimMediaItem : public ZvMediaItem
{
    Q_OBJECT

public:
    /// The parent is the segment's trim item.
    ZvTrimMediaItem(ZvVideoModel *model, QObject *parent);

    bool initFromItem(const ZvVideoModelItem *item, double start, double end, const QModelIndex &profile);
    bool initFromTrimItem(const ZvTrimItem *trim, double start, double end, const QModelIndex &profile);
    bool initFromPiece(const ZvTrimMediaItem *old, double start, double end, bool keepOutput,
                       const QModelIndex &profile);

    ZvTrimItem *trimItem() const { return m_trimItem; }
    static QString buildOutputBaseName(const QString &path);
    bool updateOutputBaseName(const QString &name);

    void setListed(bool listed) override;
    ItemType itemType() const override { return Type_TrimMediaItem; }
    QModelIndex profileIndex() const override;
    bool setProfileIndex(const QModelIndex &profile, const ZvProfileItem *settings, bool skipInputCheck, bool quiet,
                         QString &error) override;
    void onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark) override;
    int outputCount(bool checkedOnly) const override;
    COOutput *output(int n, bool checkedOnly) const override;
    QVariant data(const QString &columnKey, int role) const override;
    bool setData(const QString &columnKey, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QString &columnKey) const override;
    bool isConvertExecutable(QString &error) const override;
    bool prepareConvert(const QString &outputFolder, QWidget *parent) override;

    bool hasOwnOutputs() const;

private:
    bool copySpan(const ZvVideoModelItem *source, double start, double end);
    void adaptToOutput();
    const COOutput *convertedOutput() const;

    ZvTrimItem *const m_trimItem;
};
