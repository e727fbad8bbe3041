#include "editors/previewlog.h"

#include "framework/wkresourcemgr.h"

#include <QDir>

PreviewLog::PreviewLog(const QString &fileName)
{
    const QDir folder(WkResourceMgr::testOutputDir());
    if (!folder.exists())
        return;
    m_file.setFileName(folder.filePath(fileName));
    m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered);
}

void PreviewLog::write(const QString &text)
{
    if (m_file.isWritable())
        m_file.write(text.toUtf8());
}
