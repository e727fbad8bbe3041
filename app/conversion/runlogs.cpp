/*
 * Appends encoder text and output times to two unbuffered files, so each piece is handed to the
 * system as it is written; once closeEncoderLog has run, further encoder text is dropped.
 */
#include "conversion/runlogs.h"

#include "framework/wkresourcemgr.h"

#include <QDir>

namespace {

constexpr auto logMode = QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered;

void append(QFile &log, const QString &text)
{
    if (log.isWritable())
        log.write(text.toUtf8());
}

} // namespace

RunLogs::RunLogs()
    : m_encoderLog(WkResourceMgr::convertOutputLogPath()),
      m_timeLog(WkResourceMgr::testOutputDir() + "/convert_log.txt")
{
    m_encoderLog.open(logMode);
    if (QDir(WkResourceMgr::testOutputDir()).exists())
        m_timeLog.open(logMode);
}

void RunLogs::writeEncoderText(const QString &text)
{
    append(m_encoderLog, text);
}

void RunLogs::writeOutputTime(const QString &outputPath, qint64 milliseconds)
{
    // 61005 milliseconds are written as 61.005s; without the padding to three digits it would read
    // 61.5s.
    append(m_timeLog,
           outputPath + QString(": %1.%2s\n").arg(milliseconds / 1000).arg(milliseconds % 1000, 3, 10, QChar(u'0')));
}
