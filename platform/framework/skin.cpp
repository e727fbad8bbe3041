/*
 * Gives the whole application the look of one skin folder: a palette from palette.ini and a style
 * sheet joined from the .qss files, on top of an adjusted Fusion style. A further call to
 * applySkin replaces the palette and the sheet.
 */
#include "skin.h"

#include <QApplication>
#include <QMetaEnum>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QSettings>

namespace {

/// Fusion, which looks the same on every desktop, less what would clash with a skin.
class SkinStyle final : public QProxyStyle
{
public:
    SkinStyle() : QProxyStyle("Fusion") {}

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        switch (hint) {
        case SH_EtchDisabledText:
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_ComboBox_Popup:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }

    /// Fusion greys a disabled icon, which does nothing to one that is grey already.
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override
    {
        QPixmap icon = QProxyStyle::generatedIconPixmap(mode, pixmap, option);
        if (mode == QIcon::Disabled) {
            constexpr int disabledAlpha = 100;
            QPainter painter(&icon);
            // Keeps the icon's colours and multiplies its opacity by 100/255, so an opaque pixel
            // drops from 255 to 100. Only the fill's alpha counts, not its black.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.fillRect(icon.rect(), QColor(0, 0, 0, disabledAlpha));
        }
        return icon;
    }
};

QPalette readPalette(const QString &path)
{
    const QSettings file(path, QSettings::IniFormat);
    const auto color = [&file](const QString &key) { return QColor::fromString(file.value(key).toString()); };
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();

    // Derives a full palette from two colours; a role without a valid entry in the file keeps its
    // derived colour.
    QPalette palette(color("Normal/Button"), color("Normal/Window"));
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const QString name = roles.valueToKey(role);
        // This sets the role in all colour groups, the disabled one included, so the disabled
        // colour has to come after it.
        if (const QColor normal = color("Normal/" + name); normal.isValid())
            palette.setColor(QPalette::ColorRole(role), normal);
        if (const QColor disabled = color("Disabled/" + name); disabled.isValid())
            palette.setColor(QPalette::Disabled, QPalette::ColorRole(role), disabled);
    }
    return palette;
}

QString readStyleSheet(const QDir &folder)
{
    QString sheet;
    // Sorted by name, because among equally specific rules the later one wins.
    for (const QFileInfo &section : folder.entryInfoList({"*.qss"}, QDir::Files, QDir::Name)) {
        QFile file(section.filePath());
        if (file.open(QIODevice::ReadOnly))
            sheet += QString::fromUtf8(file.readAll()) + u'\n';
    }
    return sheet;
}

} // namespace

void applySkin(const QDir &folder)
{
    QDir::setSearchPaths("skin", {folder.absolutePath()});
    // An empty sheet is taken to mean that no skin is in place yet; otherwise the style stays.
    if (qApp->styleSheet().isEmpty())
        QApplication::setStyle(new SkinStyle);
    QApplication::setPalette(readPalette(folder.filePath("palette.ini")));
    qApp->setStyleSheet(readStyleSheet(folder));
}
