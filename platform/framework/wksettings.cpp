/*
 * Reads and writes the user's settings in one INI file. Each access opens its own QSettings object
 * through store(), and the destruction of that object writes the changes. Getters check or replace
 * what they read where a wrong value would do harm, since the file can be edited by hand; setters
 * store what they are given. The last used profile is kept as a group of its own.
 */
#include "framework/wksettings.h"

#include "framework/wkproductinfo.h"
#include "framework/wkresourcemgr.h"
#include "userfiles.h"

#include <QDir>
#include <QSettings>

#include <array>

namespace {

// The part before the slash becomes the section of the INI file. Renaming a key makes the values
// already saved under it unreachable.
constexpr char outputFolderKey[] = "Output/VideoFolder";
constexpr char snapshotFolderKey[] = "Output/SnapshotFolder";
constexpr char snapshotFormatKey[] = "Output/SnapshotFormat";
constexpr char autoUpdateKey[] = "Update/Automatic";
constexpr char updateIntervalKey[] = "Update/IntervalDays";
constexpr char languageKey[] = "Appearance/Language";
constexpr char skinKey[] = "Appearance/Skin";
constexpr char profileGroup[] = "Profile";
constexpr int defaultUpdateIntervalDays = 7;

using Profile = WkRegisteredProfile;

// Pairs each key with its member, so that reading and writing go through the same list. The count
// must match the entries: with a larger one, the remaining pairs would hold null pointers that
// both loops would use.
constexpr std::array<std::pair<const char *, int Profile::*>, 11> profileNumbers{{
    {"groupID", &Profile::groupID},
    {"profileID", &Profile::profileID},
    {"width", &Profile::width},
    {"height", &Profile::height},
    {"frameRate", &Profile::frameRate},
    {"videoBitRate", &Profile::videoBitRate},
    {"aspectNum", &Profile::aspectNum},
    {"aspectDen", &Profile::aspectDen},
    {"sampleRate", &Profile::sampleRate},
    {"channels", &Profile::channels},
    {"audioBitRate", &Profile::audioBitRate},
}};

/// An object for each use keeps the threads apart; its destructor saves atomically.
QSettings store()
{
    // The braces build the object in the caller's place, because a QSettings cannot be copied.
    return {WkSettings::filePath(), QSettings::IniFormat};
}

QString folderSetting(const char *key, const QString &defaultFolder)
{
    const QString folder = store().value(key).toString();
    // An empty or relative folder gives the default; "Video" alone would depend on the current
    // directory.
    return QDir::isAbsolutePath(folder) ? folder : defaultFolder;
}

QString productFolderIn(QStandardPaths::StandardLocation location)
{
    return QDir(QStandardPaths::writableLocation(location)).filePath(WkProductInfo::productName());
}

} // namespace

QString WkSettings::filePath()
{
    // Only names the file. Its folder need not exist, as QSettings creates it on saving.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/settings.ini";
}

QVariant WkSettings::applicationParam(const QString &key, const QVariant &defaultValue)
{
    return store().value(key, defaultValue);
}

void WkSettings::setApplicationParam(const QString &key, const QVariant &value)
{
    // The temporary object dies at the end of this statement, and that saves the value.
    store().setValue(key, value);
}

QString WkSettings::defaultOutputRootDir()
{
    return productFolderIn(QStandardPaths::MoviesLocation);
}

QString WkSettings::outputVideoDir()
{
    return folderSetting(outputFolderKey, defaultOutputRootDir() + "/Video");
}

void WkSettings::setOutputVideoDir(const QString &folder)
{
    setApplicationParam(outputFolderKey, folder);
}

QString WkSettings::defaultSnapshotDir()
{
    return productFolderIn(QStandardPaths::PicturesLocation);
}

QString WkSettings::snapshotDir()
{
    return folderSetting(snapshotFolderKey, defaultSnapshotDir());
}

void WkSettings::setSnapshotDir(const QString &folder)
{
    setApplicationParam(snapshotFolderKey, folder);
}

QString WkSettings::snapshotFormat()
{
    const QString format = applicationParam(snapshotFormatKey).toString();
    // The comparison is case-sensitive: "PNG" is kept, while "png", an unknown format or no entry
    // gives "JPEG".
    return format == "PNG" || format == "BMP" ? format : "JPEG";
}

void WkSettings::setSnapshotFormat(const QString &format)
{
    setApplicationParam(snapshotFormatKey, format);
}

QString WkSettings::outputTempDir()
{
    QString folder = UserFiles::path(QStandardPaths::CacheLocation, "temp");
    // UserFiles::path() creates the cache folder but not "temp" inside it. The folder is open to
    // its owner alone; if it already exists, mkdir() fails and changes nothing, which is fine
    // here.
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

QString WkSettings::ffpresetDir()
{
    return WkResourceMgr::productResourceRoot() + "/profiles";
}

bool WkSettings::appAutoUpdateEnabled()
{
    return applicationParam(autoUpdateKey, true).toBool();
}

void WkSettings::setAppAutoUpdateEnabled(bool enabled)
{
    setApplicationParam(autoUpdateKey, enabled);
}

int WkSettings::appUpdateCheckInterval()
{
    // Seven days apply only when the entry is missing. Text that is not a number gives 0.
    return applicationParam(updateIntervalKey, defaultUpdateIntervalDays).toInt();
}

void WkSettings::setAppUpdateCheckInterval(int days)
{
    setApplicationParam(updateIntervalKey, days);
}

QString WkSettings::currentLanguage(const QString &defaultLanguage)
{
    // This is the saved choice, which can differ from WkResourceMgr::currentLanguage(), the
    // language in use.
    return applicationParam(languageKey, defaultLanguage).toString();
}

void WkSettings::setCurrentLanguage(const QString &language)
{
    setApplicationParam(languageKey, language);
}

QString WkSettings::currentSkin(const QString &defaultSkin)
{
    // As with the language, the saved skin need not be shipped any more;
    // WkResourceMgr::setCurrentSkin() deals with that.
    return applicationParam(skinKey, defaultSkin).toString();
}

void WkSettings::setCurrentSkin(const QString &skin)
{
    setApplicationParam(skinKey, skin);
}

WkRegisteredProfile WkSettings::registerProfile()
{
    // A named object is needed, because the group opened next belongs to this object and would be
    // lost with a temporary.
    QSettings settings = store();
    settings.beginGroup(profileGroup);
    Profile profile;
    // Numbers that were not saved read as 0, so without a stored profile the result holds zeros
    // and empty codec names.
    for (const auto &[key, member] : profileNumbers)
        profile.*member = settings.value(key).toInt();
    profile.videoCodec = settings.value("videoCodec").toString();
    profile.audioCodec = settings.value("audioCodec").toString();
    return profile;
}

void WkSettings::setRegisterProfile(const WkRegisteredProfile &profile)
{
    // The object lives until the end of the method, so the whole profile is saved together and not
    // value by value.
    QSettings settings = store();
    settings.beginGroup(profileGroup);
    for (const auto &[key, member] : profileNumbers)
        settings.setValue(key, profile.*member);
    settings.setValue("videoCodec", profile.videoCodec);
    settings.setValue("audioCodec", profile.audioCodec);
}
