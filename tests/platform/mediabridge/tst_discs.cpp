/*
 * Converts titles, chapters, playlists and stream files of two small test discs and compares the
 * numbers drawn in the frames, the beeps and the subtitles with what the source should give.
 * onDisc() names the source, inputOf() probes it and converted() runs the task. Tests that alter a
 * disc do so on a copy from TestDiscs::copyOf(), mostly through change(), because the discs
 * themselves are shared. They expect a refusal, a failed task or a fallback to intact data. The
 * last tests feed cue sheets to their reader and need no disc.
 */
#include "enginesupport.h"
#include "mediabridge/qffbdinfowrapper.h"
#include "mediabridge/qffcueinfowrapper.h"
#include "mediabridge/qffdvdinfowrapper.h"
#include "mediabridge/qffpreviewwrapper.h"
#include "support/testdiscs.h"
#include "support/testmain.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtEndian>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The tables of a DVD give positions in sectors, so they are multiplied by this to get bytes.
constexpr int sectorSize = 2048;

/// "udvd:1:2", "ubd:800" and so on, with the root of the test disc or the given one put in.
QString onDisc(const QString &source, QString root = {})
{
    // Only the first colon separates the scheme. "udvd:1:2" becomes "udvd:", the root, a slash and
    // "1:2". Without a given root, schemes other than udvd get the Blu-ray disc.
    const QString scheme = source.section(u':', 0, 0);
    if (root.isEmpty())
        root = scheme == "udvd" ? TestDiscs::dvd() : TestDiscs::bluRay();
    return scheme + u':' + root + u'/' + source.section(u':', 1);
}

bool canBeProbed(const QString &path)
{
    AVFileMediaInfo info{};
    return QFFPreviewWrapper::GetFileInfo(path, &info);
}

// A failed QVERIFY in here marks the test as failed but returns only from this function, so the
// caller goes on.
void change(const QString &path, const std::function<void(QByteArray &)> &edit)
{
    QByteArray bytes = readFile(path);
    edit(bytes);
    QVERIFY(writeFile(path, bytes));
}

QList<int> titleIds(const QString &root, int mode)
{
    // The disc and the parse mode have to be set before load_ifo(). Only title sets 1 and 2 are
    // asked for.
    QFFDVDInfoWrapper reader;
    reader.loadDVD(root);
    reader.set_parse_mode(mode);
    QList<int> ids;
    for (const int titleSet : {1, 2}) {
        // load_ifo() runs once per set, in the loop's first part. A set that cannot be loaded
        // counts as having no titles, and the other one is still read.
        for (int title = 0, count = reader.load_ifo(titleSet) ? reader.get_title_num() : 0; title < count; ++title)
            ids.append(reader.get_title_id(title));
    }
    return ids;
}

