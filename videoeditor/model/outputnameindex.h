#pragma once

#include <QHash>
#include <QString>

class ZvMediaOutputItem;

/// Which listed output writes which file name. No name is given out twice. GUI thread only.
class OutputNameIndex
{
public:
    /// Enters the output under the first free form of the base name, and answers that form.
    QString claim(const ZvMediaOutputItem *output, const QString &baseName, const QString &extension);
    void release(const ZvMediaOutputItem *output, const QString &fileName);
    /// Null for a free name.
    const ZvMediaOutputItem *writerOf(const QString &fileName) const { return m_writers.value(fileName); }

    /// On exFAT and most network shares, names that differ only in letter case are one file. So
    /// the outputs of a run reserve their names in every case.
    void beginRun() { m_reserved.clear(); }
    void reserveForRun(const ZvMediaOutputItem *output, const QString &fileName);
    bool isReservedByAnother(const ZvMediaOutputItem *output, const QString &fileName) const;

private:
    QHash<QString, const ZvMediaOutputItem *> m_writers;
    QHash<QString, const ZvMediaOutputItem *> m_reserved;
    /// By wished file name, the number below which all are taken. It spares the thousandth
    /// "00001.MTS" of an add a thousand look-ups.
    QHash<QString, int> m_firstUntried;
};
