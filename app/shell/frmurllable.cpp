#include "shell/frmurllable.h"

#include "shell/links.h"
#include "ui_frmurllable.h"

frmUrlLable::frmUrlLable(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::frmUrlLable>())
{
    m_ui->setupUi(this);
    openLinksOf(m_ui->lblMoreDeals);
}

frmUrlLable::~frmUrlLable() = default;

void frmUrlLable::setText(const QString &markup)
{
    m_ui->lblMoreDeals->setText(markup);
}
