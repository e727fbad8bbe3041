#pragma once

#include "framework/result.h"

#include <QStringList>

class QWidget;

/// Writes the text as UTF-8. A file of that name is replaced only by a complete one.
Result<void> writeTextFile(const QString &path, const QString &text);

/// Asks where to, and writes the lines there as a text file. A failure is shown to the user.
void exportLines(QWidget *parent, const QString &caption, const QString &proposedName, const QStringList &lines);
