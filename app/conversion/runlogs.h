#pragma once

#include <QFile>

/// The encoder log of a run and, while the diagnostics folder exists, the time of each output.
/// Making one empties both files. What cannot be opened is not logged.
class RunLogs
{
public:
    RunLogs();

    void writeEncoderText(const QString &text);
    void closeEncoderLog() { m_encoderLog.close(); }
    void writeOutputTime(const QString &outputPath, qint64 milliseconds);

private:
    QFile m_encoderLog;
    QFile m_timeLog;
};
