#include "model/naming.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString cleanFileName(QString name)
{
    return name.removeIf([](QChar character) { return R"(?\/:"|*<>)"_L1.contains(character); });
}

QString sourceBaseName(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

QString numberedName(const QString &base, int number)
{
    return number == 0 ? base : u"%1(%2)"_s.arg(base, QString::number(number));
}
