#pragma once

#include "mediabridge/ciinput.h"
#include "mediabridge/cooutput.h"
#include "support/testenvironment.h"
#include "support/testmedia.h"

#include <QTest>

#include <vector>

/// Long enough for the slowest machine; only a hang ever waits it out.
inline constexpr int patience = 120'000;

/// The whole, unedited file.
CIInput inputOf(const QString &path);
CIInput trimmed(CIInput input, double start, double length);

/// Lossless H.264 and PCM in a new folder, with everything kept as in the source.
COOutput losslessOutput();
COOutput soundOutput(const QString &format = "wav", const QString &codec = "pcm_s16le");
QString targetOf(const COOutput &output);

struct Outcome
{
    bool failed = true;
    QString log;
};

Outcome convert(const COOutput &output, const std::vector<CIInput> &inputs);
/// The path of the result; empty, with the log as a warning, when the task failed.
QString converted(const std::vector<CIInput> &inputs, const COOutput &output = losslessOutput());

/// ffmpeg's arguments in one text, where %1, %2 and so on stand for the files. The last word is the
/// name to write in the test's folder; the path of that is returned.
QString generate(const QString &arguments, const QStringList &files = {});
/// One value from ffprobe, such as "stream=color_range" of "v".
QString probed(const QString &path, const QString &entry, const QString &streams = "v");

/// Overwrites all the packets of an MP4 file and leaves its index.
bool scramble(const QString &path);

QList<int> frameNumbers(const QString &path);
QList<int> countFrom(int first, int count);
/// The colour around a point given as fractions of the picture.
QColor colorAt(const QImage &picture, double x, double y);

#define COMPARE_COLOR(actual, expected)                                                                                \
    do {                                                                                                               \
        const QColor actualValue = (actual);                                                                           \
        QVERIFY2(TestMedia::isNear(actualValue, (expected)), qPrintable(actualValue.name()));                          \
    } while (false)

#define COMPARE_NEAR(actual, expected, tolerance)                                                                      \
    do {                                                                                                               \
        const double actualValue = (actual);                                                                           \
        QVERIFY2(std::abs(actualValue - (expected)) <= (tolerance), qPrintable(QString::number(actualValue)));         \
    } while (false)
