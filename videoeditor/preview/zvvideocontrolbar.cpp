/*
 * Builds the control bar's form and renews its texts when the language changes; the player
 * connects the buttons through form().
 */
#include "preview/zvvideocontrolbar.h"

#include "ui_zvvideocontrolbar.h"

ZvVideoControlBar::ZvVideoControlBar(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::ZvVideoControlBar>())
{
    m_ui->setupUi(this);
}

ZvVideoControlBar::~ZvVideoControlBar() = default;

void ZvVideoControlBar::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
