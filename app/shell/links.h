#pragma once

#include <QString>

class QLabel;

/// Opens the address in the browser; nothing for a blank one.
void openLink(const QString &address);
void openLinksOf(QLabel *label);
/// True for http and https only: anything else could name a local program.
bool isWebAddress(const QString &address);
/// The markup of a link with a plain text.
QString linkMarkup(const QString &address, const QString &text);
