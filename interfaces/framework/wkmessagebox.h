#pragma once

#include <QMessageBox>

/// Modal QMessageBoxes whose text is always plain, so a file name in it is never read as markup.
/// Each answers the button pressed. Where the box lacks the escape button, Escape presses its
/// only button or No.
class WkMessageBox
{
public:
    using Button = QMessageBox::StandardButton;
    using Buttons = QMessageBox::StandardButtons;

    WkMessageBox() = delete;

    static Button information(QWidget *parent, const QString &title, const QString &text,
                              Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton,
                              Button escapeButton = QMessageBox::Cancel);
    static Button question(QWidget *parent, const QString &title, const QString &text,
                           Buttons buttons = QMessageBox::Yes | QMessageBox::No,
                           Button defaultButton = QMessageBox::NoButton, Button escapeButton = QMessageBox::Cancel);
    static Button critical(QWidget *parent, const QString &title, const QString &text,
                           Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton,
                           Button escapeButton = QMessageBox::Cancel);
    static Button message(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
                          Buttons buttons, Button defaultButton, Button escapeButton);
};
