#pragma once

#include "framework/wkdialogbase.h"

#include <memory>

namespace Ui {
class ZvDVDParserModeDlg;
}

/// Asks which of two DVD loading modes to use. The product parameter DVDLoadingModeType chooses the two.
/// Modes are those of QFFDVDInfoWrapper::ParseMode.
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
    enum class ModeType { NavigatorOrParser = 1, DeepOrFast = 2, DeepNavigatorOrParser = 3 };

    void onChkBoxHideClicked();

    const std::unique_ptr<Ui::ZvDVDParserModeDlg> m_ui;
    ModeType m_modeType = ModeType::NavigatorOrParser;
    bool m_showModeSelection = true;
};
