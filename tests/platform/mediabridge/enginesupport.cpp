/*
 * Carries a test from a media file to the facts about its converted copy: inputOf() probes the
 * file, an output description is filled in, convert() runs the task to its end, and the readers at
 * the bottom get frame numbers, colours or ffprobe values. Preparation that fails stops the whole
 * program through qFatal(), while a failed conversion is reported in the Outcome, so that tests
 * can expect one.
 */
#include "enginesupport.h"

#include "mediabridge/qffconverterwrapper.h"
#include "mediabridge/qffpreviewwrapper.h"
#include "mediabridge/sourcepath.h"

#include <QProcess>
#include <QSignalSpy>

#include <numeric>

CIInput inputOf(const QString &path)
{
    AVFileMediaInfo info{};
    CIInput input{};
    if (!QFFPreviewWrapper::GetFileInfo(path, &info) || !initInput(input, path, info))
        qFatal("Could not load %s", qPrintable(path));
    return input;
}

// Works on its own copy, so one probed input can serve for several clips.
CIInput trimmed(CIInput input, double start, double length)
{
    input.trimStart = start;
    input.trimLength = length;
    return input;
}

COOutput losslessOutput()
{
    COOutput output{};
    // A new folder for each call keeps two results from meeting under the one name "output".
    setFieldText(output.path, "ufile:" + TestEnvironment::newFolder() + "/output");
    setFieldText(output.formatName, "mov");
    setFieldText(output.videoCodec, "libx264");
    setFieldText(output.audioCodec, "pcm_s16le");
    setFieldText(output.extraParameters, "-preset ultrafast -qp 0");
    output.frameRate = COOutput::sourceFrameRate;
    return output;
}

COOutput soundOutput(const QString &format, const QString &codec)
{
    COOutput output = losslessOutput();
    output.audioOnly = 1;
    setFieldText(output.formatName, format);
    setFieldText(output.audioCodec, codec);
    // Drops the x264 options taken over from losslessOutput().
    setFieldText(output.extraParameters, {});
    return output;
}

QString targetOf(const COOutput &output)
{
    return SourcePath::parse(fieldText(output.path)).location;
}

Outcome convert(const COOutput &output, const std::vector<CIInput> &inputs)
{
    Outcome outcome;
    QFFConverterWrapper converter;
    QObject::connect(&converter, &QFFConverterWrapper::gotOutputLog, [&](const QString &line) { outcome.log += line; });
    // Has to exist before Start(). Its wait() runs the event loop for at most patience
    // milliseconds.
    QSignalSpy stopped(&converter, &QFFConverterWrapper::convertStopped);
    converter.Init({}, false, {}, 2);
    if (!converter.AddMergeTask(&output, int(inputs.size()), inputs.data()) || !converter.Start()
        || !stopped.wait(patience))
        qFatal("The task did not start or did not end: %s", qPrintable(outcome.log));
    outcome.failed = stopped.first().first().toBool();
    return outcome;
}

QString converted(const std::vector<CIInput> &inputs, const COOutput &output)
{
    const Outcome outcome = convert(output, inputs);
    if (!outcome.failed)
        return targetOf(output);
    qWarning().noquote() << outcome.log;
    return {};
}

QString generate(const QString &arguments, const QStringList &files)
{
    // Split first and filled in afterwards, so a path with spaces stays one word. Only a word that
    // is just a percent sign and a digit is replaced: %2 becomes files.at(1).
    QStringList words = QProcess::splitCommand(arguments);
    for (QString &word : words) {
        if (word.size() == 2 && word.startsWith(u'%'))
            word = files.at(word.back().digitValue() - 1);
    }
    words.last() = TestEnvironment::path(words.last());
    if (!TestMedia::ffmpeg(words))
        qFatal("Could not make %s", qPrintable(words.last()));
    return words.last();
}

QString probed(const QString &path, const QString &entry, const QString &streams)
{
    const auto text = TestMedia::run("ffprobe", {"-v", "error", "-select_streams", streams, "-show_entries", entry,
                                                 "-of", "default=nw=1:nk=1", path});
    return QString::fromUtf8(text.value_or(QByteArray())).trimmed();
}

bool scramble(const QString &path)
{
    constexpr int fieldSize = 4;
    QByteArray content = readFile(path);
    // Starts behind the four letters of mdat and stops before the four-byte size in front of moov,
    // so the index has to follow the packets.
    std::fill(content.begin() + content.indexOf("mdat") + fieldSize,
              content.begin() + content.lastIndexOf("moov") - fieldSize, '\xff');
    return writeFile(path, content);
}

QList<int> frameNumbers(const QString &path)
{
    QList<int> numbers;
    for (const QImage &frame : TestMedia::frames(path, {80, 16}))
        numbers << TestMedia::frameNumber(frame);
    return numbers;
}

QList<int> countFrom(int first, int count)
{
    QList<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

QColor colorAt(const QImage &picture, double x, double y)
{
    // Averages two by two pixels about the point: on a width of 100, 0.5 takes columns 49 and 50.
    // Points have to keep off the picture's edges.
    return TestMedia::meanColor(picture, {int(x * picture.width()) - 1, int(y * picture.height()) - 1, 2, 2});
}
