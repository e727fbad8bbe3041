/*
 * Builds the intact corpus and damages single files of it in memory. The corpus comes from ffmpeg
 * recipes, cue sheets written here, the settings of a real window that has been used, and two test
 * discs. Damage is drawn from the caller's Dice alone: a text mostly has whole words exchanged, so
 * that it still resembles its format, while other content has bytes changed, moved or cut. The
 * list of configuration files serves both the making of the corpus and the later run that puts
 * damaged copies back in place.
 */
#include "fuzzcorpus.h"

#include "app/appdriver.h"
#include "enginesupport.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"
#include "profile/zvprofilemodel.h"
#include "support/testdiscs.h"

#include <QDir>
#include <QRegularExpression>

namespace {

/// Output options of ffmpeg, ending in the file's name. The inputs are picture, sound and subtitles.
constexpr const char *recipes[] = {
    "-c:s mov_text -movflags faststart h264.mp4",
    "-c:v libx265 -x265-params log-level=none -pix_fmt yuv420p10le -color_trc smpte2084 -sn hdr.mp4",
    "-c:v mjpeg -c:a pcm_s16be -sn -aspect 2 mjpeg.mov",
    "-c:v mpeg4 -c:a ac3 -ac 6 -c:s ass mpeg4.mkv",
    "-c:v rawvideo -pix_fmt yuv420p -s 16x16 -c:a pcm_s16le -ar 8000 -c:s srt raw.mkv",
    "-c:v libvpx -c:a libopus -sn vp8.webm",
    "-c:v mpeg4 -c:a libmp3lame -sn mpeg4.avi",
    "-c:v libx264 -c:a aac -sn h264.ts",
    "-c:v mpeg2video -flags +ildct+ilme -c:a mp2 -sn mpeg2.mpg",
    "-c:v flv -c:a libmp3lame -ar 44100 -sn spark.flv",
    "-c:v wmv2 -c:a wmav2 -sn wmv2.wmv",
    "-c:v libtheora -c:a libvorbis -sn theora.ogv",
    "-vn -sn -ar 8000 pcm.wav",
    "-vn -sn -ar 8000 image.flac",
    "-vn -sn layer3.mp3",
};

void makeMedia(const QString &folder)
{
    const QString subtitles = TestEnvironment::path("words.srt");
    writeFile(subtitles,
              "1\n00:00:00,100 --> 00:00:00,900\nOne <i>two</i>\n\n2\n00:00:01,000 --> 00:00:02,000\nThree\n");
    for (const char *recipe : recipes) {
        // One thread and -bitexact help the bytes come out alike each time, which matters because
        // a seed picks places by offset. The recipe comes last, as it ends in the output's name.
        const QString path = generate(QString("-f lavfi -i testsrc2=s=96x64:d=2 -f lavfi -i sine=d=2:r=48000 -i %1 "
                                              "-threads 1 -g 12 -bitexact ")
                                          + recipe,
                                      {subtitles});
        // QFile::copy() never overwrites, so a file that is already in the folder stays.
        QFile::copy(path, folder + u'/' + QFileInfo(path).fileName());
    }
}

void makeSheets(const QString &folder, const QString &image)
{
    // Covers a pregap, an index 00 and a second FILE entry, whose times start again from zero.
    // Times are minutes, seconds and frames, 75 to the second: 00:00:50 is two thirds of a second
    // into the image.
    const QString sheet = "REM DATE 1999\nPERFORMER \"Chœur\"\nTITLE \"Été\"\nFILE \"image.flac\" WAVE\n"
                          "  TRACK 01 AUDIO\n    TITLE \"Un\"\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    PREGAP 00:00:10\n    INDEX 00 00:00:50\n    INDEX 01 00:01:00\n"
                          "FILE \"image.flac\" WAVE\n  TRACK 03 AUDIO\n    FLAGS DCP\n    INDEX 01 00:00:20\n";
    writeFile(folder + "/utf8.cue", sheet.toUtf8());
    writeFile(folder + "/latin1.cue", sheet.toLatin1().replace("\n", "\r\n"));
    QFile::copy(image, folder + "/image.flac");
}

/// The files as a user leaves them who has saved two profiles and the preferences.
void makeConfiguration(const QString &folder)
{
    AppDriver app;
    ZvProfileModel *profiles = app.model()->profileModel();
    // Runs over a copy of the list, since saving a profile in the body may change the group.
    for (const ZvProfileItem *profile : QList(profiles->groupAll()->items())) {
        if (profile == profiles->groupAll()->item(0) || profile->name() == "MP3")
            profiles->markRecentUsed(*profiles->saveUserProfile("My " + profile->name(), *profile));
    }
    app.chooseProfile("My " + profiles->groupAll()->item(0)->name());
    app.frame.saveWindowPos();
    app.frame.close();
    for (const char *key : {"Conversion/DoneAction", "Conversion/CPUAffinity", "DVD/DVDLoadingMode", "DVD/ShowModeSel",
                            "VideoView/showMode", "Update/IntervalDays", "Output/SnapshotFormat", "Appearance/Language",
                            "Appearance/Skin"})
        WkSettings::setApplicationParam(key, 1);
    WkSettings::setOutputVideoDir("out");
    // Stored flat under their base names, by which the fuzzer looks them up again.
    for (const QString &path : configurationFiles())
        QFile::copy(path, folder + u'/' + QFileInfo(path).fileName());
}

void damageWord(QByteArray &text, Dice &dice)
{
    // A word is a run of digits, a quoted string within one line, or a run of letters: INDEX 01
    // 00:02:20 has five.
    static const QRegularExpression words(R"(\d+|"[^"\n]*"|[A-Za-z]+)");
    QList<QRegularExpressionMatch> found;
    // Latin-1 turns each byte into one character, so the match offsets are also byte offsets in
    // the text, even when it is UTF-8.
    for (const QRegularExpressionMatch &match : words.globalMatch(QString::fromLatin1(text)))
        found.append(match);
    if (found.isEmpty())
        return;

    const QRegularExpressionMatch word = dice.pick(found);
    QByteArray other = dice.pick(found).captured().toLatin1();
    // A number gives way to a number at or beyond some limit; other words take another word of the
    // same text or, half the time, an awkward literal. No match is empty, so front() is valid.
    if (word.captured().front().isDigit())
        other = dice.pick({"0", "-1", "3", "99", "1000", "65535", "2147483647", "-2147483648", "99999999999", "1e300"});
    else if (dice.oneIn(2))
        other = dice.pick<QByteArray>({"", "\"\"", "\"../..\"", "\"%1%n\"", "null", "[]", "\"0x0\"", "\"1:0\"",
                                       "\"99999x99999\"", '"' + QByteArray(2000, 'w') + '"'});
    text.replace(word.capturedStart(), word.capturedLength(), other);
}

// The content must not be empty; damaged() sees to that before each fault.
void damageBytes(QByteArray &content, Dice &dice)
{
    // Headers and indexes lie at the ends, and a table's numbers among its padding.
    const qsizetype size = content.size();
    const qsizetype fromEnd = dice.below(std::min<qsizetype>(size, dice.pick({128, 1024, 4096})));
    // Two in five places lie near the start, one near the end and two anywhere. With 10,000 bytes
    // and fromEnd 100, the first three are 100, 100 and 9,899.
    qsizetype place = dice.pick<qsizetype>({fromEnd, fromEnd, size - 1 - fromEnd, dice.below(size), dice.below(size)});
    // The limit on tries ends the search in content that is all zeros.
    for (int tries = 0; tries < 30 && content[place] == 0; ++tries)
        place = dice.below(size);
    // Steps back a little, as the leading bytes of a multi-byte number are often zero and the
    // search has skipped them.
    place = std::max<qsizetype>(place - dice.below(4), 0);
    const qsizetype length = std::min<qsizetype>(size - place, 1 + dice.below(dice.pick({16, 4096})));

    // Half of the faults alter one byte and six in twenty write an extreme value; cutting,
    // removing, inserting and blanking get one in twenty each.
    const int kind = dice.below(20);
    if (kind == 0) {
        content.truncate(place);
    } else if (kind == 1) {
        content.remove(place, length);
    } else if (kind == 2) {
        // The inserted piece is a copy from elsewhere in the content, shorter than length if it
        // reaches the end.
        content.insert(place, content.mid(dice.below(size), length));
    } else if (kind == 3) {
        content.replace(place, length, QByteArray(length, dice.pick({'\0', '\xff'})));
    } else if (kind < 10) {
        const auto extreme = QByteArray::fromHex(dice.pick({"00", "ff", "0000", "ffff", "7fffffff", "80000000"}));
        content.replace(place, extreme.size(), extreme);
    } else {
        content[place] = char(content[place] ^ (dice.oneIn(2) ? 1 << dice.below(8) : dice.below(256)));
    }
}

} // namespace

QStringList configurationFiles()
{
    return {WkSettings::filePath(), WkResourceMgr::profileUserGroupFilePath(),
            WkResourceMgr::profileRecentUsedGroupFilePath()};
}

void makeCorpus(const QString &folder)
{
    // The disc folders are left out because cp -r would put the disc inside an existing folder
    // instead of giving it that name.
    for (const char *name : {"media", "sheets", "config"})
        QDir(folder).mkpath(name);
    makeMedia(folder + "/media");
    // Needs image.flac, which makeMedia() has just made.
    makeSheets(folder + "/sheets", folder + "/media/image.flac");
    makeConfiguration(folder + "/config");
    for (const auto &[disc, name] : {std::pair{TestDiscs::dvd(), "/dvd"}, {TestDiscs::bluRay(), "/bluray"}})
        TestMedia::run("cp", {"-r", disc, folder + name});
}

QByteArray damaged(QByteArray content, bool isText, Dice &dice)
{
    // Text gets one fault in three cases out of five and never more than three; other content gets
    // up to 30. The loop also ends once a cut has left nothing. One fault in five hits a text's
    // bytes rather than its words.
    for (int faults = dice.pick({1, 2, 3, isText ? 1 : 8, isText ? 1 : 30}); faults > 0 && !content.isEmpty(); --faults)
        isText && !dice.oneIn(5) ? damageWord(content, dice) : damageBytes(content, dice);
    return content;
}
