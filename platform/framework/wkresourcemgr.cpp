/*
 * Finds the files shipped with the program and those it keeps for the user, and switches the
 * language and the skin while it runs. Shipped files lie under productResourceRoot(), the user's
 * own under the folders of UserFiles. Both setters check the wanted name against what is shipped,
 * fall back if it is missing, and return whether it was found. The names in use and the translator
 * are shared state without a lock.
 */
#include "framework/wkresourcemgr.h"

#include "framework/wkproductinfo.h"
#include "skin.h"
#include "userfiles.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

constexpr auto sourceLanguage = "en"_L1;
constexpr auto translationPrefix = "recaster_"_L1;

QString languageInUse = sourceLanguage;
QString skinInUse;
// The application object owns the translator. The pointer turns null when that object destroys it,
// so no dangling pointer is left to delete.
QPointer<QTranslator> translator;

QString resource(const QString &name)
{
    return WkResourceMgr::productResourceRoot() + u'/' + name;
}

} // namespace

QString WkResourceMgr::productResourceRoot()
{
    // The resource folder is taken relative to the parent of the program's folder, and cleanPath()
    // removes the "..": /opt/app/bin with "share/x" becomes /opt/app/share/x.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../" RECASTER_RESOURCE_DIR);
}

QString WkResourceMgr::applicationIconPath()
{
    return resource("recaster.svg");
}

QString WkResourceMgr::applicationLargeIconPath()
{
    return applicationIconPath();
}

QString WkResourceMgr::splashScreenImagePath(const QString &language)
{
    const QString translated = resource("splash_" + language + ".png");
    // A translated picture is used only if the language is shipped and the file exists.
    return availableLanguages().contains(language) && QFile::exists(translated) ? translated : resource("splash.png");
}

QString WkResourceMgr::previewInitPictruePath()
{
    return resource("preview_init.svg");
}

QString WkResourceMgr::previewAudioPicturePath()
{
    return resource("preview_audio.svg");
}

QString WkResourceMgr::profileFilePath()
{
    return resource("profiles/profiles.json");
}

QString WkResourceMgr::profileIconsPath()
{
    return resource("profiles/icons");
}

QString WkResourceMgr::profileUserGroupFilePath()
{
    // Asking for one of the user's files creates its folder, but not the file.
    return UserFiles::path(QStandardPaths::AppDataLocation, "user-profiles.json");
}

QString WkResourceMgr::profileRecentUsedGroupFilePath()
{
    return UserFiles::path(QStandardPaths::AppDataLocation, "recent-profiles.json");
}

QString WkResourceMgr::convertOutputLogPath()
{
    return UserFiles::path(QStandardPaths::AppDataLocation, "encoder.log");
}

QString WkResourceMgr::testOutputDir()
{
    return UserFiles::path(QStandardPaths::AppDataLocation, "diagnostics");
}

double WkResourceMgr::getZoomDPI()
{
    return 1;
}

QString WkResourceMgr::longLanguage(const QString &code)
{
    const QLocale::Language language = QLocale::codeToLanguage(code.trimmed().toLower());
    // QLocale reports an unknown code as AnyLanguage. Neither that nor the C locale has a name
    // worth showing, so both give an empty text.
    const bool known = language != QLocale::AnyLanguage && language != QLocale::C;
    return known ? QLocale::languageToString(language) : QString();
}

QStringList WkResourceMgr::availableLanguages()
{
    QStringList languages{sourceLanguage};
    // The code is what remains of the file name between prefix and suffix: "recaster_pt_BR.qm"
    // gives "pt_BR".
    for (const QFileInfo &file : QDir(resource("translations")).entryInfoList({translationPrefix + u"*.qm"_s}))
        languages.append(file.completeBaseName().mid(translationPrefix.size()));
    // The source language is listed without needing a file; if a file for it exists as well, the
    // second entry is dropped here.
    languages.removeDuplicates();
    return languages;
}

QString WkResourceMgr::currentLanguage()
{
    return languageInUse;
}

bool WkResourceMgr::setCurrentLanguage(const QString &language)
{
    const bool shipped = availableLanguages().contains(language);
    languageInUse = shipped ? language : sourceLanguage;

    // The old translator goes before the new one is loaded, so texts missing from the new language
    // do not appear in the previous one. On the first call the pointer is null and nothing is
    // deleted.
    delete translator; // It takes itself out of the application.
    translator = new QTranslator(QCoreApplication::instance());
    // If no translation can be loaded, nothing is installed and the texts of the source code
    // appear.
    if (translator->load(translationPrefix + languageInUse, resource("translations")))
        QCoreApplication::installTranslator(translator);
    return shipped;
}

QStringList WkResourceMgr::availableSkins()
{
    return QDir(resource("skins")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QString WkResourceMgr::currentSkin()
{
    return skinInUse;
}

bool WkResourceMgr::setCurrentSkin(const QString &skin)
{
    const bool shipped = availableSkins().contains(skin);
    // The fallback is the product's default skin, so WkProductInfo::load() has to run before this.
    skinInUse = shipped ? skin : WkProductInfo::defaultSkin();
    applySkin(QDir(resource("skins/" + skinInUse)));
    return shipped;
}
