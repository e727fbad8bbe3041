/*
 * Tests how files, folders, cue sheets, DVDs and Blu-rays get into the video list, mostly by
 * loading them into a fresh MediaList and reading back names, output names, failures and messages.
 * Answers to dialogs and expected warnings are registered before the load that brings them up.
 * Disc tests use the shared sample discs, or a copy where something on the disc is to be changed.
 * ReaderFault steers the disc reader through environment variables and has it log what it reads,
 * so a test keeps the object alive through its loads.
 */
#include "import/discstreams.h"
#include "import/velmmessagebox.h"
#include "import/zvadddvdprocessingdlg.h"
#include "import/zvaddfileprocessingdlg.h"
#include "import/zvdvdparsermodedlg.h"
#include "import/zvloadfilesthread.h"
#include "mediabridge/qffbdinfowrapper.h"
#include "mediabridge/qffdvdinfowrapper.h"
#include "support/medialist.h"
#include "support/notfiles.h"
#include "support/testdiscs.h"
#include "support/testmain.h"

#include <QThread>

#include <thread>

using Item = ZvVideoModelItem;

namespace {

/// Plain pictures whose red tells the kind.
struct Thumbnails : ZvThumbnailSource
{
    // The kind goes into the red channel, where kindOf finds it again in the item's picture. The
    // flag sticks once set, so a single call from outside the application's thread is enough to
    // fail the later check.
    QImage defaultThumbnail(Kind kind, Size) const override
    {
        askedOffThread = askedOffThread || QThread::currentThread() != qApp->thread();
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(QColor(int(kind), 0, 0));
        return image;
    }

    static Kind kindOf(const Item *item) { return Kind(item->decorationThumbnail().pixelColor(0, 0).red()); }

    mutable bool askedOffThread = false;
};

QStringList languagesOf(const Item *item)
{
    QStringList languages;
    for (const AVAudioEntry &entry : item->input()->mediaInfo.audioEntries())
        languages.append(fieldText(entry.language));
    return languages;
}

// The folder is passed with a slash at its end. Mode 1 lists the sample disc's titles as 3, 1, 2,
// while mode 2 puts Title 1 first and Title 3 third, so a test's index paths hold for one mode
// only.
bool loadDvd(MediaList &list, const QString &root = TestDiscs::dvd(), int mode = 1)
{
    return list.model.appendDVDFolder(root + u'/', false, list.profile(Mp4), nullptr, false, mode);
}

bool loadBluRay(MediaList &list, const QString &root = TestDiscs::bluRay())
{
    return list.model.appendBD(root, false, list.profile(Mp4), nullptr, ZvVideoModel::BDLoadMode_Playlists, true);
}

// The pattern holds name filters parted by spaces. The files keep their size and lose their
// contents, so a check of sizes alone would still pass.
void spoil(const QString &folder, const QString &pattern)
{
    for (const QFileInfo &file : QDir(folder).entryInfoList(pattern.split(u' ')))
        writeFile(file.filePath(), QByteArray(file.size(), 'x'));
}

/// Takes the folder away just before the model hears of a load's result, as an ejected disc takes its mount point.
/// While it lives, the build folder's disc reader falls as asked, over one part or all, and writes down what it
/// reads.
class ReaderFault
{
public:
    // An empty fault or part is not exported: with a log alone, the reader just writes down what
    // it reads, and a fault without a part is not tied to one. The variables belong to the whole
    // process, so two such objects must not overlap; the first to go would clear the values of the
    // other.
    explicit ReaderFault(const QString &log, const QByteArray &fault = {}, const QByteArray &part = {})
    {
        for (const auto &[name, value] : {std::pair{faultName, fault}, std::pair{partName, part}}) {
            if (!value.isEmpty())
                qputenv(name, value);
        }
        qputenv(logName, QFile::encodeName(log));
    }
    ~ReaderFault()
    {
        for (const char *name : {faultName, partName, logName})
            qunsetenv(name);
    }
    /// From here on the reader reads as it should.
    void heal() const { qunsetenv(faultName); }
    // A copy's destructor would clear the variables while the original still counts on them.
    ReaderFault(const ReaderFault &) = delete;
    ReaderFault &operator=(const ReaderFault &) = delete;

private:
    static constexpr const char *faultName = "RECASTER_DISC_READER_FAULT";
    static constexpr const char *partName = "RECASTER_DISC_READER_FAULT_AT";
    static constexpr const char *logName = "RECASTER_DISC_READER_LOG";
};

// Serves as an event filter on the model. A result sent from another thread reaches the model as a
// MetaCall event, so the folder goes right before the slot runs; returning false lets the event
// through. Later MetaCall events find the folder gone already, and the removal does nothing more.
struct Ejector : QObject
{
    explicit Ejector(QString root) : root(std::move(root)) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            QDir(root).removeRecursively();
        return false;
    }

    const QString root;
};

} // namespace

class AddFilesTest : public QObject
{
    Q_OBJECT

private slots:
    // Of seven paths two are usable, and they arrive in one insertion with one filesAppended. The
    // export gives the reasons for paths 0, 1, 4 and 5; path 3 does not exist and is passed over
    // without an entry.
    void failuresAreListedAndStopNothing()
    {
        Thumbnails thumbnails;
        MediaList list;
        list.model.setZvVideoView(&thumbnails);
        writeFile(list.folder + "/broken.mp4", "no media");
        const QStringList paths{list.file("notes.txt"),
                                list.folder + "/broken.mp4",
                                list.file("a.mkv"),
                                list.folder + "/gone.mkv",
                                TestMedia::makeClip("tiny.mkv", {.size = {14, 32}}),
                                TestMedia::makeClip("mute.mkv", {.sound = {}}),
                                list.file("s.flac", MediaList::audioClip())};
        QSignalSpy inserted(&list.model, &ZvVideoModel::rowsInserted);
        QSignalSpy appended(&list.model, &ZvVideoModel::filesAppended);

        list.dialogs.expect<ZvFailedFilesDialog>([](QDialog *dialog) {
            click(*dialog, "btnExport");
            click(*dialog, "btnOK");
        });
        list.dialogs.chooseFile(list.folder + "/export.txt");
        list.model.appendFiles(paths, true, list.profile(Mp4), nullptr);
        list.waitForLoads();

        QCOMPARE(list.names(), QStringList({"a", "s"}));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(appended.size(), 1);
        QCOMPARE(QString(readFile(list.folder + "/export.txt")),
                 paths[0] + "\tUnsupported file formats.\n" + paths[1] + "\tFailed to load file.\n" + paths[4]
                     + "\tVideo width or height is less than 16.\n" + paths[5] + "\tNo audio found.\n");
        QCOMPARE(list.at({0})->thumbnail().size(), QSize(160, 120));
        QCOMPARE(Thumbnails::kindOf(list.at({1})), Thumbnails::Kind::Audio);
        QVERIFY(!thumbnails.askedOffThread);

        list.expectFailures();
        // The folder part alone has 110 x 5 = 550 characters. The file becomes a failure, and as
        // nothing is added, the count of filesAppended stays at 1.
        list.addPaths({list.file(QString("long/").repeated(110) + "far.mkv")});
        QCOMPARE(list.failures.size(), 1);
        QCOMPARE(appended.size(), 1);
    }

