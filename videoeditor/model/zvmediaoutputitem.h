#pragma once

#include "model/zvvideomodelitem.h"

#include <memory>

/// One conversion target of a row. While it is listed, no other output has its file name.
class ZvMediaOutputItem : public ZvVideoModelItem
{
    Q_OBJECT

public:
    explicit ZvMediaOutputItem(ZvVideoModel *model, QObject *parent = nullptr);

    ZvVideoModelItem *ownerItem() const { return m_owner; }
    bool setOwnerItem(ZvVideoModelItem *owner);
    void init(const QModelIndex &profile, const QString &baseName);
    /// Leaves a name alone that the user has edited.
    bool updateOutputBaseName(const QString &name);
    bool copyFrom(const ZvMediaOutputItem *other);

    QString baseName() const { return m_baseName; }
    QString extension() const { return m_extension; }
    QString fileName() const { return m_baseName + m_extension; }
    bool isNameEdited() const { return m_nameEdited; }
    /// Whether the user agreed, when the run was prepared, to replace the file that had the name.
    bool replacesTarget() const { return m_replacesTarget; }

    void setListed(bool listed) override;
    ItemType itemType() const override { return Type_MediaOutput; }
    QModelIndex profileIndex() const override { return m_profile; }
    bool setProfileIndex(const QModelIndex &profile, const ZvProfileItem *settings, bool skipInputCheck, bool quiet,
                         QString &error) override;
    int outputCount(bool checkedOnly) const override { return !checkedOnly || checkState() == Qt::Checked ? 1 : 0; }
    COOutput *output(int n, bool checkedOnly) const override;
    QVariant data(const QString &columnKey, int role) const override;
    bool setData(const QString &columnKey, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QString &columnKey) const override;
    bool prepareConvert(const QString &outputFolder, QWidget *parent) override;

private:
    void rename(const QString &baseName, const QString &extension);
    void notifyRenamed();
    QString borrowedBaseName() const;
    bool requireProfile(QWidget *parent) const;
    bool requireName(QWidget *parent) const;
    bool resolveNameConflict(const QString &outputFolder, QWidget *parent);
    void takeFreeName(const QString &outputFolder);
    bool writeTargetPath(const QString &outputFolder, QWidget *parent);
    bool writeEncoderParameters();
    QString hardwareFlag(const ZvProfileItem &profile) const;

    const std::unique_ptr<COOutput> m_record = std::make_unique<COOutput>();
    QModelIndex m_profile;
    QString m_baseName;
    QString m_extension;
    QString m_extraParameters;
    ZvVideoModelItem *m_owner = nullptr;
    int m_renameCounter = 0; ///< The "(n)" that the last conflict with a file on disk added.
    bool m_nameEdited = false;
    bool m_replacesTarget = false;
};
