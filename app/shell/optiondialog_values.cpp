// Carries the preferences between the settings and the dialog's controls.

#include "shell/optiondialog.h"

#include "framework/wkmessagebox.h"
#include "framework/wksettings.h"
#include "import/dvdloadingmode.h"
#include "shell/folderfield.h"
#include "shell/settings.h"
#include "ui_optiondialog.h"

namespace {

// This has to be the data of an entry in the interval box, because choose() falls back to it and
// restoreDefaults() selects it.
constexpr int defaultUpdateIntervalDays = 7;
constexpr char defaultSnapshotFormat[] = "JPEG";

/// Shows the default for a value that no entry has.
void choose(QComboBox *box, const QVariant &value, const QVariant &defaultValue = {})
{
    // findData() gives -1 for a value without an entry. A stored interval of 5 days, if the box
    // has no such entry, therefore selects the one for 7.
    const int index = box->findData(value);
    box->setCurrentIndex(index >= 0 ? index : box->findData(defaultValue));
}

// A disabled box keeps the state it has, both when the settings are loaded and when the defaults
// are restored.
void checkIfEnabled(QCheckBox *box, bool checked)
{
    if (box->isEnabled())
        box->setChecked(checked);
}

} // namespace

int OptionDialog::cpuAffinityMask() const
{
    // Unsigned, so that setting bit 31 is well defined. There may be at most 32 boxes, as a wider
    // shift is not. Boxes 0 and 2 checked give 1 | 4 = 5, and 32 checked boxes give -1 after the
    // cast.
    quint32 mask = 0;
    for (int i = 0; i < m_processorBoxes.size(); ++i)
        mask |= quint32(m_processorBoxes[i]->isChecked()) << i;
    return static_cast<int>(mask);
}

void OptionDialog::setCPUAffinityMask(int mask)
{
    // A mask without any of our processors restricts nothing.
    const auto bits = static_cast<quint32>((mask & defaultCPUAffinity()) != 0 ? mask : defaultCPUAffinity());
    // With four processors the default mask is 0xF. A mask of 0x30 shares no bit with it and
    // checks all four boxes, while 0x13 is kept and checks boxes 0 and 1.
    for (int i = 0; i < m_processorBoxes.size(); ++i) {
        // The box stays silent while the mask is only partly shown, so no slot can act on a
        // half-set row of boxes.
        const QSignalBlocker blocker(m_processorBoxes[i]);
        m_processorBoxes[i]->setChecked((bits >> i & 1U) != 0);
    }
}

void OptionDialog::loadSettings()
{
    const Ui::OptionDialog &ui = *m_ui;
    showFolder(ui.editOutputFolder, WkSettings::outputVideoDir());
    showFolder(ui.editSnapshotFolder, WkSettings::snapshotDir());
    choose(ui.cmbSnapshotType, WkSettings::snapshotFormat(), defaultSnapshotFormat);
    choose(ui.cmbConvertionDoneAction, readConversionDoneActionIsShutDown() ? doneActionShutDown : doneActionNone);
    setCPUAffinityMask(readConversionCPUAffinity());
    checkIfEnabled(ui.chkCUDAFlag, readConversionCUDAEnabled());
    checkIfEnabled(ui.chkATIFlag, readConversionATIEnabled());
    ui.chkAutoUpdate->setChecked(WkSettings::appAutoUpdateEnabled());
    // Called directly because setChecked() emits nothing when the box already has that state, and
    // whatever depends on the box must match it even then.
    onChkAutoUpdateStateChanged(ui.chkAutoUpdate->checkState());
    choose(ui.cmbUpdateInterval, WkSettings::appUpdateCheckInterval(), defaultUpdateIntervalDays);
    ui.chkBoxShowModeSel->setChecked(readDVDShowModeSel());
    loadDvdMode();
    // Has to come last: what the controls show now is the state that later edits are compared
    // with.
    takeValueSnapshot();
}

void OptionDialog::loadDvdMode()
{
    const DvdModeChoices modes = DvdModeChoices::ofProduct();
    // An absent setting reads as the recommended mode. Both choices must have their buttons by
    // now, since one of them is checked below.
    const int mode = modes.offered(readDVDLoadingMode(modes.recommended));
    (mode == modes.recommended ? m_defaultDvdChoice : m_otherDvdChoice).button->setChecked(true);
    // A number that stands for the choice under another name is put right at once: parser mode
    // where navigator mode is recommended by the first mode, and the recommended mode of the other
    // two kinds. Any other choice leaves the setting as it is, an absent one included.
    if ((mode == modes.recommended) == (modes.recommended == DvdModeChoices::ReadableTitles))
        writeDVDLoadingMode(mode);
}

