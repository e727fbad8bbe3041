#pragma once

#include <QObject>
#include <QStringList>

/// The file extensions that the engine reads. Once loaded, any thread may ask.
class ZvFileInputFilter : public QObject
{
    Q_OBJECT

public:
    explicit ZvFileInputFilter(QObject *parent = nullptr);

    bool loadFileInputFilterFromDB(const QString &cataloguePath, int inputSetID);
    /// The extension comes without its dot, in either letter case.
    bool isInputFileExtSupported(const QString &extension) const;
    /// The filter for an open-file dialog.
    QString openFileInputfilterString() const;

private:
    QStringList m_videoExtensions;
    QStringList m_audioExtensions;
    QStringList m_sheetExtensions;
};
