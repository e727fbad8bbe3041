#pragma once

#include <QDir>

/// Gives the application the palette and the style sheet of the skin in that folder.
void applySkin(const QDir &folder);