// Boxes count by their index, so these values serve for comparing; saveSettings() fetches texts
// and data itself. Switched-off update checks give 0 days whatever the interval box shows, so
// changing the interval while they are off is no change. The default DVD choice stands unless the
// other button is checked.
OptionDialog::Values OptionDialog::values() const
{
    const Ui::OptionDialog &ui = *m_ui;
    return {
        .outputFolder = ui.editOutputFolder->text(),
        .snapshotFolder = ui.editSnapshotFolder->text(),
        .snapshotFormat = ui.cmbSnapshotType->currentIndex(),
        .doneAction = ui.cmbConvertionDoneAction->currentIndex(),
        .affinityMask = cpuAffinityMask(),
        .cuda = ui.chkCUDAFlag->isChecked(),
        .ati = ui.chkATIFlag->isChecked(),
        .updateIntervalDays = ui.chkAutoUpdate->isChecked() ? ui.cmbUpdateInterval->currentData().toInt() : 0,
        .dvdLoadingMode = (m_otherDvdChoice.button->isChecked() ? m_otherDvdChoice : m_defaultDvdChoice).mode,
        .dvdModeQuestion = m_dvdModeQuestionOffered && ui.chkBoxShowModeSel->isChecked(),
    };
}

void OptionDialog::takeValueSnapshot()
{
    m_snapshot = values();
}

// Compares values rather than counting edits, so a change that was undone again raises no
// question. Without a difference the answer is No, the same as when the user declines to save.
QMessageBox::StandardButton OptionDialog::askSaveChanges()
{
    if (values() == m_snapshot)
        return QMessageBox::No;
    return WkMessageBox::question(this, tr("Preferences"),
                                  tr("You have changed some settings. Do you want to save the changes before exiting?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

void OptionDialog::saveSettings()
{
    const Values chosen = values();
    WkSettings::setOutputVideoDir(chosen.outputFolder);
    WkSettings::setSnapshotDir(chosen.snapshotFolder);
    // The format is stored as the entry's text and the action below as the entry's data, since an
    // index would lose its meaning if the entries changed.
    WkSettings::setSnapshotFormat(m_ui->cmbSnapshotType->currentText());
    writeConversionDoneAction(m_ui->cmbConvertionDoneAction->currentData().toString());
    writeConversionCPUAffinity(chosen.affinityMask);
    writeConversionCUDAEnabled(chosen.cuda);
    writeConversionATIEnabled(chosen.ati);
    WkSettings::setAppAutoUpdateEnabled(chosen.updateIntervalDays != 0);
    // With the checks off, the stored interval stays, and the dialog shows it again next time
    // instead of a 0.
    if (chosen.updateIntervalDays != 0)
        WkSettings::setAppUpdateCheckInterval(chosen.updateIntervalDays);
    // Taken from the box itself, because chosen.dvdModeQuestion is false whenever the question is
    // not offered, whatever the box shows.
    writeDVDShowModeSel(m_ui->chkBoxShowModeSel->isChecked());
    writeDVDLoadingMode(chosen.dvdLoadingMode);
    m_saved = true;
}

// Leaves the snapshot alone, so defaults that differ from the loaded values count as changes and
// askSaveChanges() asks about them.
void OptionDialog::restoreDefaults()
{
    const Ui::OptionDialog &ui = *m_ui;
    setOutputFolder(WkSettings::defaultOutputRootDir() + "/Video");
    showFolder(ui.editSnapshotFolder, WkSettings::defaultSnapshotDir());
    choose(ui.cmbSnapshotType, defaultSnapshotFormat);
    choose(ui.cmbConvertionDoneAction, doneActionNone);
    setCPUAffinityMask(defaultCPUAffinity());
    checkIfEnabled(ui.chkCUDAFlag, true);
    checkIfEnabled(ui.chkATIFlag, true);
    ui.chkAutoUpdate->setChecked(true);
    choose(ui.cmbUpdateInterval, defaultUpdateIntervalDays);
    ui.chkBoxShowModeSel->setChecked(m_dvdModeQuestionOffered);
    m_defaultDvdChoice.button->setChecked(true);
}
