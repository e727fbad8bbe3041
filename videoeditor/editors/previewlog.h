#pragma once

#include <QFile>

/// The preview engine's log, appended to a file in the test-output folder. Without that folder the
/// texts are dropped.
class PreviewLog
{
public:
    explicit PreviewLog(const QString &fileName);

    void write(const QString &text);

private:
    QFile m_file;
};
