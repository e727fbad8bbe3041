#pragma once

#include "framework/wkdialogbase.h"
#include "profile/zvprofileitem.h"

#include <QModelIndex>

class ProfileSettingsForm;
class QLabel;
class ZvProfileBox;
class ZvProfileModel;

/// Edits the values of a profile for one item, and saves and deletes user profiles.
class ZvProfileSettingDlg : public WkDialogBase
{
    Q_OBJECT

public:
    using UsableCallback = bool (*)(void *context, ZvProfileItem *profile);

    explicit ZvProfileSettingDlg(QWidget *parent = nullptr);
    ~ZvProfileSettingDlg() override;

    /// Opens on the values of the records, or on the profile's own when they are null.
    bool init(ZvProfileModel *model, const QModelIndex &profile, const CIInput *input, const COOutput *output);
    /// Asked before the dialog accepts; false keeps it open.
    void setCheckProfileUsableCallBack(UsableCallback callback, void *context);

    bool isModified() const;
    QModelIndex selectedItemIndex() const;
    void getUserSettings(ZvProfileItem *profile) const;

    void accept() override;

private:
    void showProfile(const QModelIndex &index);
    void updateButtons();
    void saveAsUserProfile();
    void deleteUserProfile();

    ZvProfileBox *m_profileBox;
    ProfileSettingsForm *m_form;
    QLabel *m_problemLabel;
    QPushButton *m_saveButton;
    QPushButton *m_deleteButton;
    QPushButton *m_okButton;

    UsableCallback m_isUsable = nullptr;
    void *m_usableContext = nullptr;
    int m_initialProfileID = 0;
    ZvProfileSettings m_initialSettings;
};
