/*
 * Lets the user pick a profile, edit its values, and save or delete profiles of their own. init()
 * fills the profile box and the form and notes the starting values for isModified(). From then on
 * a change of profile in the box reloads the form through showProfile(), and a change in the form
 * updates the problem text and the buttons. The edits live in the form alone until they are saved
 * as a profile or fetched with getUserSettings().
 */
#include "profile/zvprofilesettingdlg.h"

#include "framework/wkmessagebox.h"
#include "profile/zvprofilebox.h"
#include "profile/zvprofilemodel.h"
#include "profilesettingsform.h"

#include <QBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>

namespace {

template<typename Widget, typename... Arguments>
Widget *named(const char *name, Arguments &&...arguments)
{
    auto *widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(name);
    return widget;
}

// The layout makes the children belong to the parent, so widgets created without one are freed
// with the dialog.
void stack(QWidget *parent, std::initializer_list<QWidget *> children)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    for (QWidget *child : children)
        layout->addWidget(child);
}

} // namespace

ZvProfileSettingDlg::ZvProfileSettingDlg(QWidget *parent)
    : WkDialogBase(parent), m_profileBox(named<ZvProfileBox>("cmbProfile")), m_form(new ProfileSettingsForm),
      m_problemLabel(named<QLabel>("lblProblem")), m_saveButton(named<QPushButton>("btnSaveAs", tr("&Save As..."))),
      m_deleteButton(named<QPushButton>("btnDelete", tr("&Delete"))), m_okButton(named<QPushButton>("btnOK", tr("OK")))
{
    constexpr int margin = 16;
    setObjectName("ZvProfileSettingDlg");
    setWindowTitle(tr("Profile Settings"));

    auto *profileLabel = new QLabel(tr("&Profile:"));
    // The buddy makes the label's shortcut letter move the focus to the profile box.
    profileLabel->setBuddy(m_profileBox);
    auto *profileRow = new QHBoxLayout;
    profileRow->setSpacing(margin / 2);
    profileRow->addWidget(profileLabel);
    profileRow->addWidget(m_profileBox, 1);
    profileRow->addWidget(m_saveButton);
    profileRow->addWidget(m_deleteButton);

    auto *content = named<QFrame>("frmContent");
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(margin, margin, margin, margin);
    contentLayout->setSpacing(margin);
    contentLayout->addLayout(profileRow);
    contentLayout->addWidget(m_form, 1);

    auto *cancelButton = named<QPushButton>("btnCancel", tr("Cancel"));
    auto *buttons = named<QFrame>("frmButtonBoxBackGround");
    buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins({});
    m_problemLabel->setWordWrap(true);
    buttonRow->addWidget(m_problemLabel, 1);
    buttonRow->addWidget(m_okButton);
    buttonRow->addWidget(cancelButton);

    auto *client = named<QFrame>("wkDialogExClient");
    stack(client, {content, buttons});
    stack(this, {client});
    m_okButton->setDefault(true);

    connect(m_profileBox, &ZvProfileBox::currentItemIndexChanged, this, &ZvProfileSettingDlg::showProfile);
    connect(m_form, &ProfileSettingsForm::changed, this, &ZvProfileSettingDlg::updateButtons);
    connect(m_saveButton, &QPushButton::clicked, this, &ZvProfileSettingDlg::saveAsUserProfile);
    connect(m_deleteButton, &QPushButton::clicked, this, &ZvProfileSettingDlg::deleteUserProfile);
    connect(m_okButton, &QPushButton::clicked, this, &ZvProfileSettingDlg::accept);
    connect(cancelButton, &QPushButton::clicked, this, &ZvProfileSettingDlg::reject);
    // Sets the buttons for the state before init(), when there is no model and nothing to delete.
    updateButtons();
    adjustSize();
    postCreateDerivedDialog(true, false, nullptr);
}

ZvProfileSettingDlg::~ZvProfileSettingDlg() = default;

bool ZvProfileSettingDlg::init(ZvProfileModel *model, const QModelIndex &profile, const CIInput *input,
                               const COOutput *output)
{
    // Emits no change signal, so showProfile() does not run and the form is filled once, below,
    // with the adjusted values.
    m_profileBox->setProfileModel(model, profile);
    const ZvProfileItem *stored = model ? model->profileByModelIndex(profile) : nullptr;
    ZvProfileItem values(stored, nullptr);
    // The stored profile is overlaid with the values of the output record. If the record has
    // another format or an unknown codec, the stored values stay.
    values.adjustByOutput(input, output);
    m_form->setProfile(values);
    m_initialProfileID = values.profileID();
    // Taken after the adjustment, so isModified() compares with what the dialog opened with and
    // not with the stored profile.
    m_initialSettings = values.settings;
    return stored != nullptr;
}

