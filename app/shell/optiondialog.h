#pragma once

#include "framework/wkdialogbase.h"

#include <QMessageBox>

#include <memory>

class QCheckBox;
class QRadioButton;
namespace Ui {
class OptionDialog;
}

/// The preferences. The controls are the working copy; the settings change only when they are saved.
class OptionDialog : public WkDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QColor linkFontColor READ linkFontColor WRITE setLinkFontColor)

public:
    explicit OptionDialog(QWidget *parent = nullptr);
    ~OptionDialog() override;

    /// Call once, before the dialog is shown.
    void loadSettings();
    /// Also true when the user left by Cancel and then chose to save.
    bool hasSaved() const { return m_saved; }

    QColor linkFontColor() const { return m_linkColor; }
    void setLinkFontColor(const QColor &color);

public slots:
    void accept() override;
    /// Also serves the window's close button.
    void reject() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    /// What counts as a change.
    struct Values
    {
        QString outputFolder;
        QString snapshotFolder;
        int snapshotFormat = 0;
        int doneAction = 0;
        int affinityMask = 0;
        bool cuda = false;
        bool ati = false;
        int updateIntervalDays = 0; ///< 0 without automatic checks.
        int dvdLoadingMode = 0;
        bool dvdModeQuestion = false;

        friend bool operator==(const Values &, const Values &) = default;
    };

    struct DvdChoice
    {
        QRadioButton *button = nullptr;
        int mode = 0;
    };

    // optiondialog.cpp: the controls
    void createProcessorBoxes();
    void applyProductSwitches();
    void setUpDvdPage();
    void retranslateItems();
    void updateGpuLinks();
    bool setOutputFolder(const QString &path);
    void onOutputFolderBrowseClicked();
    void onOutputFolderOpenClicked();
    void onSnapshotFolderBrowseClicked();
    void onSnapshotFolderOpenClicked();
    void onCUPAffinityStateChanged(int state);
    void onChkAutoUpdateStateChanged(int state);
    void onButtonBoxClicked(QAbstractButton *button);

    // optiondialog_values.cpp: between the controls and the settings
    int cpuAffinityMask() const;
    void setCPUAffinityMask(int mask);
    void loadDvdMode();
    Values values() const;
    void takeValueSnapshot();
    QMessageBox::StandardButton askSaveChanges();
    void saveSettings();
    void restoreDefaults();

    const std::unique_ptr<Ui::OptionDialog> m_ui;
    QList<QCheckBox *> m_processorBoxes;
    QColor m_linkColor;
    bool m_dvdModeQuestionOffered = false;
    DvdChoice m_defaultDvdChoice;
    DvdChoice m_otherDvdChoice;
    Values m_snapshot;
    bool m_saved = false;
};
