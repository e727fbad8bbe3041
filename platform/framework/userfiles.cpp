#include "userfiles.h"

#include "framework/wksettings.h"
#include "system/machine.h"

#include <QDir>
#include <QFileInfo>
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
    if (settings.status() != QSettings::FormatError)
        return;
    // One that was set aside earlier stays as it is.
    QString aside = file + ".damaged";
    for (int number = 2; QFileInfo::exists(aside); ++number)
        aside = file + ".damaged" + QString::number(number);
    Machine::replaceFile(file, aside);
}
