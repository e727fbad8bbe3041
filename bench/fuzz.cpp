// usage: fuzz CORPUS [FIRST LAST WORK]
// Makes the corpus, or tries one damaged copy of its files, in WORK, for each seed. See scripts/fuzz.

#include "app/appdriver.h"
#include "enginesupport.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"
#include "fuzzcorpus.h"
#include "mediabridge/qffpreviewwrapper.h"
#include "model/itemtree.h"
#include "profile/zvprofilemodel.h"
#include "support/notfiles.h"
#include "support/workbench.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <cstdio>
#include <filesystem>

#include <unistd.h>

namespace {

/// SIGALRM ends a case that takes longer.
constexpr unsigned watchdogSeconds = 90;
/// A damaged file may claim any length; its conversion is stopped here.
constexpr int longestConversion = 20;

/// Closes every dialog that waits for an answer.
class DialogCloser : public QTimer
{
public:
    DialogCloser()
    {
        callOnTimeout([] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && !QByteArray(dialog->metaObject()->className()).contains("Processing"))
                dialog->reject();
        });
        start(5);
    }
};

void spinUntil(const std::function<bool()> &condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void preview(const CIInput &input, Dice &dice)
{
    const QSize size(96, 64);
    QFFPreviewWrapper player;
    QSignalSpy stopped(&player, &QFFPreviewWrapper::previewStopped);
    QSignalSpy sought(&player, &QFFPreviewWrapper::seekDone);
    if (!player.Init(true, size, size, size, false, 0, &input) || !player.PauseAfterPlay())
        return;
    for (int seeks = 1; seeks <= 2; ++seeks) {
        if (player.SeekPosWithCookie(input.mediaInfo.duration * dice.below(100) / 100, &player))
            spinUntil([&] { return sought.size() == seeks || !stopped.isEmpty(); });
    }
    player.SeekNext();
    player.Play();
    QTest::qWait(10);
}

/// Whether the output was written.
bool convertBriefly(const COOutput &output, const CIInput &input)
{
    QFFConverterWrapper converter;
    QSignalSpy stopped(&converter, &QFFConverterWrapper::convertStopped);
    QObject::connect(&converter, &QFFConverterWrapper::progressChanged, [&](int seconds) {
        if (seconds > longestConversion)
            converter.Stop();
    });
    converter.Init({}, true, {48, 32}, 1);
    if (converter.AddTask(&output, &input) && converter.Start())
        spinUntil([&] { return !stopped.isEmpty(); });

    const QDir folder = QFileInfo(targetOf(output)).dir();
    const bool written = stopped.value(0) == QVariantList{false, false};
    if (filesIn(folder.path()).size() != int(written))
        qFatal("The destination does not hold what the task reported");
    QDir(folder).removeRecursively();
    return written;
}

/// One damaged file, and its way through the program.
class Case
{
public:
    Case(quint32 seed, const QString &corpus, const QString &work) : m_dice(seed), m_corpus(corpus), m_work(work) {}

    /// Says how far the file got.
    const char *run(Workbench &list)
    {
        ZvVideoModel &model = list.model;
        const int kind = m_dice.below(22);
        // The last kinds put what is no file in place of one, which is to be refused without a wait.
        const bool notAFile = kind >= 20;
        const QString folder = notAFile ? m_dice.pick({"media", "sheets", "dvd", "bluray"}) : QString();
        if (kind < 9 || folder == "media") {
            model.appendFile(notAFile ? replaceOne("media", {"*"}) : damage("media", {"*"}), false, list.profile(),
                             nullptr);
        } else if (kind < 12 || folder == "sheets") {
            // Either a sheet or the sound that the sheets name.
            const QString sheet = notAFile ? replaceOne("sheets", {"*"}) : damage("sheets", {"*.cue"});
            model.appendFile(sheet.endsWith(".cue") ? sheet : QFileInfo(sheet).dir().filePath("utf8.cue"), false,
                             list.profile("WAV"), nullptr);
        } else if (kind < 15 || folder == "dvd") {
            notAFile ? replaceOne("dvd", {"*"}) : damage("dvd", {m_dice.oneIn(5) ? "*.VOB" : "*.IFO"});
            model.appendDVDFolder(m_work, false, list.profile(), nullptr, false, 1 + m_dice.below(3));
        } else if (kind < 18 || folder == "bluray") {
            notAFile ? replaceOne("bluray", {"*"})
                     : damage("bluray", {m_dice.pick({"*.mpls", "*.mpls", "*.clpi", "*.clpi", "*.bdmv", "*.m2ts"})});
            model.appendBD(m_work, false, list.profile(), nullptr, m_dice.below(2), true);
        } else {
            damage("config", {"*"});
            return startProgram();
        }
        spinUntil([&] { return !model.isLoading(); });
        const char *outcome = useAnyRow(model);
        model.removeAll();
        return outcome;
    }

private:
    /// Copies a folder of the corpus to the work folder, and picks one of the files that match; says which, and how
    /// it is to be changed.
    QString pickCopied(const QString &folder, const QStringList &patterns,
                       const std::function<QString(const QString &)> &how = {})
    {
        using std::filesystem::copy_options;
        QDir(m_work).removeRecursively();
        std::filesystem::copy((m_corpus + u'/' + folder).toStdString(), m_work.toStdString(),
                              copy_options::recursive | copy_options::create_hard_links);
        QStringList files;
        for (QDirIterator file(m_work, patterns, QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
            files.append(file.next());
        files.sort();

        QString path = m_dice.pick(files);
        std::printf("%s%s ", qPrintable(folder + path.mid(m_work.size())), qPrintable(how ? how(path) : QString()));
        std::fflush(stdout);
        return path;
    }

    /// One of the files of a copy is replaced by a pipe, a socket, a link to a device, and so on. A sparse file
    /// stands only for a table: as a media file, it is a large one, which is read through to learn its length.
    QString replaceOne(const QString &folder, const QStringList &patterns)
    {
        static const QRegularExpression table("\\.(IFO|BUP|mpls|clpi|bdmv)$");
        auto kind = NotFiles::Kind(m_dice.below(int(NotFiles::Kind::SparseTable) + 1));
        const QString path = pickCopied(folder, patterns, [&](const QString &picked) {
            if (kind == NotFiles::Kind::SparseTable && !table.match(picked).hasMatch())
                kind = NotFiles::Kind::Pipe;
            return u'#' + QString(NotFiles::nameOf(kind)).replace(u' ', u'-');
        });
        if (!NotFiles::replace(path, kind) && !NotFiles::replace(path, NotFiles::Kind::Pipe))
            qFatal("Cannot replace %s", qPrintable(path));
        return path;
    }

    /// Copies a folder of the corpus to the work folder, and damages one of the files that match.
    QString damage(const QString &folder, const QStringList &patterns)
    {
        const QString path = pickCopied(folder, patterns);
        const QByteArray content = damaged(readFile(path), folder == "sheets" || folder == "config", m_dice);
        if (!QFile::remove(path) || !writeFile(path, content))
            qFatal("Cannot write %s", qPrintable(path));
        return path;
    }

    const char *useAnyRow(const ZvVideoModel &model)
    {
        QList<const CIInput *> inputs;
        const auto collect = [&inputs](const ZvVideoModelItem *item) {
            for (const char *key : {item->zvvideo_column_name, item->zvvideo_column_resolution})
                item->data(key, Qt::ToolTipRole);
            if (item->input())
                inputs.append(item->input());
        };
        for (int row = 0; row < model.rowCount(); ++row) {
            const ZvVideoModelItem *item = model.itemByModelIndex(model.index(row, 0));
            collect(item);
            forEachRowBelow(item, collect);
        }
        if (inputs.isEmpty())
            return "refused";

        CIInput input = *m_dice.pick(inputs);
        if (input.mediaInfo.subtitleCount > 0 && m_dice.oneIn(2))
            input.subtitleTrack = input.mediaInfo.subtitles[0].trackIndex;
        input.effect.deinterlace = m_dice.oneIn(4);
        preview(input, m_dice);

        if (!SourcePath::parse(fieldText(input.path)).isFile() || m_dice.oneIn(3))
            input = trimmed(input, input.trimLength * m_dice.below(90) / 100, 1);
        COOutput output = losslessOutput();
        if (m_dice.oneIn(2)) {
            output.width = 80;
            output.height = 60;
        }
        return convertBriefly(output, input) ? "converted" : "loaded";
    }

    /// Opens the window and its two settings dialogs, and converts with the profile that is on show.
    const char *startProgram()
    {
        for (const QString &path : configurationFiles())
            writeFile(path, readFile(m_work + u'/' + QFileInfo(path).fileName()));
        WkResourceMgr::setCurrentLanguage(WkSettings::currentLanguage({}));
        WkSettings::outputVideoDir();

        AppDriver app;
        app.frame.loadDefaultWindowPos(0, 0, false);
        app.trigger("actionOptions");
        app.drop({m_corpus + "/media/h264.mp4"});
        app.click("btnProfileSetting");
        if (app.model()->rowCount() == 0 || !app.item(0)->prepareConvert(TestEnvironment::newFolder(), nullptr))
            return "refused";
        return convertBriefly(*app.item(0)->output(0, true), trimmed(*app.item(0)->input(), 0, 0.5)) ? "converted"
                                                                                                     : "loaded";
    }

    Dice m_dice;
    const QString m_corpus;
    const QString m_work;
};

} // namespace

int main(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString corpus = arguments.value(1);
    if (arguments.size() == 2) {
        makeCorpus(corpus);
        return 0;
    }

    const DialogCloser closer;
    Workbench list;
    for (uint seed = arguments.value(2).toUInt(); seed <= arguments.value(3).toUInt(); ++seed) {
        alarm(watchdogSeconds);
        std::printf("%u ", seed);
        std::puts(Case(seed, corpus, arguments.at(4)).run(list));
        std::fflush(stdout);
    }
    return 0;
}
