#pragma once

#include <QString>
#include <QVariant>

/// The output profile that was chosen when the program last closed.
struct WkRegisteredProfile
{
    int groupID = 0;
    int profileID = 0;
    QString videoCodec;
    int width = 0;
    int height = 0;
    int frameRate = 0;
    int videoBitRate = 0;
    int aspectNum = 0;
    int aspectDen = 0;
    QString audioCodec;
    int sampleRate = 0;
    int channels = 0;
    int audioBitRate = 0;
};

/// The user's settings. A value is on disk when its setter returns. Any thread may call.
class WkSettings
{
public:
    WkSettings() = delete;

    static QVariant applicationParam(const QString &key, const QVariant &defaultValue = {});
    static void setApplicationParam(const QString &key, const QVariant &value);

    /// The folders are named here; whoever writes into one creates it.
    static QString defaultOutputRootDir();
    static QString outputVideoDir();
    static void setOutputVideoDir(const QString &folder);
    static QString defaultSnapshotDir();
    static QString snapshotDir();
    static void setSnapshotDir(const QString &folder);
    /// "JPEG", "PNG" or "BMP".
    static QString snapshotFormat();
    static void setSnapshotFormat(const QString &format);

    /// An existing folder that only this user can enter.
    static QString outputTempDir();
    static QString ffpresetDir();

    static bool appAutoUpdateEnabled();
    static void setAppAutoUpdateEnabled(bool enabled);
    static int appUpdateCheckInterval();
    static void setAppUpdateCheckInterval(int days);

    static QString currentLanguage(const QString &defaultLanguage);
    static void setCurrentLanguage(const QString &language);
    static QString currentSkin(const QString &defaultSkin);
    static void setCurrentSkin(const QString &skin);

    static WkRegisteredProfile registerProfile();
    static void setRegisterProfile(const WkRegisteredProfile &profile);

    static QString filePath();
};
