/*
 * Shows a modal message box and returns the button that ended it. The three public variants differ
 * only in the icon they pass to message(), which blocks until the user has answered.
 */
#include "framework/wkmessagebox.h"

#include <QPushButton>

WkMessageBox::Button WkMessageBox::information(QWidget *parent, const QString &title, const QString &text,
                                               Buttons buttons, Button defaultButton, Button escapeButton)
{
    return message(QMessageBox::Information, parent, title, text, buttons, defaultButton, escapeButton);
}

WkMessageBox::Button WkMessageBox::question(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                                            Button defaultButton, Button escapeButton)
{
    return message(QMessageBox::Question, parent, title, text, buttons, defaultButton, escapeButton);
}

WkMessageBox::Button WkMessageBox::critical(QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                                            Button defaultButton, Button escapeButton)
{
    return message(QMessageBox::Critical, parent, title, text, buttons, defaultButton, escapeButton);
}

WkMessageBox::Button WkMessageBox::message(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                           const QString &text, Buttons buttons, Button defaultButton,
                                           Button escapeButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // Texts may contain file names or error output; as plain text, a "<" in them is shown and not
    // parsed as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    // An escape button that is not among the shown buttons is not set, which leaves the choice to
    // Qt.
    if (escapeButton != QMessageBox::NoButton && buttons.testFlag(escapeButton))
        box.setEscapeButton(escapeButton);
    box.exec();

    // If the box ends without a standard button, the result is NoButton, and the caller gets its
    // own escapeButton as the answer.
    const Button answer = box.standardButton(box.clickedButton());
    return answer == QMessageBox::NoButton ? escapeButton : answer;
}
