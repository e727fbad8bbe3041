/*
 * Puts the converter, the file examination and the readers below them through failures, damage,
 * odd names, pauses and stops. Most conversion tests start from one three-second clip, change an
 * input or an output, run the task and then look at the log, the reported events and the files
 * left in the output folder. That folder is the main witness: a failed or cancelled task may leave
 * no partial file there and must not touch an older target. Tests that alter process-wide state,
 * such as the file size limit or the current folder, put it back through scope guards.
 */
#include "enginesupport.h"
#include "mediabridge/qffconverterwrapper.h"
#include "mediabridge/qffpreviewwrapper.h"
#include "source/demuxer.h"
#include "source/filereader.h"
#include "source/oggpages.h"
#include "support/notfiles.h"
#include "support/testmain.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtEndian>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace TestMedia;

namespace {

using Change = std::function<void(CIInput &, COOutput &)>;

// True if the file is accepted as media; the details read from it are dropped.
bool loads(const QString &path)
{
    AVFileMediaInfo info{};
    return QFFPreviewWrapper::GetFileInfo(path, &info);
}

QString folderOf(const COOutput &output)
{
    return QFileInfo(targetOf(output)).path();
}

/// Fails the task over an older file of that name, which must be all there is afterwards.
void verifyFails(const COOutput &output, const QString &target, const std::vector<CIInput> &inputs,
                 const QString &reason)
{
    // The older file has to exist before the run, as it shows afterwards that the target was not
    // overwritten. A check that fails returns from this helper alone, so callers make it their
    // last step.
    QVERIFY(writeFile(target, "older"));
    const Outcome outcome = convert(output, inputs);
    QVERIFY(outcome.failed);
    QVERIFY2(outcome.log.contains(reason), qPrintable(outcome.log));
    // The target is named "output", so any other name listed here would be a leftover of the
    // failed run.
    QCOMPARE(filesIn(QFileInfo(target).path()), QStringList("output"));
    QCOMPARE(readFile(target), "older");
}

/// A converter with a task that writes down what it reports.
class Recorder : public QFFConverterWrapper
{
public:
    // The live picture starts switched off, at a size of 80 by 60, and the task is added but not
    // started. Handlers are connected first so that the earliest report is recorded.
    Recorder(const COOutput &output, const std::vector<CIInput> &inputs)
    {
        connect(this, &Recorder::convertStarted, [this] { events << "started"; });
        connect(this, &Recorder::convertPaused, [this] { events << "paused"; });
        connect(this, &Recorder::progressChanged, [this](int seconds) { progress << seconds; });
        connect(this, &Recorder::gotOutputPicture, [this] { retrieveOutputPicture(picture); });
        connect(this, &Recorder::convertStopped, [this](bool error, bool canceled) {
            // An error outranks a cancellation, so each stop adds exactly one word.
            events << (error ? "failed" : canceled ? "canceled" : "done");
        });
        Init({}, false, {80, 60}, 2);
        AddMergeTask(&output, int(inputs.size()), inputs.data());
    }

    bool awaitStop() { return QSignalSpy(this, &Recorder::convertStopped).wait(patience); }

    QStringList events;
    QList<int> progress;
    QImage picture;
};

/// A disk with a bad spot after the first half of a file.
class FailingReader : public Engine::ByteReader
{
public:
    explicit FailingReader(const QByteArray &content) : m_rest(content.first(content.size() / 2)) {}

    Result<qint64> read(std::span<char> buffer) override
    {
        // The failure comes once the first half has been handed out in full, so a caller gets good
        // data first and then an error instead of an end.
        if (m_rest.isEmpty())
            return Failure{"bad spot"};
        const qint64 count = std::min<qint64>(m_rest.size(), qint64(buffer.size()));
        std::copy_n(m_rest.constData(), count, buffer.data());
        m_rest.remove(0, count);
        return count;
    }

private:
    QByteArray m_rest;
};

/// Bytes in memory, which a test can damage as it likes.
class MemoryReader : public Engine::ByteReader
{
public:
    explicit MemoryReader(QByteArray content) : m_content(std::move(content)) {}