    // A folder's files come before its subfolders, and capitals sort before small letters: Z and b
    // from the top, then c from A, then d from A/deep. The hidden file is left out, the link back
    // to the top does not start the walk anew, and A, given a second time, adds nothing.
    void foldersAreWalkedOnceWithFilesFirst()
    {
        MediaList list;
        for (const char *name : {"A/deep/d.mkv", "A/c.mkv", "b.mkv", "Z.mkv", ".hidden.mkv"})
            list.file(name);
        QFile::link(list.folder, list.folder + "/A/loop");
        list.addPaths({list.folder, list.folder + "/A"});
        QCOMPARE(list.names(), QStringList({"Z", "b", "c", "d"}));
    }

    void requestsWaitTheirTurn()
    {
        MediaList list;
        // The first request makes two rows, one for each profile. The insertion that brings the
        // count to 2 asks for c.mkv from within the signal, in the middle of a load; that request
        // joins the end of the queue and comes out after b.mkv.
        QObject::connect(&list.model, &ZvVideoModel::rowsInserted, [&] {
            if (list.model.rowCount() == 2)
                list.model.appendFile(list.file("c.mkv"), false, list.profile(Mp4), nullptr);
        });
        list.model.appendFilesWithProfiles({list.file("a.b.mkv")}, false, {list.profile(Mp4), list.profile(Mkv)}, true,
                                           true, nullptr, false);
        list.addVideos({"b.mkv"});
        QCOMPARE(list.outputNames(), QStringList({"a.b-MP4 (H.264)(libx264-aac).mp4",
                                                  "a.b-MKV (H.264)(libx264-aac).mkv", "b.mp4", "c.mp4"}));
    }

    void aCancelKeepsWhatWasRead()
    {
        MediaList list;
        for (const char *name : {"x/a.mkv", "x/b.mkv", "y/c.mkv"})
            list.file(name);
        ZvLoadFilesThread loader;
        loader.setLoadParameters({list.folder, MediaList::videoClip()}, false, {}, nullptr, &list.model,
                                 {list.profile(Mp4)});
        QList<ZvVideoItem *> items;
        // Connected without a receiver, both lambdas run in the loader's thread. The cancel comes
        // as the first file starts: this file is still read to its end and delivered, the others
        // are not. The wait() below ends the thread before the test looks at the items.
        connect(&loader, &ZvLoadFilesThread::startLoadSingleFile, [&] { loader.cancel(); });
        connect(&loader, &ZvLoadFilesThread::loadFileResult,
                [&](const QString &, bool, const QString &, ZvVideoItem *item) { items.append(item); });
        loader.start();
        loader.wait();
        QCOMPARE(items.size(), 1);
        // The loader has to hand the item over to the test's thread, as its own has ended by now.
        // No model took the item, so the unique_ptr deletes it.
        QCOMPARE(std::unique_ptr<Item>(items[0])->thread(), thread());

        ZvAddFileProcessingDlg dialog;
        QSignalSpy asked(&dialog, &ZvAddFileProcessingDlg::userCancelProcess);
        dialog.show();
        dialog.close();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        click(dialog, "btnCancel");
        QCOMPARE(asked.size(), 3);
    }

    // The files c100 and c101 carry the clip's name c1 and two more digits; c200 belongs to
    // another name, and c102 holds no media and is dropped. The tracks are sorted by name,
    // although c101 was written first. The same clip in a folder called video instead of VIDEO
    // gets no sound.
    void aCameraClipTakesTheSoundBesideIt()
    {
        MediaList list;
        const QString video = TestMedia::makeClip(list.folder + "/VIDEO/c1.mxf", {.sound = {}});
        for (const char *name : {"c101.flac", "c100.flac", "c200.flac"})
            list.file(QString("AUDIO/") + name, MediaList::audioClip());
        writeFile(list.folder + "/AUDIO/c102.flac", "no media");
        list.addPaths({video, list.file("video/c1.mxf", video)}, Wav);

        const auto tracks = list.at({0})->input()->extraAudioInputs();
        QCOMPARE(tracks.size(), 2);
        QVERIFY(fieldText(tracks[0].path).endsWith("/c100.flac"));
        QCOMPARE(list.at({1})->input()->extraAudioCount, 0);
        QVERIFY(list.model.isAddedItemByItemPath(list.folder + "/AUDIO/c101.flac"));
        QVERIFY(list.at({0})->setAudioTrack(1));
        // The clip was made without sound, so what is heard here comes from the chosen file beside
        // it.
        QVERIFY(TestMedia::loudness(TestMedia::samples(list.convert(list.indexAt({0})))) > 0.01);
    }
};

