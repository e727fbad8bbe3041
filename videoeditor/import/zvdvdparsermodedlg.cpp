/*
 * Offers two loading modes as radio buttons. The form holds two pairs, and the product's choices
 * decide which pair is shown and which mode number each button stands for. Selecting and reading a
 * mode then go through m_recommended and m_alternative.
 */
#include "import/zvdvdparsermodedlg.h"

#include "ui_zvdvdparsermodedlg.h"

ZvDVDParserModeDlg::ZvDVDParserModeDlg(QWidget *parent)
    : WkDialogBase(parent), m_ui(std::make_unique<Ui::ZvDVDParserModeDlg>())
{
    m_ui->setupUi(this);
    m_recommended = m_choices.byDepth ? m_ui->rBtnDeepMode : m_ui->radNavMode;
    m_alternative = m_choices.byDepth ? m_ui->rBtnFastMode : m_ui->radParserMode;
    for (QRadioButton *button : {m_ui->radNavMode, m_ui->radParserMode, m_ui->rBtnDeepMode, m_ui->rBtnFastMode})
        button->setVisible(button == m_recommended || button == m_alternative);
    m_recommended->setChecked(true);
    connect(m_ui->chkBoxHide, &QCheckBox::clicked, this, &ZvDVDParserModeDlg::onChkBoxHideClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

ZvDVDParserModeDlg::~ZvDVDParserModeDlg() = default;

// Any mode other than the alternative checks the recommended button. With deep and fast offered (3
// and 1), a mode of 2 checks deep, and loadingMode() then answers 3.
void ZvDVDParserModeDlg::selectLoadingMode(int mode)
{
    (mode == m_choices.alternative ? m_alternative : m_recommended)->setChecked(true);
}

int ZvDVDParserModeDlg::loadingMode() const
{
    return m_alternative->isChecked() ? m_choices.alternative : m_choices.recommended;
}

void ZvDVDParserModeDlg::onChkBoxHideClicked()
{
    m_showModeSelection = !m_ui->chkBoxHide->isChecked();
}

void ZvDVDParserModeDlg::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