    Result<qint64> read(std::span<char> buffer) override
    {
        ++reads;
        // At or past the end the remainder is zero or negative and is clamped to 0, which a caller
        // sees as the end of the data.
        const qint64 count = std::clamp<qint64>(m_content.size() - m_position, 0, qint64(buffer.size()));
        std::copy_n(m_content.constData() + m_position, count, buffer.data());
        m_position += count;
        return count;
    }
    std::optional<qint64> size() const override { return m_content.size(); }
    bool seek(qint64 position) override
    {
        m_position = position;
        // A position equal to the size is valid and leads to an empty read.
        return position >= 0 && position <= m_content.size();
    }

    // Calls to read so far, which lets a test put a bound on the work done for hostile data.
    int reads = 0;

private:
    QByteArray m_content;
    qint64 m_position = 0;
};

bool isChained(const QByteArray &content)
{
    MemoryReader reader(content);
    return Engine::isChainedOgg(reader);
}

} // namespace

class SafetyTest : public QObject
{
    Q_OBJECT

    QString m_clip;

    /// Far more than can be converted while a test reacts.
    std::vector<CIInput> endlessTask() const { return std::vector(500, inputOf(m_clip)); }

private slots:
    void initTestCase() { m_clip = makeClip("clip.mp4", {.seconds = 3}); }