class CueSheetTest : public QObject
{
    Q_OBJECT

private slots:
    // Converts each track by itself and joins the samples, which must equal those of both images.
    // So no border between tracks has a gap or an overlap, and the 33 frames before the first
    // INDEX 01, 33 x 588 = 19404 samples, are kept too.
    void tracksEndToEndEqualTheImages()
    {
        MediaList list;
        // Noise from a fixed seed does not repeat like a tone, so a track cut one sample early or
        // late fails the comparison; silence would hide it.
        const QString first = TestMedia::makeClip(list.folder + "/album.flac", {.seconds = 14,
                                                                                .picture = {},
                                                                                .sound = "anoisesrc=seed=1",
                                                                                .sampleRate = 44100,
                                                                                .options = {"-sample_fmt", "s16"}});
        const QString second = TestMedia::makeClip(list.folder + "/bonus.wav",
                                                   {.picture = {}, .sound = "anoisesrc=seed=2", .sampleRate = 44100});
        // The first FILE is not there under its name, and album.flac, called like the sheet, is
        // used in its place. A cue frame is 1/75 s, 588 samples at 44100 Hz, so 00:02:61 lies at 2
        // x 44100 + 61 x 588 = 124068. Track 7 starts beyond the end of bonus.wav and yields no
        // entry.
        writeFile(list.folder + "/album.cue", R"(FILE "renamed since.wav" WAVE
  TRACK 01 AUDIO
    TITLE "../../Same"
    INDEX 00 00:00:00
    INDEX 01 00:00:33
  TRACK 02 AUDIO
    TITLE "Same"
    INDEX 00 00:02:00
    INDEX 01 00:02:61
  TRACK 03 AUDIO
    TITLE "Same"
    INDEX 01 00:03:07
  TRACK 04 AUDIO
    INDEX 01 00:12:74
FILE "bonus.wav" WAVE
  TRACK 05 AUDIO
    TITLE "B/1"
    INDEX 01 00:00:00
  TRACK 06 AUDIO
    TITLE "B/2"
    INDEX 01 00:01:01
  TRACK 07 AUDIO
    TITLE "Past the end"
    INDEX 01 09:00:00
)");
        list.addPaths({list.folder + "/album.cue"}, Wav);
        QCOMPARE(list.names(), QStringList{"album.cue"});
        const MediaList::Run run = list.prepareRun();
        // Slashes drop out of titles: ../../Same becomes ....Same, and B/1 becomes B1. The second
        // plain Same is numbered, and track 4, which has no title, is called album.
        QCOMPARE(run.targets,
                 QStringList({"....Same.wav", "Same.wav", "Same(1).wav", "album.wav", "B1.wav", "B2.wav"}));

        QList<float> joined;
        for (const QModelIndex &track : run.entries)
            joined += TestMedia::samples(list.convert(track), 44100);
        const QList<float> images = TestMedia::samples(first, 44100) + TestMedia::samples(second, 44100);
        QCOMPARE(joined.size(), images.size());
        QVERIFY(joined == images);
    }

    void unusableSheetsAreReported()
    {
        MediaList list;
        writeFile(list.folder + "/lost.cue", "FILE \"gone.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
        list.expectFailures();
        list.addPaths({list.folder + "/lost.cue", list.file("noise.cue", MediaList::audioClip())});
        // With this parameter the same sheet is refused for its format and no longer for its
        // contents. The failures of both loads gather in one list.
        TestEnvironment::setProductParameters({{"isCUEFileUnsupported", "1"}});
        list.expectFailures();
        list.addPaths({list.folder + "/lost.cue"});
        QCOMPARE(list.failures, QStringList({"lost.cue: No cue item added.", "noise.cue: No cue item added.",
                                             "lost.cue: Unsupported file formats."}));
    }

    /// Neither added nor opened: a sheet's sound that is none is reported as any other unusable track,
    /// and a link to a device in a folder as a file that cannot be read.
    void whatIsNotAFileIsNotAdded()
    {
        MediaList list;
        QStringList dropped;
        QStringList pipes;
        for (const auto kind :
             {NotFiles::Kind::Pipe, NotFiles::Kind::Socket, NotFiles::Kind::Device, NotFiles::Kind::LinkLoop}) {
            const QString name = QString("%1.mkv").arg(int(kind));
            dropped.append(list.folder + "/dropped " + name);
            // Each kind is placed three times: dropped by itself, inside a dropped folder, and
            // beside a sheet that names it as its sound.
            for (const QString &path :
                 {dropped.last(), list.folder + "/in a folder/" + name, list.folder + "/sound/" + name}) {
                QDir().mkpath(QFileInfo(path).path());
                QVERIFY(NotFiles::replace(path, kind));
                if (kind == NotFiles::Kind::Pipe)
                    pipes.append(path);
            }
            writeFile(list.folder + QString("/sound/%1.cue").arg(int(kind)),
                      "FILE \"" + name.toUtf8() + "\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n");
        }
        // Opening a pipe that has no writer blocks, so a loader that tried it would hang. The
        // watchdog therefore stands ready before the load, and its stop() has to return false.
        NotFiles::PipeWatchdog watchdog(pipes);
        list.expectFailures();
        list.addPaths(dropped + QStringList{list.folder + "/in a folder", list.folder + "/sound"});
        QVERIFY(!watchdog.stop());
        QCOMPARE(list.model.rowCount(), 0);
        // What is dropped and is no file is passed over, as a path that is not there.
        QCOMPARE(list.failures, QStringList({"2.mkv: Failed to load file.", "0.cue: No cue item added.",
                                             "1.cue: No cue item added.", "2.cue: No cue item added.",
                                             "2.mkv: Failed to load file.", "3.cue: No cue item added."}));
    }

    // The first column is the name as the sheet writes it, the second the files that are created;
    // the last of these is the one that has to be found.
    void aSheetWrittenOnWindowsFindsItsFiles_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("files");

        QTest::newRow("backslashes") << "Disc 1\\image.flac" << QStringList{"Disc 1/image.flac"};
        // Besides the letter case, the path has a .. to resolve and brackets that would act as
        // wildcards if the name were used as a pattern.
        QTest::newRow("letter case") << "disc 1\\..\\disc 1\\IMAGE [1].FLAC" << QStringList{"Disc 1/Image [1].flac"};
        QTest::newRow("the exact name first") << "image.flac" << QStringList{"Image.flac", "image.flac"};
    }

