#pragma once

#include <QString>

/// The product configuration, resources/product.ini. Any thread may call.
class WkProductInfo
{
public:
    WkProductInfo() = delete;

    /// Replaces the configuration by that of another file.
    static void load(const QString &path);

    static QString extendParam(const QString &name, const QString &defaultValue = {});
    /// The parameter as a decimal number; 0 when it is unset or no number.
    static int intParam(const QString &name);
    /// The one way to read a product switch: only the integer 1 is on.
    static bool isSwitchOn(const QString &name);

    static QString productName();
    static QString productID();
    static QString productVersion();
    static QString companyName();
    static int foundingYear();
    /// The rights line, from the founding year to the present one.
    static QString copyrightLine();
    static QString supportUrl();
    static QString defaultLanguage();
    static QString defaultSkin();
    static bool isSupportAutoUpdate();
    static bool isUpdateEnabled();
};
