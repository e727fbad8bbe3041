/*
 * Fills a dialog from its form, showing the OK button only when the product has a support URL, and
 * renews the texts when the language changes.
 */
#include "import/velmmessagebox.h"

#include "framework/wkproductinfo.h"
#include "framework/wkresourcemgr.h"
#include "ui_velmmessagebox.h"

velmMessageBox::velmMessageBox(QWidget *parent) : WkDialogBase(parent), m_ui(std::make_unique<Ui::velmMessageBox>())
{
    m_ui->setupUi(this);
    m_ui->btnOK->setVisible(!WkProductInfo::supportUrl().isEmpty());
    postCreateDerivedDialog(true, false, nullptr);
}

velmMessageBox::~velmMessageBox() = default;

void velmMessageBox::setIcon(const QIcon &icon)
{
    constexpr int iconSide = 32;
    // At a zoom of 1.5 the icon is asked for at 48 pixels.
    m_ui->lblIcon->setPixmap(icon.pixmap(int(iconSide * WkResourceMgr::getZoomDPI())));
}

void velmMessageBox::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