    void aSheetWrittenOnWindowsFindsItsFiles()
    {
        QFETCH(QString, written);
        QFETCH(QStringList, files);
        MediaList list;
        for (const QString &file : std::as_const(files))
            list.file(file, MediaList::audioClip());
        writeFile(list.folder + "/sheet.cue",
                  "FILE \"" + written.toUtf8() + "\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
        list.addPaths({list.folder + "/sheet.cue"}, Wav);

        QCOMPARE(list.names(), QStringList{"sheet.cue"});
        QCOMPARE(fieldText(list.at({0, 0})->input()->path), "ufile:" + list.folder + u'/' + files.last());
    }
};

class DiscImportTest : public QObject
{
    Q_OBJECT

private slots:
    // Index paths read as disc, title, chapter group, chapter: {0, 1, 0, 1} is Chapter_1_2, since
    // Title 1 is second in the list behind Title 3 with its 24 seconds. Title 2 has no chapters
    // and therefore no children.
    void aDvdBecomesTitlesAndChapters()
    {
        MediaList list;
        QDir().mkpath(WkResourceMgr::testOutputDir());
        QVERIFY(loadDvd(list));
        QVERIFY(readFile(WkResourceMgr::testOutputDir() + "/Log.txt")
                    .startsWith("Find 3 titles.\nTitle 3 , 00:00:24.000.\n"));
        QDir(WkResourceMgr::testOutputDir()).removeRecursively();

        QCOMPARE(list.names(), QStringList{"TRIP"});
        QCOMPARE(list.outputNames({0}), QStringList({"TRIP_Title_3.mp4", "TRIP_Title_1.mp4", "TRIP_Title_2.mp4"}));
        QCOMPARE(list.names({0, 1, 0}), QStringList({"Chapter_1_1", "Chapter_1_2", "Chapter_1_3"}));
        QCOMPARE(list.at({0, 2})->itemCount(), 0);
        QCOMPARE(list.at({0, 1})->item(1), nullptr);
        QCOMPARE(list.clip(list.at({0, 1, 0, 1}), 1, true)->name(), "Clip-TRIP_Chapter_1_2");

        Item *chapter = list.at({0, 1, 0, 1});
        QCOMPARE(languagesOf(chapter), QStringList({"en", "fr"}));
        QCOMPARE(chapter->calcConvertTime(), 2.0);
        QCOMPARE(TestMedia::frameNumber(list.at({0, 2})->thumbnail()), 500);
        QMap<int, CI_AudioInfo> *streams = nullptr;
        list.at({0, 1})->getAudioInputsEx(&streams);
        QCOMPARE(fieldText(streams->value(int(chapter->input()->mediaInfo.audio[1].streamId)).codecName), "AC3");

        // The track is picked by its trackIndex, not by its place in the list. The pitch of the
        // beeps in the converted sound then tells whether French was really taken.
        QVERIFY(chapter->setAudioTrack(chapter->input()->mediaInfo.audio[1].trackIndex));
        QVERIFY(std::abs(TestDiscs::beepPitch(list.convert(list.indexAt({0, 1, 0, 1}))) - TestDiscs::frenchPitch) < 30);
    }

    void aDiscInADriveIsCalledByItsLabel()
    {
        MediaList list;
        // The disc's folder is entered as the mount point of a drive, so the drive's label takes
        // the place of TRIP, the name the disc has otherwise.
        TestEnvironment::drives().list = {{"/dev/sr0", TestDiscs::dvd(), "HOLIDAY", 1}};
        QVERIFY(loadDvd(list));
        QCOMPARE(list.outputNames({0}).first(), "HOLIDAY_Title_3.mp4");
    }

    void aDiscEjectedDuringItsLoadIsNotListed()
    {
        for (const bool dvd : {true, false}) {
            MediaList list;
            Ejector ejector(TestDiscs::copyOf(dvd ? TestDiscs::dvd() : TestDiscs::bluRay()));
            list.model.installEventFilter(&ejector);
            // The load returns true, as the disc was read in full; the folder vanishes just before
            // the result reaches the model, and then no row may appear.
            QVERIFY(dvd ? loadDvd(list, ejector.root) : loadBluRay(list, ejector.root));
            QCOMPARE(list.model.rowCount(), 0);
        }
    }

    void aTitleIsConvertedWholeOrByItsCheckedChapters()
    {
        MediaList list;
        QVERIFY(loadDvd(list, TestDiscs::dvd(), 2));
        list.addOutput({0, 0}, Mkv);
        list.addOutput({0, 2, 0, 1}, Wav);
        list.model.uncheckIndex(list.indexAt({0, 1}));
        list.model.uncheckIndex(list.indexAt({0, 2, 0, 0}));

        // An added output puts a group called Outputs in front of Chapters, so Title 1 now has its
        // chapters at index 1, while Title 3 still has them at 0.
        QCOMPARE(list.names({0, 0}), QStringList({"Outputs", "Chapters"}));
        QCOMPARE(list.at({0, 2})->checkState(), Qt::PartiallyChecked);
        // Title 1 is checked whole and is converted as one, in its own format and the added one.
        // Title 2 is unchecked and left out. Title 3 has lost a chapter, is therefore partially
        // checked and goes by chapters: Chapter_3_2 remains, with its two outputs.
        QCOMPARE(list.prepareRun().targets,
                 QStringList({"TRIP_Title_1.mp4", "TRIP_Title_1.mkv", "TRIP_Chapter_3_2.mp4", "TRIP_Chapter_3_2.wav"}));

        QVERIFY(!list.model.isRemoveCanPerformed({list.indexAt({0, 2, 0}), list.indexAt({0, 2, 0, 0})}));
        list.remove({{0, 0}, {0, 1}, {0, 2}});
        QCOMPARE(list.model.rowCount(), 0);
    }

    void aSecondDvdTakesAllOfTheFirstWithIt()
    {
        MediaList list;
        list.addVideos({"a.mkv"});
        QVERIFY(loadDvd(list));
        list.model.appendMergedItem({list.indexAt({0}), list.indexAt({1, 1})});
        list.model.appendMergedItem({list.indexAt({1, 0}), list.indexAt({1, 1})});
        list.clip(list.at({1, 0}), 2, false);

        list.dialogs.answer(QMessageBox::No);
        QVERIFY(!loadDvd(list));
        // Five rows: the video, the disc, two merges and the clip of Title 3. Answering No leaves
        // them as they are.
        QCOMPARE(list.model.rowCount(), 5);

        list.dialogs.answer(QMessageBox::Yes);
        QVERIFY(loadDvd(list));
        // After Yes, what came from the first disc goes. The merge of the video and Title 1 keeps
        // the video, the merge of two titles has nothing left and disappears, and so does the
        // clip. The new disc's output needs no number, as the old one has given its name back.
        QCOMPARE(list.names(), QStringList({"a", "Merge", "TRIP"}));
        QCOMPARE(list.names({1}), QStringList{"a"});
        QCOMPARE(list.outputNames({2}).first(), "TRIP_Title_3.mp4");
    }

