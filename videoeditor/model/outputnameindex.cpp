/*
 * Keeps two tables: the exact names that outputs have claimed, and the case-folded names they
 * reserve for a run.
 */
#include "model/outputnameindex.h"

#include "model/naming.h"

QString OutputNameIndex::claim(const ZvMediaOutputItem *output, const QString &baseName, const QString &extension)
{
    const QString wish = baseName + extension;
    int number = m_firstUntried.value(wish);
    while (m_writers.contains(numberedName(baseName, number) + extension))
        ++number;
    if (number > 0)
        m_firstUntried.insert(wish, number + 1);

    QString granted = numberedName(baseName, number);
    m_writers.insert(granted + extension, output);
    return granted;
}

void OutputNameIndex::release(const ZvMediaOutputItem *output, const QString &fileName)
{
    if (writerOf(fileName) != output)
        return;
    m_writers.remove(fileName);
    // The freed name may lie below a remembered number, so the next claim must search from 0
    // again.
    m_firstUntried.clear();
}

void OutputNameIndex::reserveForRun(const ZvMediaOutputItem *output, const QString &fileName)
{
    m_reserved.insert(fileName.toCaseFolded(), output);
}

bool OutputNameIndex::isReservedByAnother(const ZvMediaOutputItem *output, const QString &fileName) const
{
    // A name nobody reserved yields the asking output itself, and so counts as free.
    return m_reserved.value(fileName.toCaseFolded(), output) != output;
}
