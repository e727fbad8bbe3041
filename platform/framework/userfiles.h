#pragma once

#include <QStandardPaths>
#include <QString>

/// The program's own places in the user's home.
namespace UserFiles {

/// A path in the program's folder of that location. The folder is created.
QString path(QStandardPaths::StandardLocation location, const QString &name);

/// Renames a settings file that cannot be read, so that the defaults apply and saving works again.
void setDamagedSettingsAside();

} // namespace UserFiles