/// Makes the first two cells of title 1 two angles of one scene, whose units take turns in the VOB file.
void interleaveAsAngles(const QString &root)
{
    // In the IFO file, in a cell's entry there, and in a unit's navigation pack.
    constexpr int chainTable = 0xCC, firstChain = 12, cellTable = 0xE8;
    // Offsets into a cell's entry of 24 bytes. The entry of the second cell follows directly, so
    // adding cellSize to an offset reaches the same field there.
    constexpr int cellSize = 24, firstSector = 8, lastUnit = 16, lastSector = 20;
    constexpr int unitEnd = 0x40F, forwardPointers = 0x4F5, nextUnit = 0x541;
    // The top bit marks a distance as valid. endOfCell stands where no further unit follows.
    constexpr quint32 isPointer = 0x80000000, endOfCell = 0x3FFFFFFF;
    constexpr std::array<char, 2> angleFlags{'\x56', '\xD6'};
    // The discs store numbers in big-endian order. Widening to qsizetype lets a sector number be
    // multiplied by sectorSize without overflowing 32 bits.
    const auto at = [](const char *bytes) { return qsizetype(qFromBigEndian<quint32>(bytes)); };
    const auto put = [](char *bytes, qsizetype value) { qToBigEndian(quint32(value), bytes); };

    const QString ifoPath = root + "/VIDEO_TS/VTS_01_0.IFO";
    QByteArray ifo = readFile(ifoPath);
    // The table's place is given in sectors from the start of the file, the chain's in bytes from
    // the table, and the cells' in bytes from the chain. All three pointers lead into ifo, which
    // therefore must not be resized before it is written back.
    char *chains = ifo.data() + at(ifo.data() + chainTable) * sectorSize;
    char *chain = chains + at(chains + firstChain);
    char *cells = chain + qFromBigEndian<quint16>(chain + cellTable);

    change(root + "/VIDEO_TS/VTS_01_1.VOB", [&](QByteArray &vob) {
        // Units are read from this untouched copy, because writing one to its new place may cover
        // another that has not been moved yet.
        const QByteArray before = vob;
        // The next sector to take from each cell, counted up as its units are placed. The matching
        // ends in last are inclusive.
        std::array<qsizetype, 2> from{at(cells + firstSector), at(cells + cellSize + firstSector)};
        const std::array<qsizetype, 2> last{at(cells + lastSector), at(cells + cellSize + lastSector)};
        std::array<qsizetype, 2> previous{-1, -1};
        // Fills the file from sector 0 to the end of the second cell, which needs the first cell
        // to start at 0 and the second to follow it without a gap. The angle changes after each
        // pass, even a skipped one, so once one cell is used up the rest of the other comes in a
        // row.
        for (qsizetype to = 0, angle = 0; to <= last[1]; angle = 1 - angle) {
            if (from[angle] > last[angle])
                continue;
            const char *source = before.data() + from[angle] * sectorSize;
            // The unit's header stores its last sector relative to its first, so a stored 9 means
            // ten sectors.
            const qsizetype sectors = at(source + unitEnd) + 1;
            char *unit = vob.data() + to * sectorSize;
            std::copy_n(source, sectors * sectorSize, unit);
            // All twenty pointers of four bytes are closed first, as the old distances no longer
            // hold. The one to the next unit is opened again when that unit is placed.
            for (int pointer = forwardPointers; pointer <= nextUnit; pointer += 4)
                put(unit + pointer, endOfCell);

            // The first unit of an angle gives its cell a new start. Each later one is entered in
            // the unit before it as a distance: with units of ten sectors, angle 0 lies at 0 and
            // 20, so the unit at 0 points 20 ahead, over the unit of angle 1.
            char *cell = cells + angle * cellSize;
            if (previous[angle] < 0)
                put(cell + firstSector, to);
            else
                put(vob.data() + previous[angle] * sectorSize + nextUnit, isPointer | (to - previous[angle]));
            *cell = angleFlags[angle];
            // Written for each unit, so the values of the angle's last unit remain in the end.
            put(cell + lastUnit, to);
            put(cell + lastSector, to + sectors - 1);
            previous[angle] = to;
            from[angle] += sectors;
            to += sectors;
        }
    });
    // Only now, because the edit of the VOB file has filled in the cells of ifo.
    QVERIFY(writeFile(ifoPath, ifo));
}

QString sheetWith(const QByteArray &text)
{
    QString path = TestEnvironment::newFolder() + "/sheet.cue";
    writeFile(path, text);
    return path;
}

} // namespace

class DiscTest : public QObject
{
    Q_OBJECT

private slots:
    void convertsEveryFrameInStep_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("length");
        QTest::addColumn<QList<int>>("frames");