    void theParserModeReadsADvdWithoutItsTitleTable()
    {
        MediaList list;
        const QString root = TestDiscs::copyOf(TestDiscs::dvd());
        // The pattern takes in the table's backup as well, so mode 1 has nothing to fall back on.
        spoil(root + "/VIDEO_TS", "VIDEO_TS.*");
        QVERIFY(!loadDvd(list, root));
        QCOMPARE(list.dialogs.messages(), QStringList{"No valid title found."});

        list.dialogs.expect<ZvDVDParserModeDlg>([](QDialog *dialog) { dialog->reject(); });
        // Rejecting the dialog ends the load and stores no mode; accepting it below stores mode 2
        // and that the dialog is not to be shown again.
        QVERIFY(!list.model.appendDVD(root + u'/', false, list.profile(Mp4), nullptr, true, 1));
        QVERIFY(!WkSettings::applicationParam("DVD/DVDLoadingMode").isValid());

        list.dialogs.expect<ZvDVDParserModeDlg>([](QDialog *dialog) {
            click(*dialog, "radParserMode");
            click(*dialog, "chkBoxHide");
            dialog->accept();
        });
        QVERIFY(list.model.appendDVD(root + u'/', false, list.profile(Mp4), nullptr, true, 1));
        QCOMPARE(list.names({0}), QStringList({"Title_101", "Title_102", "Title_201"}));
        QCOMPARE(WkSettings::applicationParam("DVD/DVDLoadingMode").toInt(), 2);
        QCOMPARE(WkSettings::applicationParam("DVD/ShowModeSel", true).toBool(), false);
    }

