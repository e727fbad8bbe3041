#pragma once

#include "framework/result.h"

#include <QStringList>

/// Appends the folder's own files by name, then those of each subfolder. No folder is walked twice.
void collectFolderFiles(QStringList &files, const QString &folder);

/// Writes the media information of each readable file below the source folder to the same relative
/// path, plus ".txt", below the save folder. A file whose subfolder is missing there is left out.
/// It goes on after a report that cannot be written, and answers the first such failure.
Result<void> exportMediaReports(const QString &sourceFolder, const QString &saveFolder);
