#pragma once

#include <QString>

class QObject;

// The root of the disc that the folder is, or lies in, with a trailing slash; empty when there is none.
QString findDVDRoot(const QString &path);
QString findBDRoot(const QString &path);

/// The root of the first DVD in a drive.
bool findDVDDisc(QString &root);
/// The first drive that holds a Blu-ray.
bool findBDDrive(QString &drive);

/// The drive that an entry of a drive menu stands for; empty for any other object.
QString driveOfAction(const QObject *action);
