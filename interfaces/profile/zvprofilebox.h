#pragma once

#include <QComboBox>
#include <QPointer>

class ProfilePopup;
class ZvProfileModel;

/// A combo box whose pop-up shows the groups and their profiles.
class ZvProfileBox : public QComboBox
{
    Q_OBJECT

public:
    /// The closed box shows the icon and the name, or the large icon alone.
    enum ShowMode { ShowMode_Compact = 1, ShowMode_Large = 2 };

    explicit ZvProfileBox(QWidget *parent = nullptr);
    ~ZvProfileBox() override;

    ShowMode showMode() const;
    void setShowMode(ShowMode mode);
    ZvProfileModel *profileModel() const;
    bool setProfileModel(ZvProfileModel *model, const QModelIndex &current);
    QModelIndex currentItemIndex() const;
    void setCurrentItemIndex(const QModelIndex &index);

    void showPopup() override;
    void hidePopup() override;

signals:
    /// For the user's choice and for setCurrentItemIndex() alike, when the index changes.
    void currentItemIndexChanged(const QModelIndex &index);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(const QModelIndex &index);
    void showCurrent();

    QPointer<ZvProfileModel> m_model;
    QModelIndex m_current;
    ShowMode m_showMode = ShowMode_Compact;
    ProfilePopup *m_popup = nullptr;
};
