/*
 * Holds the product's configuration, read from an INI file into one table in memory. load()
 * replaces the table and the getters look up single keys in it, so before load() they return their
 * defaults. A mutex guards the table, which lets threads read while it is being replaced.
 */
#include "framework/wkproductinfo.h"

#include <QDate>
#include <QHash>
#include <QSettings>

#include <mutex>

namespace {

std::mutex mutex;
QHash<QString, QString> configuration;

// Returns a copy made under the lock, so the text stays valid when load() replaces the table. The
// mutex is not recursive: do not call this while holding it.
QString value(const QString &key, const QString &defaultValue = {})
{
    const std::scoped_lock lock(mutex);
    return configuration.value(key, defaultValue);
}

} // namespace

void WkProductInfo::load(const QString &path)
{
    const QSettings file(path, QSettings::IniFormat);
    QHash<QString, QString> values;
    // QSettings splits a value at its commas.
    for (const QString &key : file.allKeys())
        values.insert(key, file.value(key).toStringList().join(u','));

    // The file has been read by now, so readers wait only for the assignment. Keys missing from
    // the new file are gone afterwards.
    const std::scoped_lock lock(mutex);
    configuration = values;
}

QString WkProductInfo::extendParam(const QString &name, const QString &defaultValue)
{
    return value("Parameters/" + name, defaultValue);
}

int WkProductInfo::intParam(const QString &name)
{
    // A missing parameter or one that is not a number gives 0.
    return extendParam(name).toInt();
}

bool WkProductInfo::isSwitchOn(const QString &name)
{
    // Only the number 1 switches on; "true" converts to 0 and counts as off.
    return intParam(name) == 1;
}

QString WkProductInfo::productName()
{
    return value("Product/name", "Recaster");
}

QString WkProductInfo::productID()
{
    return value("Product/id");
}

QString WkProductInfo::productVersion()
{
    return RECASTER_VERSION;
}

QString WkProductInfo::companyName()
{
    return value("Product/company");
}

int WkProductInfo::foundingYear()
{
    return value("Product/foundingYear").toInt();
}

QString WkProductInfo::supportUrl()
{
    return value("Product/supportUrl");
}

QString WkProductInfo::defaultLanguage()
{
    return value("Product/defaultLanguage");
}

QString WkProductInfo::defaultSkin()
{
    return value("Product/defaultSkin");
}

bool WkProductInfo::isSupportAutoUpdate()
{
    return value("Product/supportAutoUpdate").toInt() == 1;
}

bool WkProductInfo::isUpdateEnabled()
{
    return value("Product/updateEnabled").toInt() == 1;
}

QString WkProductInfo::copyrightLine()
{
    QString years = QString::number(foundingYear());
    // Founded in 2010 and run in 2024 gives "2010–2024"; in the founding year itself the single
    // year stands.
    if (const int thisYear = QDate::currentDate().year(); thisYear > foundingYear())
        years += u'–' + QString::number(thisYear);
    return QString("© %1 %2").arg(years, companyName());
}
