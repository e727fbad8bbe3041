/*
 * Converts between prefixed text and a SourcePath. Both directions index one table by the scheme's
 * value; text with no known prefix goes whole to file().
 */
#include "mediabridge/sourcepath.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

/// In the order of SourcePath::Scheme.
constexpr std::array prefixes{"ufile:"_L1, "udvd:"_L1, "ubd:"_L1, "ubf:"_L1, "apple:"_L1};

// Gives -1 for empty, malformed or negative text, so 0 remains a real number.
int toNumber(QStringView text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

SourcePath discPath(SourcePath::Scheme scheme, const QString &rest)
{
    // "/media/disc/3:5" on a DVD gives root "/media/disc", number 3 and chapter 5. The colon is
    // sought only after the last slash, so one in the root does no harm.
    const qsizetype slash = rest.lastIndexOf(u'/');
    const QStringView numbers = QStringView(rest).mid(slash + 1);
    const qsizetype colon = scheme == SourcePath::Scheme::Dvd ? numbers.indexOf(u':') : -1;
    const QString root = rest.left(std::max<qsizetype>(slash, 0));
    if (colon < 0)
        return {scheme, root, toNumber(numbers)};
    return {scheme, root, toNumber(numbers.left(colon)), toNumber(numbers.mid(colon + 1))};
}

} // namespace

SourcePath SourcePath::parse(const QString &path)
{
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        if (!path.startsWith(prefixes[i], Qt::CaseInsensitive))
            continue;
        const SourcePath whole{static_cast<Scheme>(i), path.mid(prefixes[i].size())};
        return whole.isDvd() || whole.isBd() ? discPath(whole.scheme, whole.location) : whole;
    }
    return file(path);
}

QString SourcePath::toString() const
{
    QString text = prefixes[static_cast<std::size_t>(scheme)] + location;
    if (isDvd() || isBd())
        text += u'/' + QString::number(number);
    // Chapter 0 is left out.
    if (isDvd() && chapter != 0)
        text += u':' + QString::number(chapter);
    return text;
}
