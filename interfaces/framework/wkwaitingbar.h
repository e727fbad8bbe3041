#pragma once

#include <QProgressBar>

/// A bar that shows that work of unknown length is going on.
class WkWaitingBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit WkWaitingBar(QWidget *parent = nullptr);
};
