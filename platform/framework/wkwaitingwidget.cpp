/*
 * A frameless dialog that asks the user to wait and shows a busy bar.
 */
#include "framework/wkwaitingwidget.h"

#include "framework/wkwaitingbar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int barWidth = 240;
}

WkWaitingWidget::WkWaitingWidget(QWidget *parent) : WkDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    auto *bar = new WkWaitingBar(this);
    bar->setMinimumWidth(barWidth);
    auto *content = new QVBoxLayout(this);
    content->addWidget(new QLabel(tr("Please wait..."), this));
    content->addWidget(bar);

    // Escape and close requests are now swallowed by WkDialogBase::event(), so the program itself
    // has to hide the dialog.
    setWindowFlagsEx(WindowFlagEx_CloseDisabled);
    postCreateDerivedDialog(true, false, nullptr);
}
