#include "shell/links.h"

#include "system/desktopservice.h"

#include <QLabel>

void openLink(const QString &address)
{
    if (const QString trimmed = address.trimmed(); !trimmed.isEmpty())
        DesktopService::instance().openUrl(QUrl(trimmed));
}

void openLinksOf(QLabel *label)
{
    QObject::connect(label, &QLabel::linkActivated, label, &openLink);
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address.trimmed());
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

QString linkMarkup(const QString &address, const QString &text)
{
    return QString("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), text.toHtmlEscaped());
}
