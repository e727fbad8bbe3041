#pragma once

#include <QString>

class QLineEdit;
class QWidget;

/// Empty when the user cancels.
QString askForFolder(QWidget *parent, const QString &caption, const QString &start = {});

// A folder field is a read-only line edit that names a folder to write into.

void showFolder(QLineEdit *field, const QString &folder);
/// Shows a new folder if it is writable, and otherwise the refusal with the folder as its %1.
bool offerFolder(QLineEdit *field, const QString &folder, const QString &refusal);
void browseForFolder(QLineEdit *field, const QString &caption, const QString &refusal);
