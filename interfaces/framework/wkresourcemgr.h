#pragma once

#include <QString>
#include <QStringList>

/// Where the shipped resources and the user's files lie, and which language and skin are in use.
/// Any thread may ask for a path; the language and the skin belong to the GUI thread.
class WkResourceMgr
{
public:
    WkResourceMgr() = delete;

    /// The resources folder, found from the executable's place. No trailing slash.
    /// Style sheets and markup say "resources:" for it, which needs no escaping.
    static QString productResourceRoot();
    static QString applicationIconPath();
    static QString applicationLargeIconPath();
    static QString splashScreenImagePath(const QString &language);
    static QString previewInitPictruePath();
    static QString previewAudioPicturePath();
    static QString profileFilePath();
    static QString profileIconsPath();

    /// The folder of these three files exists.
    static QString profileUserGroupFilePath();
    static QString profileRecentUsedGroupFilePath();
    static QString convertOutputLogPath();
    /// Diagnostic logs are written only when somebody has created this folder.
    static QString testOutputDir();

    /// The factor for sizes on screen. Qt scales for dense screens itself, so it is 1.
    static double getZoomDPI();

    /// The name of the language with this ISO 639 code; empty when there is none.
    static QString longLanguage(const QString &code);

    static QStringList availableLanguages();
    static QString currentLanguage();
    /// A language that is not shipped gives English and false.
    static bool setCurrentLanguage(const QString &language);

    /// A skin is a folder under skins/. Its *.qss files, in name order, make the style sheet,
    /// and "skin:" in front of a path addresses a file in it.
    static QStringList availableSkins();
    static QString currentSkin();
    /// A skin that is not shipped gives the default one and false.
    static bool setCurrentSkin(const QString &skin);
};
