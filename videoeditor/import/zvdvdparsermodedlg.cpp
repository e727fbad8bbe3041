#include "import/zvdvdparsermodedlg.h"

#include "ui_zvdvdparsermodedlg.h"
#include "framework/wkproductinfo.h"
#include "mediabridge/qffdvdinfowrapper.h"

using namespace Qt::StringLiterals;

ZvDVDParserModeDlg::ZvDVDParserModeDlg(QWidget *parent) : WkDialogBase(parent), m_ui(std::make_unique<Ui::ZvDVDParserModeDlg>())
{
    m_ui->setupUi(this);
    m_modeType = ModeType(WkProductInfo::intParam(u"DVDLoadingModeType"_s));
    const bool deepOrFast = m_modeType == ModeType::DeepOrFast;
    m_ui->radNavMode->setVisible(!deepOrFast);
    m_ui->radParserMode->setVisible(!deepOrFast);
    m_ui->rBtnDeepMode->setVisible(deepOrFast);
    m_ui->rBtnFastMode->setVisible(deepOrFast);
    connect(m_ui->chkBoxHide, &QCheckBox::clicked, this, &ZvDVDParserModeDlg::onChkBoxHideClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

ZvDVDParserModeDlg::~ZvDVDParserModeDlg() = default;

void ZvDVDParserModeDlg::selectLoadingMode(int mode)
{
    if (m_modeType == ModeType::DeepOrFast)
        (mode == QFFDVDInfoWrapper::ParseMode_TitleTable ? m_ui->rBtnFastMode : m_ui->rBtnDeepMode)->setChecked(true);
    else
        (mode == QFFDVDInfoWrapper::ParseMode_TitleSets ? m_ui->radParserMode : m_ui->radNavMode)->setChecked(true);
}

int ZvDVDParserModeDlg::loadingMode() const
{
    if (m_ui->radParserMode->isChecked())
        return QFFDVDInfoWrapper::ParseMode_TitleSets;
    const bool deep = m_modeType == ModeType::DeepOrFast ? !m_ui->rBtnFastMode->isChecked() : m_modeType == ModeType::DeepNavigatorOrParser;
    return deep ? QFFDVDInfoWrapper::ParseMode_ReadableTitles : QFFDVDInfoWrapper::ParseMode_TitleTable;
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
