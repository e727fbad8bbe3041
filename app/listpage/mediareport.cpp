/*
 * Turns the media information of a folder tree into one text report per file. exportMediaReports
 * first gathers the paths with collectFolderFiles, then for each one reads an AVFileMediaInfo, has
 * mediaReport format it and writes the text at the matching place below the save folder.
 */
#include "listpage/mediareport.h"

#include "import/textexport.h"
#include "mediabridge/qffpreviewwrapper.h"

#include <QDir>
#include <QSet>

namespace {

void collect(QStringList &files, const QDir &folder, QSet<QString> &walked)
{
    // The canonical path resolves symbolic links, so a link back to a parent folder is seen as
    // already walked and the recursion ends.
    const QString identity = folder.canonicalPath();
    if (walked.contains(identity))
        return;
    walked.insert(identity);

    const auto entries =
        folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsLast);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            collect(files, QDir(entry.filePath()), walked);
        else
            files.append(entry.filePath());
    }
}

// Joins the languages in the order of the entries with a backslash, such as eng\fra; no entries
// give an empty text.
template<typename Entry>
QString languageList(std::span<const Entry> entries)
{
    QStringList languages;
    for (const Entry &entry : entries)
        languages.append(fieldText(entry.language));
    return languages.join(u'\\');
}

QString ratio(int numerator, int denominator)
{
    return QString("%1/%2").arg(numerator).arg(denominator);
}

QString mediaReport(const AVFileMediaInfo &info, qint64 fileSize)
{
    QString report;
    const auto heading = [&report](const QString &text) { report += text + "\r\n"; };
    const auto line = [&heading](const QString &label, const QVariant &value) {
        heading(label + "\t:\t" + value.toString());
    };

    heading("General");
    line("Count of video streams", info.hasVideo ? 1 : 0);
    line("Count of audio streams", info.audioCount);
    line("Count of text streams", info.subtitleCount);
    line("Audio_Language_List", languageList(info.audioEntries()));
    line("Text_Language_List", languageList(info.subtitleEntries()));
    line("File size", fileSize);
    line("Duration", QString::number(info.duration));

    heading("Video");
    line("Bit rate", info.videoBitRate);
    line("Width", info.width);
    line("Height", info.height);
    line("Pixel aspect ratio", ratio(info.pixelAspectNum, info.pixelAspectDen));
    line("Display aspect ratio", ratio(info.displayAspectNum, info.displayAspectDen));
    line("frame_rate_num", info.frameRateNum);
    line("frame_rate_den", info.frameRateDen);
    line("video_codec", fieldText(info.videoCodecName));

    // Only the first audio stream is described in full; others appear just in the count and the
    // language list.
    if (info.audioCount > 0) {
        const AVAudioEntry &audio = info.audio[0];
        heading("Audio");
        line("Codec", fieldText(audio.codecName));
        line("Channel(s)", audio.channels);
        line("Bit rate", audio.bitRate);
        line("Sampling rate", audio.sampleRate);
        line("audio_id", audio.streamId);
        line("channels_desc", fieldText(audio.channelDescription));
    }
    return report;
}

} // namespace

void collectFolderFiles(QStringList &files, const QString &folder)
{
    QSet<QString> walked;
    collect(files, QDir(folder), walked);
}

Result<void> exportMediaReports(const QString &sourceFolder, const QString &saveFolder)
{
    QStringList files;
    // The list is complete before the first report is written, so reports saved into the source
    // folder are not taken up in the same call.
    collectFolderFiles(files, sourceFolder);
    Result<void> outcome;
    for (const QString &path : std::as_const(files)) {
        // With /in as source and /out as save folder, /in/a/b.mp4 gets the report
        // /out/a/b.mp4.txt.
        const QFileInfo report(QDir(saveFolder).filePath(QDir(sourceFolder).relativeFilePath(path) + ".txt"));
        // Cleared for each file, so that no value carries over from the one before.
        AVFileMediaInfo info{};
        if (!report.dir().exists() || !QFFPreviewWrapper::GetFileInfo(path, &info))
            continue;
        const Result<void> written = writeTextFile(report.filePath(), mediaReport(info, QFileInfo(path).size()));
        // A result is stored only while no write has failed, so the first failure survives.
        if (outcome)
            outcome = written;
    }
    return outcome;
}
