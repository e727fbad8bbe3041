/*
 * Shows endless activity: equal limits make QProgressBar a busy indicator.
 */
#include "framework/wkwaitingbar.h"

WkWaitingBar::WkWaitingBar(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 0);
    setTextVisible(false);
}
