/*
 * Joins lines into one text, each ended by a newline, and writes it through a temporary file to
 * the path the user picked.
 */
#include "import/textexport.h"

#include "framework/wkmessagebox.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QSaveFile>

Result<void> writeTextFile(const QString &path, const QString &text)
{
    QSaveFile file(path);
    // commit() puts the finished file in place of the old one. When an earlier step fails it is
    // not reached, and the old file stays.
    if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit())
        return {};
    return Failure{
        QCoreApplication::translate("TextExport", "\"%1\" could not be written: %2").arg(path, file.errorString())};
}

void exportLines(QWidget *parent, const QString &caption, const QString &proposedName, const QStringList &lines)
{
    const QString path = QFileDialog::getSaveFileName(parent, caption, proposedName);
    if (path.isEmpty())
        return;

    QString text;
    for (const QString &line : lines)
        text += line + u'\n';
    if (const Result<void> written = writeTextFile(path, text); !written)
        WkMessageBox::critical(parent, caption, written.failure().message);
}
