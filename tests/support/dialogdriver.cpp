/*
 * Answers modal dialogs through a short repeating timer, which goes on firing inside a dialog's
 * own event loop while the code that opened it is blocked. answer() and chooseFile() just queue
 * steps, so they have to come before that code; poll() later matches the front step against the
 * dialog on screen.
 */
#include "support/dialogdriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace {
constexpr int pollIntervalMs = 5;
}

DialogDriver::DialogDriver()
{
    connect(&m_timer, &QTimer::timeout, this, &DialogDriver::poll);
    m_timer.start(pollIntervalMs);
}

void DialogDriver::answer(QMessageBox::StandardButton button)
{
    expect<QMessageBox>([button](QMessageBox *box) {
        if (QAbstractButton *wanted = box->button(button))
            return wanted->click();
        // QFAIL returns at once, so the box is closed first; otherwise its caller would stay
        // blocked.
        box->reject();
        QFAIL(qPrintable("The expected button is missing from: " + box->text()));
    });
}

void DialogDriver::chooseFile(const QString &path)
{
    expect<QFileDialog>([path](QDialog *dialog) {
        if (path.isEmpty())
            return dialog->reject();
        child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
        dialog->accept();
    });
}

void DialogDriver::poll()
{
    QWidget *dialog = QApplication::activeModalWidget();
    auto *box = qobject_cast<QMessageBox *>(dialog);
    if (!dialog || (box && box == m_lastBox))
        return;
    if (box) {
        // A box can stay open over several polls. Remembering it records its text once and uses up
        // one step.
        m_lastBox = box;
        m_messages.append(box->text());
    }

    if (!m_steps.empty() && dialog->metaObject()->inherits(m_steps.front().dialogClass)) {
        // A timer does not fire while its own slot runs, and the action may need the next step.
        QTimer::singleShot(0, dialog, [dialog, action = m_steps.front().action] { action(dialog); });
        m_steps.pop_front();
    } else if (box) {
        box->reject();
    }
}