        // A length of 0 takes the whole source. Title 1 runs at 25 frames a second, so its clip
        // from 3.6 s for 2 s is frames 90 to 139.
        QTest::newRow("title with jumps") << "udvd:1" << 0.0 << 0.0 << countFrom(0, 200);
        QTest::newRow("title in mid-file") << "udvd:2" << 0.0 << 0.0 << countFrom(500, 50);
        QTest::newRow("chapter") << "udvd:1:2" << 0.0 << 0.0 << countFrom(60, 50);
        QTest::newRow("chapter that ends in mid-file") << "udvd:3:1" << 0.0 << 0.0 << countFrom(0, 358);
        QTest::newRow("clip over a jump") << "udvd:1" << 3.6 << 2.0 << countFrom(90, 50);
        // At 30000/1001 frames a second, 20.02 s is frame 600 and 1.5015 s are 45 frames.
        QTest::newRow("clip late in a title") << "udvd:3" << 20.02 << 1.5015 << countFrom(600, 45);
        QTest::newRow("playlist of two clips") << "ubd:800" << 0.0 << 0.0 << countFrom(0, 380);
        QTest::newRow("playlist with cuts") << "ubd:5" << 0.0 << 0.0 << countFrom(110, 50) + countFrom(310, 50);
        QTest::newRow("clip over a join") << "ubd:800" << 2.4 << 2.0 << countFrom(60, 50);
        QTest::newRow("clip late in a playlist") << "ubd:800" << 12.4 << 2.0 << countFrom(310, 50);
        QTest::newRow("stream file") << "ubf:1" << 0.0 << 0.0 << countFrom(0, 80);
    }

    void convertsEveryFrameInStep()
    {
        QFETCH(QString, source);
        QFETCH(double, start);
        QFETCH(double, length);
        QFETCH(QList<int>, frames);
        CIInput input = length > 0 ? trimmed(inputOf(onDisc(source)), start, length) : inputOf(onDisc(source));
        QCOMPARE(input.mediaInfo.audioCount, 2);
        // Takes the second track, and the pitch checked below shows that it was not swapped for
        // the first.
        input.audioTrack = input.mediaInfo.audio[1].trackIndex;
        const double rate = input.mediaInfo.frameRate();
        // Covers whole sources too, whose length comes from the probe and not from the test.
        COMPARE_NEAR(input.trimLength, double(frames.size()) / rate, 0.05);

        const QString result = converted({input});
        QCOMPARE(frameNumbers(result), frames);
        COMPARE_NEAR(TestDiscs::beepPitch(result), TestDiscs::frenchPitch, 30);

        QList<double> expected;
        // A beep fills the first 0.2 s of each second of the source. An entry is made for the
        // first frame of such a second, or for the very first frame if it falls into a running
        // beep. Frames 60 to 109 at 25 a second pass 3 s at i = 15 and 4 s at i = 40, which gives
        // 0.6 and 1.6. The small addends keep rounding from losing a beep or counting it twice.
        for (int i = 0; i < frames.size(); ++i) {
            if (const double late = std::fmod(frames[i] / rate + 1e-6, 1);
                late < 0.2 && (i == 0 || late < 1 / rate - 1e-4))
                expected.append(std::max(0.0, i / rate - late));
        }
        const QList<double> beeps = TestDiscs::beepTimes(result);
        // Ends the test on a difference, so expected[i] exists for each i below.
        QCOMPARE(beeps.size(), expected.size());
        for (int i = 0; i < beeps.size(); ++i)
            COMPARE_NEAR(beeps[i], expected[i], 0.025);
    }

    void burnsInALateSubtitleInTheDiscsColours()
    {
        CIInput input = inputOf(onDisc("udvd:1"));
        QCOMPARE(input.mediaInfo.subtitleCount, 1);
        QCOMPARE(fieldText(input.mediaInfo.subtitles[0].language), "de");
        input.subtitleTrack = input.mediaInfo.subtitles[0].trackIndex;

        const QString whole = converted({input});
        // The picture is looked at before, during and after the subtitle, which also shows that it
        // goes away again.
        COMPARE_COLOR(colorAt(TestMedia::frameAt(whole, 5.5), 0.95, 0.93), Qt::black);
        COMPARE_COLOR(colorAt(TestMedia::frameAt(whole, 6.5), 0.95, 0.93), Qt::red);
        COMPARE_COLOR(colorAt(TestMedia::frameAt(whole, 7.5), 0.95, 0.93), Qt::black);
        // This clip opens while the subtitle is already showing, so its first frame needs data
        // from before the cut.
        COMPARE_COLOR(colorAt(TestMedia::frameAt(converted({trimmed(input, 6.4, 1)}), 0), 0.95, 0.93), Qt::red);
    }

    void seeksWithoutReadingWhatLiesBefore_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("unitSize");
        QTest::addColumn<double>("start");
        QTest::addColumn<int>("frame");

        // Both starts lie behind the damage done below. unitSize is the step to which the damaged
        // range is aligned in each kind of file.
        QTest::newRow("DVD") << "udvd:3"
                             << "/VIDEO_TS/VTS_02_1.VOB" << sectorSize << 20.02 << 600;
        QTest::newRow("Blu-ray") << "ubd:800"
                                 << "/BDMV/STREAM/00002.m2ts" << 6144 << 13.0 << 325;
    }

    /// Damage in between also shows that a read error fails the output.
    void seeksWithoutReadingWhatLiesBefore()
    {
        QFETCH(QString, source);
        QFETCH(QString, file);
        QFETCH(int, unitSize);
        QFETCH(double, start);
        QFETCH(int, frame);
        const QString root = TestDiscs::copyOf(source.startsWith("udvd") ? TestDiscs::dvd() : TestDiscs::bluRay());
        // Probed before the damage, so what follows tests the conversion and not the probe.
        const CIInput input = inputOf(onDisc(source, root));
        change(root + file, [=](QByteArray &bytes) {
            const qsizetype units = bytes.size() / unitSize;
            // Zeroes whole units from 42 to 48 percent of the file. Dividing before multiplying by
            // unitSize keeps the borders on units: of 1000 units, numbers 420 to 479 are hit.
            std::fill_n(bytes.begin() + units * 42 / 100 * unitSize, units * 6 / 100 * unitSize, '\0');
        });

        // value(0) gives 0 for an empty list, so a failed conversion shows as a wrong frame and
        // not as a bad index.
        QCOMPARE(frameNumbers(converted({trimmed(input, start, 1)})).value(0), frame);
        const COOutput output = losslessOutput();
        // The whole title runs into the damage. It must fail and leave no file that could pass for
        // a result.
        QVERIFY(convert(output, {input}).failed);
        QVERIFY(!QFile::exists(targetOf(output)));
    }

    void aTruncatedTitleFails()
    {
        const QString dvd = TestDiscs::copyOf(TestDiscs::dvd());
        const QString bluRay = TestDiscs::copyOf(TestDiscs::bluRay());
        // Probed while the files are still whole, so the failures below come from the conversion.
        const std::vector inputs{inputOf(onDisc("udvd:3", dvd)), inputOf(onDisc("ubd:800", bluRay))};
        for (const QString &file : {dvd + "/VIDEO_TS/VTS_02_1.VOB", bluRay + "/BDMV/STREAM/00002.m2ts"})
            QVERIFY(QFile::resize(file, QFileInfo(file).size() * 9 / 10));
        for (const CIInput &input : inputs)
            QVERIFY(convert(losslessOutput(), {input}).failed);

        // The title table still lists title 3. The mode for readable titles leaves it out, because
        // its VOB file is now too short.
        QCOMPARE(titleIds(dvd, QFFDVDInfoWrapper::ParseMode_TitleTable), QList({1, 2, 3}));
        QCOMPARE(titleIds(dvd, QFFDVDInfoWrapper::ParseMode_ReadableTitles), QList({1, 2}));

        // Inside the first unit, where the demuxer still looks for streams and asks again after a failure.
        QVERIFY(QFile::resize(dvd + "/VIDEO_TS/VTS_02_1.VOB", 3000));
        QVERIFY(!canBeProbed(onDisc("udvd:3", dvd)));
    }

    void readsATitleThatIsSplitOverVobFiles()
    {
        const QString root = TestDiscs::copyOf(TestDiscs::dvd());
        change(root + "/VIDEO_TS/VTS_01_1.VOB", [&](QByteArray &bytes) {
            // Cuts at a whole sector after about a third of the file. The tail has to be written
            // out before the truncation drops it.
            const qsizetype cut = bytes.size() / sectorSize / 3 * sectorSize;
            writeFile(root + "/VIDEO_TS/VTS_01_2.VOB", bytes.sliced(cut));
            bytes.truncate(cut);
        });
        QCOMPARE(frameNumbers(converted({inputOf(onDisc("udvd:1", root))})), countFrom(0, 200));
    }

    void takesTheFirstOfSeveralAngles()
    {
        const QString root = TestDiscs::copyOf(TestDiscs::dvd());
        interleaveAsAngles(root);
        const CIInput input = inputOf(onDisc("udvd:1", root));
        // The first cell holds frames 0 to 59 and the second 60 to 109. As the second angle, the
        // latter drop out, which leaves 150 frames or 6 s.
        COMPARE_NEAR(input.mediaInfo.duration, 6, 0.05);
        QCOMPARE(frameNumbers(converted({input})), countFrom(0, 60) + countFrom(110, 90));
        // The clip crosses the place where the angles end: ten frames up to 59, then fifteen from
        // 110.
        QCOMPARE(frameNumbers(converted({trimmed(input, 2, 1)})), countFrom(50, 10) + countFrom(110, 15));
    }

    void aTitleTableThatLeavesItsFileIsReadFromTheBackup()
    {
        const QString dvd = TestDiscs::copyOf(TestDiscs::dvd());
        change(dvd + "/VIDEO_TS/VIDEO_TS.IFO", [](QByteArray &bytes) {
            // The number of titles and the table's length, at the start of the second sector.
            bytes.replace(2048, 8, QByteArray::fromHex("ffff 0000 000fffff"));
        });
        QVERIFY(canBeProbed(onDisc("udvd:3", dvd)));
    }

    void titleSetsAreReadWithoutTheTitleTable()
    {
        const QString root = TestDiscs::copyOf(TestDiscs::dvd());
        // The backup is spoilt as well, or the reader could fall back to it.
        for (const char *name : {"/VIDEO_TS/VIDEO_TS.IFO", "/VIDEO_TS/VIDEO_TS.BUP"})
            change(root + name, [](QByteArray &bytes) { bytes.fill('x'); });

        QCOMPARE(titleIds(root, QFFDVDInfoWrapper::ParseMode_TitleTable), QList<int>());
        // These numbers are the title set times 100 plus the title within it, so 102 is the second
        // title of set 1. Its frames below are those of "udvd:2" on the intact disc.
        QCOMPARE(titleIds(root, QFFDVDInfoWrapper::ParseMode_TitleSets), QList({101, 102, 201}));
        QCOMPARE(frameNumbers(converted({inputOf(onDisc("udvd:102", root))})), countFrom(500, 50));
    }

    void refusesWhatIsProtectedOrMissing()
    {
        const QString dvd = TestDiscs::copyOf(TestDiscs::dvd());
        change(dvd + "/VIDEO_TS/VTS_02_1.VOB", [](QByteArray &bytes) {
            // Sets one flag bit in the matching sectors and leaves their content alone, so the
            // refusal has to come from the flag.
            for (qsizetype sector = 0; sector < bytes.size(); sector += sectorSize) {
                if (bytes[sector + 17] == '\xE0')
                    bytes[sector + 20] = char(bytes[sector + 20] | 0x10);
            }
        });
        const QString bluRay = TestDiscs::copyOf(TestDiscs::bluRay());
        change(bluRay + "/BDMV/STREAM/00001.m2ts", [](QByteArray &bytes) {
            // The first byte of each 6144 gets its mark, the rest of the first 16 stay as they
            // are, and everything behind them is altered.
            for (qsizetype i = 0; i < bytes.size(); ++i)
                bytes[i] = char(i % 6144 == 0 ? bytes[i] | 0xC0 : i % 6144 < 16 ? bytes[i] : bytes[i] ^ 0x5A);
        });
        QFile::remove(bluRay + "/BDMV/CLIPINF/00002.clpi");

        // Besides the altered sources, this asks for numbers that do not exist, for a title that
        // is no number, and for each scheme on the other kind of disc.
        for (const QString &path : {onDisc("udvd:3", dvd), onDisc("udvd:4"), onDisc("udvd:1:4"), onDisc("udvd:x"),
                                    onDisc("ubd:3", bluRay), onDisc("ubf:1", bluRay), onDisc("ubd:5", bluRay),
                                    onDisc("ubd:7"), onDisc("ubf:7"), onDisc("udvd:1", bluRay), onDisc("ubd:800", dvd)})
            QVERIFY2(!canBeProbed(path), qPrintable(path));
        // Stream file 2 is unaltered and can be read without its clip information, so the refusals
        // above are not for the disc as a whole.
        QVERIFY(canBeProbed(onDisc("ubf:2", bluRay)));
    }

    void refusesEntryPointsThatLeadOutOfTheirTable()
    {
        const QString bluRay = TestDiscs::copyOf(TestDiscs::bluRay());
        change(bluRay + "/BDMV/CLIPINF/00002.clpi", [](QByteArray &bytes) {
            // The last coarse entry, which refers to the twelfth fine one.
            bytes[bytes.lastIndexOf(QByteArray::fromHex("0002c003"))] = '\xff';
        });
        QFFBDInfoWrapper reader;
        void *handle = nullptr;
        // This playlist still opens, so the bad table does not spoil the disc for lists that do
        // without it.
        QVERIFY(reader.openBDDisc(bluRay) && reader.openPlaylist("00003.mpls", handle));
        QVERIFY(!reader.openPlaylist("00800.mpls", handle));
    }

    void refusesAMarkOfAPlayItemThatIsNotThere()
    {
        const QString bluRay = TestDiscs::copyOf(TestDiscs::bluRay());
        change(bluRay + "/BDMV/PLAYLIST/00003.mpls", [](QByteArray &bytes) {
            // The play item of the only mark, which is the last table of the file.
            bytes[bytes.size() - 12] = '\x10';
        });
        QFFBDInfoWrapper reader;
        void *handle = nullptr;
        QVERIFY(reader.openBDDisc(bluRay));
        QVERIFY(!reader.openPlaylist("00003.mpls", handle));
        // Asked of the same reader, which shows that a refusal leaves it usable.
        QVERIFY(reader.openPlaylist("00005.mpls", handle));
    }

    void survivesDamagedTables()
    {
#ifdef __SANITIZE_ADDRESS__
        // libdvdread loses a few bytes when it gives up on a table.
        const __lsan::ScopedDisabler libraryLeaks;
#endif
        const QString dvd = TestDiscs::copyOf(TestDiscs::dvd());
        const QString bluRay = TestDiscs::copyOf(TestDiscs::bluRay());
        // Without its backup, damage to the IFO file cannot be hidden by a fallback.
        QFile::remove(dvd + "/VIDEO_TS/VTS_01_0.BUP");
        const QList<std::pair<QString, QString>> tables{
            {dvd + "/VIDEO_TS/VTS_01_0.IFO", onDisc("udvd:1", dvd)},
            {bluRay + "/BDMV/PLAYLIST/00005.mpls", onDisc("ubd:5", bluRay)}};
        // A fixed seed gives the same damage on each run, so a failure can be repeated.
        QRandomGenerator random(1);
        for (const auto &[file, source] : tables) {
            const QByteArray whole = readFile(file);
            int refused = 0;
            for (int round = 0; round < 60; ++round) {
                // Each round starts from the intact table, so damage does not add up over the
                // rounds.
                QByteArray bytes = whole;
                for (int hits = 0; hits < 3;) {
                    // Most of a table is padding.
                    if (char &byte = bytes[random.bounded(bytes.size())]; byte != 0) {
                        byte = char(random.generate());
                        ++hits;
                    }
                }
                QVERIFY(writeFile(file, bytes));
                // Either answer will do for a single round, as the changed bytes may not matter.
                // The test is that the reader gets through.
                refused += canBeProbed(source) ? 0 : 1;
            }
            // At least one refusal is needed, or the damage may never have reached the reader.
            QVERIFY(refused > 0);
        }
    }

    void readsSheetsInAnyEncoding_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");

        const QString french = "Été à la mer, déjà très près du café";
        // Only one row carries a mark. In the others the reader has to tell the encoding from the
        // bytes alone.
        QTest::newRow("UTF-8") << QByteArray() << french.toUtf8() << french;
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") << french.toUtf8() << french;
        QTest::newRow("Western") << QByteArray() << french.toLatin1() << french;
        QTest::newRow("Cyrillic") << QByteArray()
                                  << QByteArray::fromHex(
                                         "cfe5f1edff20ee20f1f2e0f0eeec20e4eeece520edE020e1e5f0e5e3f320f0e5eae8")
                                  << "Песня о старом доме на берегу реки";
    }

    void readsSheetsInAnyEncoding()
    {
        QFETCH(QByteArray, mark);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        // The title goes in as raw bytes, while the rest of the sheet is plain ASCII and reads the
        // same in these encodings.
        const QFFCUEInfoWrapper sheet(sheetWith(mark + "FILE \"a.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"" + bytes
                                                + "\"\r\n    INDEX 01 00:00:00"));
        QCOMPARE(sheet.getTrackNumber(), 1);
        // Tracks are counted from 0 here, so this is TRACK 01.
        QCOMPARE(sheet.getTitlePerformer(0, QFFCUEInfoWrapper::Title), title);
    }

    void survivesDamagedSheets()
    {
        // The length is given because the text starts with a zero byte and would otherwise end
        // there. In the last sheet the track has no readable start time, so it does not count.
        for (const QByteArray &text : {QByteArray(), QByteArray("\0\xFF\"\n\x01", 5),
                                       QByteArray("FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 xx\n")})
            QCOMPARE(QFFCUEInfoWrapper(sheetWith(text)).getTrackNumber(), 0);
    }
};

RECASTER_TEST_MAIN(DiscTest)
#include "tst_discs.moc"
