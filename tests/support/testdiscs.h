#pragma once

#include <QList>
#include <QString>

/// Small discs in folders, each made once and shared: damage only a copy.
///
/// Every title has frames that show their own number (TestMedia::frameNumber()) and a beep at each
/// whole second of that count, so a lost frame or sound out of step shows at any join.
namespace TestDiscs {

// The pitch of the beeps tells the language.
inline constexpr int englishPitch = 440;
inline constexpr int frenchPitch = 1320;

/// The root of a DVD called "TRIP", without a trailing slash. All titles have "en" and "fr" sound.
///
/// - Title 1, set 1, PAL: frames 0 to 199 (8 s). Its chapters, from separate files, start at the frames 0, 60
///   and 110. A red "de" subtitle covers the lower edge of the picture from 6 s to 7 s.
/// - Title 2, set 1, PAL: frames 500 to 549 (2 s), one chapter, in the middle of the VOB file.
/// - Title 3, set 2, NTSC: frames 0 to 719 (24.024 s). Its two chapters, of one file, start at 0 and 358.
QString dvd();

/// The root of a Blu-ray called "FILM", at 25 frames a second with "eng" and "fra" sound.
///
/// - Stream files 1 and 2: frames 0 to 79 and 80 to 379. The timestamps step back from 1 to 2.
/// - Playlist 800: both files (15.2 s). Playlist 3: file 1 (3.2 s).
/// - Playlist 5: frames 110 to 159 and 310 to 359 (4 s), cut between key frames.
QString bluRay();

/// A copy of a disc under the same name, in a new folder.
QString copyOf(const QString &root);

/// When the beeps of a file start, in seconds.
QList<double> beepTimes(const QString &path);
/// The pitch of a file's beeps, in hertz.
double beepPitch(const QString &path);

} // namespace TestDiscs
