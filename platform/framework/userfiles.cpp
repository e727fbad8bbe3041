#include "userfiles.h"

#include "framework/wksettings.h"
#include "system/machine.h"

#include <QDir>
#include <QSettings>

QString UserFiles::path(QStandardPaths::StandardLocation location, const QString &name)
{
    const QDir folder(QStandardPaths::writableLocation(location));
    folder.mkpath(".");
    return folder.filePath(name);
}

void UserFiles::setDamagedSettingsAside()
{
    const QString file = WkSettings::filePath();
    const QSettings settings(file, QSettings::IniFormat);
    settings.allKeys(); // Sections are parsed on first use.
    if (settings.status() == QSettings::FormatError)
        Machine::replaceFile(file, file + ".damaged");
}
