/*
 * Turns a click in the button box into the dialog's result code. The clicks arrive in
 * onButtonBoxClicked(), which picks one of three handlers, and that handler closes the dialog
 * through done(). For Yes and No the check box is read at that moment and widens the answer to its
 * to-all form.
 */
#include "preview/zvconvertfileoverwritedlg.h"

#include "framework/wksettings.h"
#include "ui_zvconvertfileoverwritedlg.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

ZvConvertFileOverwriteDlg::ZvConvertFileOverwriteDlg(QWidget *parent)
    : WkDialogBase(parent), m_ui(std::make_unique<Ui::ZvConvertFileOverwriteDlg>())
{
    m_ui->setupUi(this);
    // Window managers offer every button unless the hints are spelled out.
    setWindowFlags((windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The setting defaults to true, so the box is shown unless the setting turns it off.
    m_ui->chkApplyToFollowing->setVisible(
        WkSettings::applicationParam(u"Edit/OverwriteDlgShowApplyToFollowing"_s, true).toBool());
    // The box emits rejected() for No and Cancel alike; clicked() passes the button itself, so the
    // two can be told apart.
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &ZvConvertFileOverwriteDlg::onButtonBoxClicked);
    // button() returns null for a button the box lacks, so the form must keep its Yes button.
    m_ui->buttonBox->button(QDialogButtonBox::Yes)->setDefault(true);
    postCreateDerivedDialog(true, false, nullptr);
}

ZvConvertFileOverwriteDlg::~ZvConvertFileOverwriteDlg() = default;

void ZvConvertFileOverwriteDlg::setMessage(const QString &message)
{
    m_ui->labelMessage->setText(message);
}

void ZvConvertFileOverwriteDlg::onButtonBoxClicked(QAbstractButton *button)
{
    const QDialogButtonBox::StandardButton clicked = m_ui->buttonBox->standardButton(button);
    if (clicked == QDialogButtonBox::Yes)
        onBtnYesClicked();
    else if (clicked == QDialogButtonBox::No)
        onBtnNoClicked();
    else
        onBtnCancelClicked();
}

void ZvConvertFileOverwriteDlg::onBtnYesClicked()
{
    done(m_ui->chkApplyToFollowing->isChecked() ? QDialogButtonBox::YesToAll : QDialogButtonBox::Yes);
}

void ZvConvertFileOverwriteDlg::onBtnNoClicked()
{
    done(m_ui->chkApplyToFollowing->isChecked() ? QDialogButtonBox::NoToAll : QDialogButtonBox::No);
}

void ZvConvertFileOverwriteDlg::onBtnCancelClicked()
{
    done(QDialogButtonBox::Cancel);
}

void ZvConvertFileOverwriteDlg::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
