#pragma once

#include "framework/wkdialogbase.h"

/// A small window with a waiting bar, which the user cannot close.
class WkWaitingWidget : public WkDialogBase
{
    Q_OBJECT

public:
    explicit WkWaitingWidget(QWidget *parent = nullptr);

    void closeDialog() { accept(); }
};