// The context is handed back to the callback as it is. The dialog does not own it, so it has to
// stay valid for as long as the dialog can be accepted.
void ZvProfileSettingDlg::setCheckProfileUsableCallBack(UsableCallback callback, void *context)
{
    m_isUsable = callback;
    m_usableContext = context;
}

bool ZvProfileSettingDlg::isModified() const
{
    return m_form->profile().profileID() != m_initialProfileID || m_form->profile().settings != m_initialSettings;
}

QModelIndex ZvProfileSettingDlg::selectedItemIndex() const
{
    return m_profileBox->currentItemIndex();
}

void ZvProfileSettingDlg::getUserSettings(ZvProfileItem *profile) const
{
    if (profile)
        profile->copyFrom(m_form->profile());
}

void ZvProfileSettingDlg::accept()
{
    // The OK button is disabled in this state, but accept() can also be called in other ways.
    if (!m_form->problem().isEmpty())
        return;
    // The callback gets a copy, so nothing it does to the profile reaches the form. If it returns
    // false, the dialog stays open.
    ZvProfileItem chosen(&m_form->profile(), nullptr);
    if (!m_isUsable || m_isUsable(m_usableContext, &chosen))
        WkDialogBase::accept();
}

void ZvProfileSettingDlg::showProfile(const QModelIndex &index)
{
    // Replaces the edits on show with the stored values. An index without a profile gives an empty
    // one.
    m_form->setProfile(ZvProfileItem(m_profileBox->profileModel()->profileByModelIndex(index), nullptr));
}

void ZvProfileSettingDlg::updateButtons()
{
    const QString problem = m_form->problem();
    const ZvProfileModel *model = m_profileBox->profileModel();
    m_problemLabel->setText(problem);
    m_okButton->setEnabled(problem.isEmpty());
    m_saveButton->setEnabled(problem.isEmpty());
    // Depends on the selected profile and not on the values, so a profile can be deleted while the
    // form has a problem.
    m_deleteButton->setEnabled(model && model->isUserProfile(selectedItemIndex()));
}

void ZvProfileSettingDlg::saveAsUserProfile()
{
    ZvProfileModel *model = m_profileBox->profileModel();
    const QString current = m_form->profile().name();
    // A profile of the user proposes its own name, which leads to replacing it; a catalogue
    // profile "Phone" proposes "My Phone".
    const QString proposed = model->isUserProfile(selectedItemIndex()) ? current : tr("My %1").arg(current);
    const QString name =
        QInputDialog::getText(this, tr("Save Profile"), tr("Name of the profile:"), QLineEdit::Normal, proposed)
            .simplified();
    // Cancelling gives an empty name as well, and simplified() turns a name of mere spaces into
    // one.
    if (name.isEmpty())
        return;
    if (model->userProfileByName(name)
        && WkMessageBox::question(this, tr("Profile"), tr("Replace the profile \"%1\"?").arg(name)) != QMessageBox::Yes)
        return;

    if (const auto saved = model->saveUserProfile(name, m_form->profile())) {
        // The box is set silently and the form reloaded by hand. Replacing the current profile
        // leaves its ID the same, so setCurrentItemIndex() would emit nothing and the form would
        // keep its old state.
        m_profileBox->setProfileModel(model, *saved);
        showProfile(*saved);
    } else {
        WkMessageBox::critical(this, tr("Profile"), saved.failure().message);
    }
}

void ZvProfileSettingDlg::deleteUserProfile()
{
    const QString question = tr("Delete the profile \"%1\"? Items that use it get the default profile.");
    if (WkMessageBox::question(this, tr("Profile"), question.arg(m_form->profile().name())) != QMessageBox::Yes)
        return;

    ZvProfileModel *model = m_profileBox->profileModel();
    if (const auto deleted = model->deleteUserProfile(selectedItemIndex()))
        m_profileBox->setCurrentItemIndex(model->defaultIndex());
    else
        WkMessageBox::critical(this, tr("Profile"), deleted.failure().message);
}
