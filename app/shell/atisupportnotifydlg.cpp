#include "shell/atisupportnotifydlg.h"

#include "framework/wkproductinfo.h"
#include "shell/links.h"
#include "shell/settings.h"
#include "ui_atisupportnotifydlg.h"

ATISupportNotifyDlg::ATISupportNotifyDlg(QWidget *parent)
    : WkDialogBase(parent), m_ui(std::make_unique<Ui::ATISupportNotifyDlg>())
{
    m_ui->setupUi(this);
    updateLink();
    openLinksOf(m_ui->labelATISupport);
    m_ui->chkHideThisMsg->setChecked(!readConversionATISupportShowAtStartUp());
    postCreateDerivedDialog(true, false, nullptr);
}

ATISupportNotifyDlg::~ATISupportNotifyDlg() = default;

void ATISupportNotifyDlg::accept()
{
    writeConversionATISupportShowAtStartUp(!m_ui->chkHideThisMsg->isChecked());
    WkDialogBase::accept();
}

void ATISupportNotifyDlg::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        updateLink();
    }
}

void ATISupportNotifyDlg::updateLink()
{
    const QString address = WkProductInfo::extendParam("aboutATIUrl");
    m_ui->labelATISupport->setText(linkMarkup(address, address));
}