    void aFailureSaysWhyAndLeavesNothing_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("reason");
        // The reason serves both as the row's name and as the text that the log has to contain, so
        // it must be unique among the rows.
        const auto row = [](const char *reason, const Change &change) { QTest::newRow(reason) << change << reason; };
        // Filling the whole field leaves no terminating zero, so the reader of the field has to
        // stop at its size. The path row below does the same.
        row("Unknown video codec", [](CIInput &, COOutput &out) { std::ranges::fill(out.videoCodec, 'x'); });
        // A real encoder, but one for video, so knowing the name is not enough.
        row("Unknown audio codec", [](CIInput &, COOutput &out) { setFieldText(out.audioCodec, "libx264"); });
        row("Unknown output format", [](CIInput &, COOutput &out) { setFieldText(out.formatName, "hls"); });
        row("Cannot begin the webm", [](CIInput &, COOutput &out) { setFieldText(out.formatName, "webm"); });
        row("Cannot set -g", [](CIInput &, COOutput &out) { setFieldText(out.extraParameters, "-g often"); });
        // The last word has no partner; it must be refused and not taken for a second output file.
        row("pairs", [](CIInput &, COOutput &out) { setFieldText(out.extraParameters, "-crf 20 other.mp4"); });
        row("WIDTHxHEIGHT", [](CIInput &, COOutput &out) { setFieldText(out.extraParameters, "-largest_size 720"); });
        row("no number of frames",
            [](CIInput &, COOutput &out) { setFieldText(out.extraParameters, "-largest_rate often"); });
        row("target's path", [](CIInput &, COOutput &out) { std::ranges::fill(out.path, 'x'); });
        row("too long for its folder", [](CIInput &, COOutput &out) {
            // 128 letters of two bytes each in UTF-8 make 256 bytes, one more than the 255 that
            // common file systems allow for a name.
            setFieldText(out.path, "ufile:" + folderOf(out) + u'/' + QString(128, u'ü'));
        });
        row("Cannot write",
            [](CIInput &, COOutput &out) { setFieldText(out.path, "ufile:" + folderOf(out) + "/no/such"); });
        row("source's path", [](CIInput &in, COOutput &) { initInput(in, QString(600, u'x'), in.mediaInfo); });
        row("There is no file", [](CIInput &in, COOutput &) { setFieldText(in.path, "ufile:/no/such.mp4"); });
        // The doubled slash spells the target's path differently, so source and target have to be
        // compared as files and not as text. The older file written by verifyFails is what makes
        // this source exist.
        row("one of the sources",
            [](CIInput &in, COOutput &out) { setFieldText(in.path, "ufile:" + folderOf(out) + "//output"); });
        row("watermark", [](CIInput &in, COOutput &) { in.watermark = {"/no/such.png", 0, 0, 16, 16, 0}; });
        // The clip lasts 3 s, so a start at 100 s leaves no frame.
        row("nothing to convert", [](CIInput &in, COOutput &) { in.trimStart = 100; });
        // The input is described while the clip is still whole, so the task gets as far as
        // decoding before it finds nothing usable.
        row("can be decoded", [](CIInput &in, COOutput &) {
            const QString path = makeClip("scrambled.mp4");
            in = inputOf(path);
            scramble(path);
        });
    }

    void aFailureSaysWhyAndLeavesNothing()
    {
        QFETCH(Change, change);
        QFETCH(QString, reason);
        CIInput input = inputOf(m_clip);
        COOutput output = losslessOutput();
        // Taken before the change, because some rows overwrite the output's path, and the older
        // file has to lie in the original folder.
        const QString target = targetOf(output);
        change(input, output);
        verifyFails(output, target, {input}, reason);
    }

    void aLaterPartOfAMergeCanFailIt()
    {
        std::vector inputs(2, inputOf(m_clip));
        // The first part is fine, so the task has to fail as a whole even though one of its
        // sources can be converted.
        setFieldText(inputs[1].path, "ufile:/no/such.mp4");
        const COOutput output = losslessOutput();
        verifyFails(output, targetOf(output), inputs, "There is no file");
    }

    void aFullDiskFails_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("soundAlone");
        // How far below the full size the limit lies. 400,000 bytes short fails while data is
        // being written; one byte short fails with the very last write, when the container is
        // being finished.
        QTest::addColumn<int>("bytesShort");
        QTest::newRow("on the way") << "mov" << false << 400'000;
        QTest::newRow("at the index") << "mov" << false << 1;
        QTest::newRow("at the last cluster") << "matroska" << false << 1;
        QTest::newRow("without a trailer") << "nut" << false << 1;
        QTest::newRow("sound alone, on the way") << "wav" << true << 400'000;
    }

    void aFullDiskFails()
    {
        QFETCH(QString, format);
        QFETCH(bool, soundAlone);
        QFETCH(int, bytesShort);
        const CIInput input = inputOf(m_clip);
        COOutput output = soundAlone ? soundOutput() : losslessOutput();
        setFieldText(output.formatName, format);
        // An unlimited run first measures the complete file, and the limited one then has to fail
        // on the same work.
        const qint64 needed = QFileInfo(converted({input}, output)).size();
        QVERIFY(needed > bytesShort);

        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        // Just the soft limit is lowered. An unprivileged process could not raise the hard one
        // again, and the guard below has to restore the old state even if a check returns early.
        const rlimit full{rlim_t(needed - bytesShort), before.rlim_max};
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &before); });
        // Writing past the limit raises this signal, which ends the process by default. Ignored,
        // it leaves the write to fail with an error, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        verifyFails(output, targetOf(output), {input}, "Cannot write");
    }

    void aReadErrorIsNotTakenForTheEnd()
    {
        for (const auto &[name, format] : {std::pair{"bad.ts", "mpegts"}, {"bad.mkv", "matroska"}}) {
            FailingReader reader(readFile(generate(QString("-i %1 -c copy ") + name, {m_clip})));
            const auto demuxer = Engine::Demuxer::open(reader, format, [](const QString &) {});
            QVERIFY(demuxer);
            auto packet = (*demuxer)->read();
            // The loop ends either with a failure or with an empty packet, which marks the regular
            // end. The check after it demands the failure, with the reader's own message passed
            // through unchanged.
            while (packet && *packet)
                packet = (*demuxer)->read();
            QCOMPARE(packet.failure().message, "bad spot");
        }
    }

    void aSourceCutShortWhileOpenIsNotTakenForAShortOne()
    {
        const QString path = generate("-i %1 -c copy cut.mkv", {m_clip});
        const auto reader = Engine::FileReader::open(path);
        // The file shrinks to nothing after it was opened, so the read meets an end where there
        // were bytes before, and has to report that as an error.
        QVERIFY(reader && QFile::resize(path, 0));
        std::array<char, 16> buffer{};
        QVERIFY((*reader)->read(buffer).failure().message.contains("cut short"));
    }

    /// Only a chain's pages tell that its container knows the length of its last link alone, and
    /// pages can claim anything.
    void aChainedOggIsToldByItsPages()
    {
        // More than two options mean that a video codec is given too, so the clip gets a picture
        // as well as a sound.
        const auto link = [](const QString &name, const QStringList &codecs) {
            return readFile(
                makeClip(name, {.seconds = 1, .picture = codecs.size() > 2 ? "testsrc2" : "", .options = codecs}));
        };
        const QByteArray first = link("first.oga", {"-c:a", "libvorbis"});
        const QByteArray second = link("second.opus", {"-c:a", "libopus"});
        const QByteArray both = link("both.ogv", {"-c:v", "libtheora", "-c:a", "libvorbis"});
        QVERIFY(isChained(first + second));
        // The first link holds two streams that begin together, which alone is no chain, as the
        // check on it below shows. Another link has to follow.
        QVERIFY(isChained(both + first));
        QVERIFY(!isChained(first));
        QVERIFY(!isChained(both));
        QVERIFY(!isChained(readFile(m_clip) + first));
        QByteArray otherVersion = first;
        // Byte 4 of an Ogg page is its version, and 0 is the one defined, so a page with 1 there
        // is not to be read as Ogg.
        otherVersion[4] = 1;
        QVERIFY(!isChained(otherVersion + second));

        // A first page that claims 255 segments of 255 bytes, and then ends.
        QByteArray claims = first.first(27);
        claims[26] = char(255);
        claims += QByteArray(255, char(255));
        QVERIFY(!isChained(claims));
        QVERIFY(!isChained(first.first(first.size() / 2)));
        // Pages without end that each claim to begin a stream, of two serial numbers, are not all read.
        QByteArray beginnings;
        for (quint32 page = 0; page < 100'000; ++page) {
            QByteArray header = first.first(27);
            // Without segments each page is just its 27-byte header. Bytes 14 to 17 hold the
            // serial number, which here alternates between 0 and 1.
            header[26] = 0;
            qToLittleEndian(page % 2, header.data() + 14);
            beginnings += header;
        }
        MemoryReader reader(beginnings + second);
        Engine::isChainedOgg(reader);
        // 100,000 pages come before the real stream, so staying below 1000 reads shows that the
        // search gives up early.
        QVERIFY2(reader.reads < 1000, qPrintable(QString::number(reader.reads)));
    }

    void aChangeToTheDestinationInMidRunFails_data()
    {
        QTest::addColumn<QString>("reason");
        // The files that may remain in the folder. The test also uses it to choose the change: an
        // empty list removes the folder, any other puts a new file in the target's place.
        QTest::addColumn<QStringList>("left");
        QTest::newRow("removed") << "has gone" << QStringList();
        QTest::newRow("name taken") << "has taken that name" << QStringList("output");
    }

    void aChangeToTheDestinationInMidRunFails()
    {
        QFETCH(QString, reason);
        QFETCH(QStringList, left);
        COOutput output = losslessOutput();
        setFieldText(output.formatName, "matroska");
        Recorder converter(output, std::vector(5, inputOf(m_clip)));
        QString log;
        connect(&converter, &Recorder::gotOutputLog, [&log](const QString &line) { log += line; });
        // Without leave to replace, a file that takes the name during the run has to make the task
        // fail and must survive it.
        converter.setTargetReplaceable(false);
        converter.Start();
        converter.Pause();
        // The task has to be under way before the folder changes, or it would fail at its start
        // for another reason. The pause keeps it from finishing in the meantime.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains("Audio:"), patience);

        QVERIFY(left.isEmpty() ? QDir(folderOf(output)).removeRecursively() : writeFile(targetOf(output), "newer"));
        converter.Continue();
        QVERIFY(converter.awaitStop());
        QCOMPARE(converter.events.last(), "failed");
        QVERIFY2(log.contains(reason), qPrintable(log));
        QCOMPARE(filesIn(folderOf(output)), left);
        // The newcomer's content must be untouched; for the removed folder there is nothing to
        // read.
        QCOMPARE(readFile(targetOf(output)), left.isEmpty() ? "" : "newer");
    }

    void damageIsConvertedAsFarAsItGoes()
    {
        // With faststart the index lies at the front, so it survives both kinds of damage below.
        // Key frames every 10 frames keep a damaged stretch from spoiling all that follows.
        const QString path = generate("-i %1 -g 10 -preset ultrafast -movflags faststart damaged.mp4", {m_clip});
        const CIInput input = inputOf(path);
        const QByteArray content = readFile(path);
        const COOutput output = losslessOutput();

        // Works on a copy, because the undamaged content is needed again for the cut below.
        QVERIFY(writeFile(path, QByteArray(content).replace(content.size() / 2, 8000, QByteArray(8000, 'x'))));
        Outcome outcome = convert(output, {input});
        QVERIFY(!outcome.failed && outcome.log.contains("damaged"));
        // 3 s at 25 frames a second: damage in the middle must not shorten the result.
        QCOMPARE(frames(targetOf(output)).size(), 75);

        QVERIFY(writeFile(path, content.first(content.size() / 2)));
        outcome = convert(output, {input});
        QVERIFY(!outcome.failed && outcome.log.contains("ends early"));
        // Half of the bytes hold roughly half of the 3 s. The tolerance is wide because bytes are
        // not spread evenly over time.
        COMPARE_NEAR(inspect(targetOf(output)).duration, 1.5, 0.4);
    }

    void aNameIsJustAName()
    {
        const QString before = QDir::currentPath();
        const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
        // Relative names put the odd characters right at the start of the path, where FFmpeg would
        // look for a protocol. The current folder belongs to the whole process, hence the guard.
        QDir::setCurrent(TestEnvironment::newFolder());
        // These look like FFmpeg protocols, a numbered image pattern, options with quotes and a
        // line break, and the program's own prefix. For the last, just the first "ufile:" may be
        // taken off.
        for (const QString name : {"concat:a|b.mp4", "pipe:0", "%03d.png", "-i 'ü' \"?#%1\n.m3u8", "ufile:x.mp4"}) {
            QVERIFY(writeFile(name, readFile(m_clip)));
            COOutput output = soundOutput("ipod", "aac");
            setFieldText(output.path, "ufile:" + name + ".out");
            QVERIFY(!convert(output, {inputOf("ufile:" + name)}).failed);
            QCOMPARE(inspect(QDir().absoluteFilePath(name + ".out")).audioCodec, "aac");
        }
    }

    void whatIsNotMediaDoesNotLoad()
    {
        QTcpServer server;
        // Listens so that any attempt to follow one of the addresses below leaves a connection to
        // be found.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QByteArray url = "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/a.ts";
        // A genuine, playable clip, so a list that names it would load if its entry were followed.
        const QByteArray neighbour = QFileInfo(generate("-i %1 -c copy secret.ts", {m_clip})).fileName().toUtf8();
        const auto playlist = [](const QByteArray &entry) {
            return "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3,\n" + entry + "\n#EXT-X-ENDLIST\n";
        };
        const QByteArray manifest =
            "<MPD profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\" type=\"static\"><Period>"
            "<AdaptationSet mimeType=\"video/mp4\"><Representation><BaseURL>"
            + url + "</BaseURL></Representation></AdaptationSet></Period></MPD>";
        for (const QByteArray &content :
             {playlist(url), playlist(neighbour), manifest, "ffconcat version 1.0\nfile " + neighbour + '\n',
              QByteArray(5000, 'x'), QByteArray()}) {
            // Each content appears under four endings, so neither the ending nor the content may
            // talk the loader into following a reference.
            for (const char *name : {"posing.mp4", "posing.m3u8", "posing.mp3", "posing.txt"}) {
                QVERIFY(writeFile(TestEnvironment::path(name), content));
                QVERIFY2(!loads(TestEnvironment::path(name)), name + content.left(40));
            }
        }
        QVERIFY(!loads(url));
        // Waits for nothing and just asks whether a connection has come in, so it has to follow
        // all the attempts to load.
        QVERIFY(!server.waitForNewConnection(0));

        QVERIFY(!loads("apple:" + m_clip));
        QVERIFY(!loads(QString(512, u'/') + m_clip));
    }

    /// Not even a pipe whose writer is there, which a read would wait on for ever.
    void whatIsNotAFileIsNeverOpened()
    {
        QStringList paths;
        for (const auto kind :
             {NotFiles::Kind::Pipe, NotFiles::Kind::Socket, NotFiles::Kind::Device, NotFiles::Kind::LinkLoop}) {
            paths.append(TestEnvironment::path(QString("not a file %1.mp4").arg(int(kind))));
            QVERIFY(NotFiles::replace(paths.last(), kind));
        }
        // Watches the first path, which is the pipe because its kind leads the list above; keep
        // that order. Its stop has to return false once all the paths were refused.
        NotFiles::PipeWatchdog watchdog({paths.first()});
        for (const QString &path : std::as_const(paths))
            QVERIFY2(!loads(path), qPrintable(path));
        QVERIFY(!watchdog.stop());
    }

    /// A sound alone is read through to learn its length, and the list's Cancel stops that read.
    void readingASoundsLengthCanBeCancelled()
    {
        const QString sound = makeClip("long.oga", {.seconds = 60, .picture = {}, .options = {"-c:a", "libvorbis"}});
        AVFileMediaInfo info{};
        int polls = 0;
        QVERIFY(!QFFPreviewWrapper::GetFileInfo("ufile:" + sound, &info, [&] { return ++polls > 100; }));
        // The callback first says yes at its 101st call, so this count shows that the reading
        // ended there and did not ask again.
        QCOMPARE(polls, 101);
        QVERIFY(QFFPreviewWrapper::GetFileInfo("ufile:" + sound, &info, [] { return false; }));
        COMPARE_NEAR(info.duration, 60, 0.03);
    }

    void reportsComeInOrderThroughTheEventLoop()
    {
        Recorder converter(losslessOutput(), {inputOf(m_clip)});
        QVERIFY(converter.Start());
        QVERIFY(!converter.Start());
        // Start has returned, but its reports wait for the event loop. Pause and Continue are
        // called before it runs, and still every state has to be reported in order.
        QVERIFY(converter.events.isEmpty() && converter.progress.isEmpty());
        converter.Pause();
        converter.Continue();
        QVERIFY(converter.awaitStop());
        QVERIFY(!converter.Stop());
        // Gives a surplus report, such as one from the refused Stop, the chance to arrive before
        // the list is compared.
        QCoreApplication::processEvents();
        QCOMPARE(converter.events, QStringList({"started", "paused", "started", "done"}));
        // One report for each second reached, 0 to 3 for the clip of 3 s.
        QCOMPARE(converter.progress, countFrom(0, 4));
        QVERIFY(converter.picture.isNull());
    }

    void stoppingLeavesNothing_data()
    {
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("kind");
        // FFmpeg's H.265 wrapper can tie a block of memory to each frame that it holds, and it holds many at a stop.
        for (const char *kind : {"picture and sound", "sound alone", "H.265"}) {
            // The expected events are also the script: the test pauses if they contain "paused",
            // stops if they contain "canceled", and otherwise lets the destructor end the run.
            QTest::addRow("running, %s", kind) << QStringList{"started", "canceled"} << QString(kind);
            QTest::addRow("paused, %s", kind) << QStringList{"started", "paused", "canceled"} << QString(kind);
            QTest::addRow("destroyed, %s", kind) << QStringList{"started"} << QString(kind);
        }
    }

    void stoppingLeavesNothing()
    {
        QFETCH(QStringList, expected);
        QFETCH(QString, kind);
        COOutput output = kind == "sound alone" ? soundOutput() : losslessOutput();
        if (kind == "H.265") {
            setFieldText(output.videoCodec, "libx265");
            setFieldText(output.extraParameters, "-preset veryfast");
        }
        {
            Recorder converter(output, endlessTask());
            converter.Start();
            // Waits for a second progress report, so that there is work in hand and a partial file
            // to clean up.
            QTRY_VERIFY_WITH_TIMEOUT(converter.progress.size() > 1, patience);
            QCOMPARE(filesIn(folderOf(output)).size(), 1);
            // The one file in the folder has another name: the target appears only when a task
            // succeeds.
            QVERIFY(!QFile::exists(targetOf(output)));
            if (expected.contains("paused"))
                converter.Pause();
            if (expected.contains("canceled")) {
                converter.Stop();
                // The second Stop must not add another "canceled".
                converter.Stop();
                QVERIFY(converter.awaitStop());
                QCoreApplication::processEvents();
            }
            QCOMPARE(converter.events, expected);
        }
        // Runs after the converter is gone, so reports still queued for it must not reach it.
        QCoreApplication::processEvents();
        QCOMPARE(filesIn(folderOf(output)), QStringList());
    }

    void anAv1TaskCanEndBeforeItsFirstFrame()
    {
        COOutput output = losslessOutput();
        setFieldText(output.formatName, "mp4");
        setFieldText(output.videoCodec, "libsvtav1");
        setFieldText(output.audioCodec, "aac");
        setFieldText(output.extraParameters, "-preset 12");
        // The range starts at 100 s in a clip of 3 s, so the encoder is set up but gets no frame,
        // and the task still has to end with an ordinary failure.
        verifyFails(output, targetOf(output), {trimmed(inputOf(m_clip), 100, 1)}, "nothing to convert");
    }

    void aPausedTaskWaits()
    {
        const COOutput output = losslessOutput();
        Recorder paused(output, std::vector(5, inputOf(m_clip)));
        paused.Start();
        paused.Pause();
        // The same work twice over, as a measure of time that holds on any machine.
        QVERIFY(!converted(std::vector(10, inputOf(m_clip))).isEmpty());
        QCOMPARE(paused.events, QStringList({"started", "paused"}));
        // Five clips of 3 s make 15 s, so a position below that shows that the paused task did not
        // run to its end while ten clips were converted.
        QVERIFY(paused.progress.last() < 15);
        paused.Continue();
        QVERIFY(paused.awaitStop());
        // After Continue no frame may be lost or doubled: 5 * 75 = 375.
        QCOMPARE(frames(targetOf(output), {16, 16}).size(), 5 * 75);
    }

    void theLivePictureCanBeSwitchedOn()
    {
        Recorder converter(losslessOutput(),
                           std::vector(500, inputOf(makeClip("red.mp4", {.picture = "color=c=red"}))));
        converter.Start();
        // Switched on after the start, so a running task has to take it up. The 500 clips keep it
        // busy until the picture arrives, and the converter is then destroyed in mid-run.
        converter.TogglePreview();
        QTRY_VERIFY_WITH_TIMEOUT(!converter.picture.isNull(), patience);
        QCOMPARE(converter.picture.size(), QSize(80, 60));
        COMPARE_COLOR(meanColor(converter.picture), Qt::red);
    }
};

RECASTER_TEST_MAIN(SafetyTest)
#include "tst_safety.moc"
