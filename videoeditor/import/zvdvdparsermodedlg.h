#pragma once

#include "framework/wkdialogbase.h"
#include "import/dvdloadingmode.h"

#include <memory>

class QRadioButton;
namespace Ui {
class ZvDVDParserModeDlg;
}

/// Asks which of the product's two DVD loading modes to use.
class ZvDVDParserModeDlg : public WkDialogBase
{
    Q_OBJECT

public:
    explicit ZvDVDParserModeDlg(QWidget *parent = nullptr);
    ~ZvDVDParserModeDlg() override;

    void selectLoadingMode(int mode);
    int loadingMode() const;
    /// False when the user does not want to be asked again.
    bool showModeSelection() const { return m_showModeSelection; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void onChkBoxHideClicked();

    const std::unique_ptr<Ui::ZvDVDParserModeDlg> m_ui;
    const DvdModeChoices m_choices = DvdModeChoices::ofProduct();
    QRadioButton *m_recommended = nullptr;
    QRadioButton *m_alternative = nullptr;
    bool m_showModeSelection = true;
};
