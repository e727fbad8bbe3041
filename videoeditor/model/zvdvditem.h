#pragma once

#include "model/zvdiscitem.h"

/// A DVD. Its children are its titles.
class ZvDVDItem : public ZvDiscItem
{
    Q_OBJECT

public:
    explicit ZvDVDItem(ZvVideoModel *model, QObject *parent = nullptr) : ZvDiscItem(model, parent) {}

    ItemType itemType() const override { return Type_DVDItem; }
    bool isContainDVDItem() const override { return true; }
};

/// The "Chapters" row of a title. It has no check box and follows its chapters.
class ZvDVDChapterItemContainer : public ZvVideoModelItemContainer
{
    Q_OBJECT

public:
    using ZvVideoModelItemContainer::ZvVideoModelItemContainer;

    ItemType itemType() const override { return Type_DVDChapterItemContainer; }
    QString name() const override { return tr("Chapters"); }
    QVariant data(const QString &columnKey, int role) const override;
    bool setData(const QString &columnKey, const QVariant &value, int role) override;
    bool isContainDVDItem() const override { return true; }
};

/// A title. Fully checked it is converted whole; partly checked, its checked chapters are.
class ZvDVDTitleItem : public ZvDiscMediaItem
{
    Q_OBJECT

public:
    explicit ZvDVDTitleItem(ZvVideoModel *model, QObject *parent = nullptr) : ZvDiscMediaItem(model, parent) {}

    /// Makes the container on the first call, which comes before the title is listed.
    ZvDVDChapterItemContainer *createChapterContainer();
    ZvDVDChapterItemContainer *chapterContainer() const { return m_chapters; }

    void setListed(bool listed) override;
    int itemCount() const override;
    ZvVideoModelItem *item(int row) const override;
    int itemIndex(const ZvVideoModelItem *child) const override;
    void onItemCheckStateChanged(ZvVideoModelItem *child, Qt::CheckState state) override;
    ItemType itemType() const override { return Type_DVDTitle; }
    void setCheckState(Qt::CheckState state) override;
    void onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark) override;
    bool isContainDVDItem() const override { return true; }

private:
    ZvDVDChapterItemContainer *m_chapters = nullptr; ///< Owned as a QObject child.
};

class ZvDVDChapterItem : public ZvDiscMediaItem
{
    Q_OBJECT

public:
    explicit ZvDVDChapterItem(ZvVideoModel *model, QObject *parent = nullptr) : ZvDiscMediaItem(model, parent) {}

    ItemType itemType() const override { return Type_DVDChapter; }
    bool isContainDVDItem() const override { return true; }
};