    void aTitleSetThatBringsTheDiscReaderDownIsReadFromItsBackupOrLeftOut()
    {
        // Program chains that the library trips over as it reads them, found by the fuzzer.
        for (const char *fixture : {"chains-a.ifo", "chains-b.ifo"}) {
            MediaList list;
            const QString root = TestDiscs::copyOf(TestDiscs::dvd());
            const QByteArray damaged = readFile(QStringLiteral(DAMAGED_TABLES) + u'/' + QLatin1String(fixture));
            QVERIFY(!damaged.isEmpty());
            QVERIFY(writeFile(root + "/VIDEO_TS/VTS_01_0.IFO", damaged));
            // The reader crashes, or its sanitizers see it coming and stop it.
            const QString fall = QStringLiteral("The disc's reader (crashed|ended) .*/VTS_01_0\\.%1");
            // An ignored message that does not come fails the test, so these calls also check that
            // the IFO file was tried and the backup taken. They have to stand before the load.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(fall.arg("IFO")));
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("Title set 1 is read from its backup .*VTS_01_0.BUP"));
            QVERIFY(loadDvd(list, root));
            QCOMPARE(list.outputNames({0}), QStringList({"TRIP_Title_3.mp4", "TRIP_Title_1.mp4", "TRIP_Title_2.mp4"}));
            // Its chapters come from the backup too, as the conversion does.
            QCOMPARE(list.names({0, 1, 0}), QStringList({"Chapter_1_1", "Chapter_1_2", "Chapter_1_3"}));
            QCOMPARE(TestMedia::frames(list.convert(list.indexAt({0, 1, 0, 1}))).size(), 50);

            // With both copies damaged, title set 1 is lost and Titles 1 and 2 with it; Title 3
            // belongs to the other set and stays. The Yes lets this load replace the disc already
            // listed.
            QVERIFY(writeFile(root + "/VIDEO_TS/VTS_01_0.BUP", damaged));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(fall.arg("IFO")));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(fall.arg("BUP")));
            QTest::ignoreMessage(QtWarningMsg, "Title set 1 is left out");
            list.dialogs.answer(QMessageBox::Yes);
            QVERIFY(loadDvd(list, root));
            QCOMPARE(list.model.rowCount(), 1);
            QCOMPARE(list.outputNames({0}), QStringList({"TRIP_Title_3.mp4"}));
        }
    }

    // The fault and the part go to ReaderFault: 1 is a title set, p800 a playlist, c2 a clip,
    // index the disc's index. The fall is a pattern for the expected warning, empty where none is
    // due. The listed names stand under the disc, and an empty list means that the load fails. A
    // true readAgain says that a second load, with the reader healed, brings the refused part
    // back.
    void eachFallOrLieOfTheDiscReaderCostsOnlyItsPart_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("readAgain");

        // A title set whose IFO file is refused is read from its backup; a playlist or a clip's information is left
        // out.
        const QStringList dvd{"Title_3", "Title_1", "Title_2"};
        const QStringList bluRay{"Playlist_800", "Playlist_5", "Playlist_3"};
        const QStringList withoutPlaylist800{"Playlist_5", "Playlist_3"};
        // Playlists 800 and 5 both need clip 2, so its loss costs the two of them.
        const QStringList withoutClip2{"Playlist_3"};
        const QString crash = "(crashed|ended)"; // A sanitizer takes the crash for its own, and ends the reader itself.
        const QString silent = "gave no answer for 4.0 s";
        const QString nonsense = "answered nonsense";
        const QString flood = "answered more than its tables can hold";
        QTest::newRow("DVD: crash") << "crash"
                                    << "1" << crash << dvd << false;
        // Running out of time counts as readAgain on a Blu-ray; for a DVD the backup has already
        // filled the gap, so a second load has nothing to add.
        QTest::newRow("DVD: hang") << "hang"
                                   << "1" << silent << dvd << false;
        QTest::newRow("DVD: stall in mid-answer") << "stall"
                                                  << "1" << silent << dvd << false;
        QTest::newRow("DVD: flood") << "flood"
                                    << "1" << flood << dvd << false;
        QTest::newRow("DVD: nonsense") << "nonsense"
                                       << "1" << nonsense << dvd << false;
        QTest::newRow("DVD: another set's number") << "number"
                                                   << "1" << nonsense << dvd << false;
        QTest::newRow("DVD: an hour in a few sectors") << "cell-time"
                                                       << "1" << nonsense << dvd << false;
        QTest::newRow("Blu-ray: crash") << "crash"
                                        << "p800" << crash << withoutPlaylist800 << false;
        QTest::newRow("Blu-ray: stall at the index") << "stall"
                                                     << "index" << silent << QStringList() << true;
        QTest::newRow("Blu-ray: stall in mid-answer") << "stall"
                                                      << "p800" << silent << withoutPlaylist800 << true;
        QTest::newRow("Blu-ray: flood") << "flood"
                                        << "p800" << flood << withoutPlaylist800 << false;
        QTest::newRow("Blu-ray: nonsense") << "nonsense"
                                           << "p800" << nonsense << withoutPlaylist800 << false;
        QTest::newRow("Blu-ray: a playlist that is not there") << "number"
                                                               << "p800" << nonsense << withoutPlaylist800 << false;
        QTest::newRow("Blu-ray: ten minutes more than the clip") << "clip-length"
                                                                 << "p800" << nonsense << withoutPlaylist800 << false;
        QTest::newRow("Blu-ray: a clip larger than its file") << "clip-size"
                                                              << "p800" << nonsense << withoutPlaylist800 << false;
        QTest::newRow("Blu-ray: times beyond any timestamp") << "late-clip"
                                                             << "p800" << nonsense << withoutPlaylist800 << false;
        QTest::newRow("Blu-ray: an entry point beyond the file") << "entry-byte"
                                                                 << "c2" << nonsense << withoutClip2 << false;
        QTest::newRow("Blu-ray: a file larger than it is") << "file-size"
                                                           << "c2" << nonsense << withoutClip2 << false;
        QTest::newRow("Blu-ray: more after the end") << "trailing"
                                                     << "" << nonsense << bluRay << false;
        QTest::newRow("Blu-ray: slow") << "slow"
                                       << ""
                                       << "" << bluRay << false;
    }

    /// A reader that answers, however slowly, is given the time; each part is read once, also by the reader
    /// that follows one that fell; and a part that was refused for want of time is read again at the next load.
    void eachFallOrLieOfTheDiscReaderCostsOnlyItsPart()
    {
        QFETCH(QString, fault);
        QFETCH(QString, part);
        QFETCH(QString, fall);
        QFETCH(QStringList, listed);
        QFETCH(bool, readAgain);
        MediaList list;
        list.addVideos({"a.mkv"});
        const bool isDvd = QString(QTest::currentDataTag()).startsWith("DVD");
        const QString root = TestDiscs::copyOf(isDvd ? TestDiscs::dvd() : TestDiscs::bluRay());
        const QString log = list.folder + "/read.txt";
        const ReaderFault falls(log, fault.toUtf8(), part.toUtf8());
        // Names the file the warning has to mention: part 1 gives VTS_01_0.IFO, p800 gives
        // 00800.mpls, c2 gives 00002.clpi. The trailing fault is matched without a file, and for
        // the slow one the name goes unused, as its fall is empty.
        const QString file = fault == "trailing"    ? ""
                             : isDvd                ? "VTS_01_0.IFO"
                             : part == "index"      ? "index.bdmv"
                             : part.startsWith('p') ? "00800.mpls"
                                                    : "00002.clpi";
        if (!fall.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString("reader %1.*%2").arg(fall, file)));
        if (!fall.isEmpty() && isDvd)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Title set 1 is read from its backup"));
        QCOMPARE(isDvd ? loadDvd(list, root) : loadBluRay(list, root), !listed.isEmpty());
        QCOMPARE(list.model.rowCount(), listed.isEmpty() ? 1 : 2);
        if (!listed.isEmpty())
            QCOMPARE(list.names({1}), listed);
        QCOMPARE(list.names().value(0), "a");

        // Only a reader whose frames lie is not believed further: what it read ahead is read again.
        const QStringList parts = QString(readFile(log)).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!parts.isEmpty());
        // The log has one line for each part read, so as many different lines as lines means that
        // no part was read twice.
        if (fault != "number")
            QCOMPARE(QSet(parts.begin(), parts.end()).size(), parts.size());

        // The fault is gone for the second load, so whatever is still missing then was remembered
        // as refused. After a crash over p800 two playlists are listed again; after a stall there,
        // all three.
        falls.heal();
        list.dialogs.answer(QMessageBox::Yes);
        QVERIFY(isDvd ? loadDvd(list, root) : loadBluRay(list, root));
        const QStringList whole = isDvd ? listed : QStringList{"Playlist_800", "Playlist_5", "Playlist_3"};
        QCOMPARE(list.names({1}), readAgain ? whole : listed);
    }

    /// A disc whose every part hangs costs no more than a few parts' time.
    void aDiscThatHangsAllOverIsGivenUpSoon()
    {
        MediaList list;
        const QString log = list.folder + "/read.txt";
        const ReaderFault hangs(log, "hang");
        for (const char *file : {"IFO", "BUP"})
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString("no answer.*VTS_01_0.%1").arg(file)));
        QTest::ignoreMessage(QtWarningMsg, "Title set 1 is left out");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("lost too much time"));
        QVERIFY(!loadDvd(list, TestDiscs::copyOf(TestDiscs::dvd())));
        QCOMPARE(list.dialogs.messages(), QStringList{"Failed to load DVD."});
        // The IFO file of title set 1 and its backup use up the patience for this disc, about 4 s
        // each, so the log ends there and the second set is not begun.
        QCOMPARE(readFile(log), "1\n1.bup\n");
    }

    /// Cancel ends the load at once, also while the reader hangs over a part.
    void aCancelEndsTheReadingOfADisc()
    {
        MediaList list;
        const QString log = list.folder + "/read.txt";
        const ReaderFault hangs(log, "hang");
        // This warning would mean that the load ended because its time ran out and not because of
        // Cancel.
        QTest::failOnWarning(QRegularExpression("gave no answer"));
        for (const bool isDvd : {true, false}) {
            // The dialog's handler takes a log with contents as the sign that the reader is at
            // work. Lines left from the DVD would make it press Cancel before the Blu-ray reader
            // has begun.
            QFile::remove(log);
            list.dialogs.expect<ZvAddDVDProcessingDlg>([&log](QDialog *dialog) {
                EVENTUALLY(!readFile(log).isEmpty());
                click(*dialog, "btnCancel");
            });
            const QString root = TestDiscs::copyOf(isDvd ? TestDiscs::dvd() : TestDiscs::bluRay());
            isDvd ? loadDvd(list, root) : loadBluRay(list, root);
            QVERIFY(list.dialogs.isDone());
            QCOMPARE(list.model.rowCount(), 0);
            QCOMPARE(readFile(log), isDvd ? "1\n" : "index\n");
        }
        QCOMPARE(list.dialogs.messages(), QStringList());
    }

    /// One disc that takes long to read keeps no other from being read meanwhile.
    void aSlowDiscHoldsUpNoOther()
    {
        const QString log = TestEnvironment::newFolder() + "/read.txt";
        // Both readers run under the same environment, so the fault is tied to p800, a part the
        // DVD does not have.
        const ReaderFault hangs(log, "hang", "p800");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("reader gave no answer.*00800.mpls"));
        QTest::ignoreMessage(QtWarningMsg, "Playlist 800 of the Blu-ray is left out");
        const QString bluRay = TestDiscs::copyOf(TestDiscs::bluRay());
        std::atomic<bool> bluRayRead = false;
        std::thread slow([&] {
            QFFBDInfoWrapper reader;
            reader.openBDDisc(bluRay);
            bluRayRead = true;
        });
        // The DVD may start only once the other reader hangs over its playlist; started sooner, it
        // could finish before the hang and prove nothing.
        EVENTUALLY(readFile(log).contains("p800"));
        QFFDVDInfoWrapper dvd;
        QVERIFY(dvd.loadDVD(TestDiscs::copyOf(TestDiscs::dvd())) && dvd.load_ifo(1));
        // Noted before the join, as the flag is true afterwards in any case. It is checked after
        // the join, because a failed QVERIFY returns at once, and destroying a thread that is
        // still joinable ends the program.
        const bool dvdReadFirst = !bluRayRead;
        slow.join();
        QVERIFY(dvdReadFirst);
    }

    /// Where any file of a disc is no regular file, the disc is refused before anything opens or reads it.
    void aDiscOfWhatIsNotFilesIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        for (const char *file : {"VIDEO_TS/VIDEO_TS.IFO", "VIDEO_TS/VTS_01_0.IFO", "VIDEO_TS/VTS_01_0.BUP",
                                 "VIDEO_TS/VTS_02_1.VOB", "BDMV/index.bdmv", "BDMV/MovieObject.bdmv",
                                 "BDMV/PLAYLIST/00800.mpls", "BDMV/CLIPINF/00002.clpi", "BDMV/STREAM/00001.m2ts"}) {
            for (const auto kind :
                 {NotFiles::Kind::Pipe, NotFiles::Kind::Socket, NotFiles::Kind::Device, NotFiles::Kind::LinkLoop,
                  NotFiles::Kind::FolderLoop, NotFiles::Kind::SparseTable}) {
                // Nine files and six kinds make 54 pairs. The sparse table is left out for the VOB
                // and the m2ts file, which leaves 52 rows.
                if (kind != NotFiles::Kind::SparseTable || !QString(file).contains(QRegularExpression("VOB|m2ts")))
                    QTest::addRow("%s as %s", file, NotFiles::nameOf(kind)) << file << int(kind);
            }
        }
    }

    void aDiscOfWhatIsNotFilesIsRefusedAtOnce()
    {
        QFETCH(QString, file);
        QFETCH(int, kind);
        MediaList list;
        const bool isDvd = file.startsWith("VIDEO_TS");
        const QString root = TestDiscs::copyOf(isDvd ? TestDiscs::dvd() : TestDiscs::bluRay());
        QVERIFY(NotFiles::replace(root + u'/' + file, NotFiles::Kind(kind)));
        const QString log = list.folder + "/read.txt";
        // Without a fault this just names the log. That no log exists at the end shows that the
        // reader did not get as far as a single part, whichever file was replaced.
        const ReaderFault writesDown(log);

        NotFiles::PipeWatchdog watchdog({root + u'/' + file});
        QVERIFY(!(isDvd ? loadDvd(list, root) : loadBluRay(list, root)));
        QVERIFY(!watchdog.stop());
        QCOMPARE(list.dialogs.messages(), QStringList{isDvd ? "Failed to load DVD." : "Failed to load Blu-ray."});
        QVERIFY(!QFile::exists(log));
    }

    void aBluRayKeepsBothItsViews()
    {
        MediaList list;
        QVERIFY(loadBluRay(list));
        // Takes the output name that the disc's first stream would get, so the Files view below
        // has to number its own: FILM_m2ts_1(1).
        list.addVideos({"FILM_m2ts_1.mkv"});
        QCOMPARE(list.names({0}), QStringList({"Playlist_800", "Playlist_5", "Playlist_3"}));
        QCOMPARE(languagesOf(list.at({0, 0})), QStringList({"eng", "fra"}));
        QVERIFY(list.model.isAddedItemByItemPath(TestDiscs::bluRay() + "/BDMV/STREAM/00002.m2ts"));
        list.model.uncheckIndex(list.indexAt({0, 1}));

        // Asking for the view already shown returns false, and so does asking for one when no disc
        // is listed, as at the end of this test.
        QVERIFY(!list.model.changeLoadBDMode(ZvVideoModel::BDLoadMode_Playlists));
        QVERIFY(list.model.changeLoadBDMode(ZvVideoModel::BDLoadMode_Files));
        QCOMPARE(list.outputNames({0}), QStringList({"FILM_m2ts_1(1).mp4", "FILM_m2ts_2.mp4"}));
        QCOMPARE(languagesOf(list.at({0, 1})), QStringList({"eng", "fra"}));
        list.clip(list.at({0, 0}), 1, true);

        QVERIFY(list.model.changeLoadBDMode(ZvVideoModel::BDLoadMode_Playlists));
        QCOMPARE(list.at({0, 1})->checkState(), Qt::Unchecked);

        Item *focus = nullptr;
        // The clip cut from one of the disc's files goes along with the disc, and the focus moves
        // to the row that remains.
        list.model.clearBDModel(focus);
        QCOMPARE(list.names(), QStringList{"FILM_m2ts_1"});
        QCOMPARE(focus, list.at({0}));
        QVERIFY(!list.model.changeLoadBDMode(ZvVideoModel::BDLoadMode_Files));
    }

    void aDeletedProfileLeavesBothViewsOfABluRay()
    {
        for (const bool bothLoaded : {true, false}) {
            MediaList list;
            ZvProfileModel &profiles = *list.model.profileModel();
            // The profile is a copy of the Wav one, so an item still tied to it after its deletion
            // would show up below with a target other than mp4.
            const QModelIndex mine = *profiles.saveUserProfile("Mine", *profiles.profileByID(Wav));
            QVERIFY(list.model.appendBD(TestDiscs::bluRay(), false, mine, nullptr, ZvVideoModel::BDLoadMode_Playlists,
                                        true));
            // In the first pass both views exist when the profile goes, so the hidden one has to
            // be changed too. In the second, the Files view is built afterwards and must not bring
            // the deleted profile back.
            if (bothLoaded) {
                QVERIFY(list.model.changeLoadBDMode(ZvVideoModel::BDLoadMode_Files));
                QVERIFY(list.model.changeLoadBDMode(ZvVideoModel::BDLoadMode_Playlists));
            }
            QVERIFY(profiles.deleteUserProfile(mine));
            QVERIFY(list.model.changeLoadBDMode(ZvVideoModel::BDLoadMode_Files));
            QCOMPARE(list.prepareRun().targets, QStringList({"FILM_m2ts_1.mp4", "FILM_m2ts_2.mp4"}));
        }
    }

    void shortPlaylistsGiveWayToFiveLongOnes()
    {
        MediaList list;
        const QString root = TestDiscs::copyOf(TestDiscs::bluRay());
        // Four copies of Playlist 800 make five playlists of its length; with them, Playlists 5
        // and 3, which the unchanged disc lists, drop out.
        for (int number = 801; number <= 804; ++number)
            QFile::copy(root + "/BDMV/PLAYLIST/00800.mpls", root + QString("/BDMV/PLAYLIST/00%1.mpls").arg(number));
        QVERIFY(loadBluRay(list, root));
        QCOMPARE(list.names({0}),
                 QStringList({"Playlist_800", "Playlist_801", "Playlist_802", "Playlist_803", "Playlist_804"}));
    }

    void aRecordersDiscOffersItsFilesAsPlaylists()
    {
        MediaList list;
        const QString root = TestDiscs::copyOf(TestDiscs::bluRay());
        // With BDAV in place of BDMV the stream files are offered themselves, named by their
        // numbers, 2 ahead of 1. The slash at the end of the root must make no difference.
        QVERIFY(QDir(root).rename("BDMV", "BDAV"));
        QVERIFY(loadBluRay(list, root + u'/'));
        QCOMPARE(list.names({0}), QStringList({"Playlist_2", "Playlist_1"}));
        QCOMPARE(TestMedia::frames(list.convert(list.indexAt({0, 1}))).size(), 80);
    }

    void aDamagedBluRayGivesAMessage()
    {
        MediaList list;
        const QString root = TestDiscs::copyOf(TestDiscs::bluRay());

        spoil(root + "/BDMV/STREAM", "*.m2ts");
        list.dialogs.expect<velmMessageBox>([](QDialog *box) {
            // The state is read before the box is rejected and checked after it: a failed QVERIFY
            // leaves the lambda at once, and the box would stay open.
            const bool offersSupport = isOffered(*box, "btnOK");
            box->reject();
            QVERIFY(!offersSupport);
        });
        QVERIFY(!loadBluRay(list, root));

        const QString product = list.folder + "/product.ini";
        writeFile(product, "[Product]\nsupportUrl=https://support.example/\n");
        WkProductInfo::load(product);
        list.dialogs.expect<velmMessageBox>([](QDialog *box) { click(*box, "btnOK"); });
        QVERIFY(!loadBluRay(list, root));
        QCOMPARE(TestEnvironment::desktop().openedUrls.size(), 1);

        // From here on the failures go to plain messages: first for spoiled playlists, then for a
        // stream folder that is gone. The two falls over spoiled streams above were handled by
        // velmMessageBox, so they do not count in the list of messages.
        spoil(root + "/BDMV/PLAYLIST", "*.mpls");
        QVERIFY(!loadBluRay(list, root));
        QDir(root + "/BDMV/STREAM").removeRecursively();
        QVERIFY(!loadBluRay(list, root));
        QCOMPARE(list.dialogs.messages().value(0), "No valid playlist found.");
        QVERIFY(list.dialogs.messages().value(1).startsWith("Can not read Blu-ray Drive"));
        QCOMPARE(list.model.rowCount(), 0);
    }

    void onlyDeclaredStreamsAreKeptInTheDiscsOrder()
    {
        AVFileMediaInfo info{};
        for (const int id : {0x80, 0x81, 0x82})
            info.audio[info.audioCount++] = {id + 1, id, 48000, 2, "", "ac3", 0, "und"};
        info.subtitleCount = 1;

        // The file has streams 0x80 to 0x82, and the disc declares 0x82, 0x85 and 0x80. Stream
        // 0x81 is not declared and 0x85 is not in the file, so two remain in the disc's order:
        // 0x82 with trackIndex 0x83, then 0x80, whose language changes from und to en. The third
        // entry is cleared, and the subtitle count falls to 0, as none are declared.
        const DiscStreams kept = matchDiscStreams(info, {{{0x82, "", "de"}, {0x85, "", "it"}, {0x80, "", "en"}}, {}});
        QCOMPARE(kept.audio.size(), 2);
        QCOMPARE(int(info.audio[0].trackIndex), 0x83);
        QCOMPARE(fieldText(info.audio[1].language), "en");
        QCOMPARE(int(info.audio[2].streamId), 0);
        QCOMPARE(int(info.subtitleCount), 0);
    }
};

RECASTER_TEST_MAIN(AddFilesTest, CueSheetTest, DiscImportTest)
#include "tst_import.moc"
