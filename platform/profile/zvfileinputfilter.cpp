/*
 * Turns one input set of the catalogue into a file dialog's filter text and a check on file
 * extensions. loadFileInputFilterFromDB() fills the three lists that the other methods read, so it
 * has to run first. Until then no extension counts as supported and the filter text offers just
 * all files.
 */
#include "profile/zvfileinputfilter.h"

#include "profilecatalogue.h"

namespace {

QString filterEntry(const QString &title, const QStringList &extensions)
{
    // Native dialogs tell the letter cases apart.
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << "*." + extension << "*." + extension.toUpper();
    // Both values go in at once, so a "%2" inside the title stays text. "Audio Files" with mp3
    // gives "Audio Files (*.mp3 *.MP3)".
    return QStringLiteral("%1 (%2)").arg(title, patterns.join(' '));
}

} // namespace

ZvFileInputFilter::ZvFileInputFilter(QObject *parent) : QObject(parent) {}

bool ZvFileInputFilter::loadFileInputFilterFromDB(const QString &cataloguePath, int inputSetID)
{
    const auto catalogue = readProfileFile(cataloguePath);
    const QJsonObject set = catalogue ? entryByID((*catalogue)["inputSets"], inputSetID) : QJsonObject();
    // A set that was not found is an empty object here, which clears the lists of an earlier load.
    m_videoExtensions = set["video"].toVariant().toStringList();
    m_audioExtensions = set["audio"].toVariant().toStringList();
    m_sheetExtensions = set["sheets"].toVariant().toStringList();
    return !set.isEmpty();
}

bool ZvFileInputFilter::isInputFileExtSupported(const QString &extension) const
{
    // "MP3" is looked up as "mp3", so the catalogue has to list its extensions in lower case.
    const QString lower = extension.toLower();
    return m_videoExtensions.contains(lower) || m_audioExtensions.contains(lower) || m_sheetExtensions.contains(lower);
}

QString ZvFileInputFilter::openFileInputfilterString() const
{
    const std::pair<QString, QStringList> kinds[] = {
        {tr("All Supported Files"), m_videoExtensions + m_audioExtensions + m_sheetExtensions},
        {tr("Video Files"), m_videoExtensions},
        {tr("Audio Files"), m_audioExtensions},
        {tr("CUE Sheets"), m_sheetExtensions},
    };
    QStringList entries;
    for (const auto &[title, extensions] : kinds) {
        if (!extensions.isEmpty())
            entries << filterEntry(title, extensions);
    }
    entries << tr("All Files") + " (*)";
    return entries.join(";;");
}
