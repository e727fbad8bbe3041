#pragma once

#include <QComboBox>

class ZvProfileModel;

/// A combo box whose pop-up shows the groups and their profiles.
class ZvProfileBox : public QComboBox
{
    Q_OBJECT

public:
    enum ShowMode { ShowMode_Compact = 1, ShowMode_Large = 2 };

    explicit ZvProfileBox(QWidget *parent = nullptr);

    ShowMode showMode() const;
    void setShowMode(ShowMode mode);
    ZvProfileModel *profileModel() const;
    bool setProfileModel(ZvProfileModel *model, const QModelIndex &current);
    QModelIndex currentItemIndex() const;
    void setCurrentItemIndex(const QModelIndex &index);

    void showPopup() override;

signals:
    /// For the user's choice and for setCurrentItemIndex() alike, when the index changes.
    void currentItemIndexChanged(const QModelIndex &index);
};
