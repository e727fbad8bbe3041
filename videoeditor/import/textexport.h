#pragma once

#include <QFileDialog>
#include <QTextStream>

/// Asks where to, and writes the lines there as a text file.
inline void exportLines(QWidget *parent, const QString &caption, const QString &proposedName, const QStringList &lines)
{
    QFile file(QFileDialog::getSaveFileName(parent, caption, proposedName));
    if (file.fileName().isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&file);
    for (const QString &line : lines)
        out << line << '\n';
}
