/*
 * Stateless helpers that clean, shorten and number the names of files.
 */
#include "model/naming.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString cleanFileName(QString name)
{
    return name.removeIf([](QChar character) { return R"(?\/:"|*<>)"_L1.contains(character); });
}

QString leadingBytes(const QString &text, qsizetype bytes)
{
    qsizetype taken = 0;
    qsizetype length = 0;
    while (length < text.size()) {
        // A surrogate pair is taken as one step, so the cut never splits it. With 4 bytes allowed,
        // "aéé" (1 + 2 + 2) gives "aé".
        const qsizetype next = length + (text[length].isHighSurrogate() && length + 1 < text.size() ? 2 : 1);
        taken += text.sliced(length, next - length).toUtf8().size();
        if (taken > bytes)
            break;
        length = next;
    }
    return text.first(length);
}

QString sourceBaseName(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

QString numberedName(const QString &base, int number)
{
    return number == 0 ? base : u"%1(%2)"_s.arg(base, QString::number(number));
}
