// What holds for every window of the program.

#include "app/appdriver.h"
#include "conversion/autoshutdowndlg.h"
#include "conversion/converterrordlg.h"
#include "conversion/recasterdlg.h"
#include "editors/zvtrimeditdialog.h"
#include "editors/zvvideoeditdialog.h"
#include "editors/zvvideoeditor.h"
#include "import/zvadddvdprocessingdlg.h"
#include "import/zvaddfileprocessingdlg.h"
#include "import/zvaddfileresultdlg.h"
#include "import/zvdvdparsermodedlg.h"
#include "listpage/zvmissingfilesdlg.h"
#include "preview/zvconvertfileoverwritedlg.h"
#include "preview/zvfilecannotconvertdlg.h"
#include "profile/zvprofilesettingdlg.h"
#include "shell/atisupportnotifydlg.h"
#include "shell/optiondialog.h"
#include "support/testmain.h"
#include "support/testmedia.h"
#include "view/zvvideoitempropertydlg.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTranslator>

using namespace Qt::StringLiterals;

using Opener = std::function<std::unique_ptr<QWidget>(AppDriver &)>;

namespace {

/// Puts a mark and the translation context in front of every text: »context»text.
class PseudoTranslator : public QTranslator
{
public:
    // A translator that calls itself empty does not trigger a language change when installed.
    // Nothing is loaded from a file here, so the base class would say it is empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *text, const char * /*disambiguation*/, int /*n*/) const override
    {
        // Qt's own texts are not ours to check, and some are no texts at all.
        if (context[0] == 'Q')
            return {};
        // The text "Close" in the context OptionDialog becomes »OptionDialog»Close. The mark shows
        // that a text went through translation, and the name between the marks shows in which
        // context.
        return u'»' + QString::fromUtf8(context) + u'»' + QString::fromUtf8(text);
    }
};

/// By the place where each is shown.
QMap<QString, QString> textsOf(const QWidget &window)
{
    // Keys are built from the names of parent and object plus the property, so two windows of one
    // class can be compared place by place. Objects with the same names share a key, and the last
    // one read wins.
    QMap<QString, QString> texts;
    for (const QObject *object : window.findChildren<QObject *>()) {
        const QString place = object->parent()->objectName() + u'/' + object->objectName();
        // An object without one of these properties yields an empty text, which does no harm
        // because it carries no mark.
        for (const char *property : {"text", "title", "toolTip"})
            texts.insert(place + u'.' + property, object->property(property).toString());
        if (const auto *box = qobject_cast<const QComboBox *>(object)) {
            for (int row = 0; row < box->count(); ++row)
                texts.insert(place + ".item" + QString::number(row), box->itemText(row));
        }
        if (const auto *tabs = qobject_cast<const QTabBar *>(object))
            texts.insert(place + ".tab", tabs->tabText(0));
        if (const auto *table = qobject_cast<const QTableWidget *>(object)) {
            for (int column = 0; column < table->columnCount(); ++column)
                texts.insert(place + ".header" + QString::number(column), table->horizontalHeaderItem(column)->text());
        }
    }
    return texts;
}

/// The contexts that the texts were translated in.
QSet<QString> contextsIn(const QStringList &texts)
{
    // The pattern is not anchored, so a text put together from several translated parts yields the
    // context of each.
    static const QRegularExpression mark(u"»(\\w+)»"_s);
    QSet<QString> contexts;
    for (const QString &text : texts) {
        for (const QRegularExpressionMatch &match : mark.globalMatch(text))
            contexts.insert(match.captured(1));
    }
    return contexts;
}

/// A text is its own class's: that of an object that the window shows, or a framework base of one. The
/// list's column names and the profile catalogue are translated in contexts of their own.
QSet<QString> ownContexts(const QWidget &window)
{
    QSet<QString> contexts{u"ZvVideo_ColumnName_String"_s, u"ZvVideo_ColumnToolTip_String"_s, u"ProfileCatalogue"_s};
    QList<QObject *> objects = window.findChildren<QObject *>();
    // findChildren() leaves out the window itself, whose own class is the most likely context. The
    // cast is needed because the list holds non-const pointers; nothing is changed through them.
    objects.append(const_cast<QWidget *>(&window));
    for (const QObject *object : std::as_const(objects)) {
        contexts.insert(object->metaObject()->className());
        for (const QMetaObject *base = object->metaObject(); base; base = base->superClass()) {
            // Only bases whose names start with Wk count. A text translated in the context of
            // another base class is therefore reported as foreign.
            if (QByteArrayView(base->className()).startsWith("Wk"))
                contexts.insert(base->className());
        }
    }
    return contexts;
}

// Sorted, because the order of a QSet is arbitrary and the failure message should read the same on
// every run.
QString listed(const QSet<QString> &strings)
{
    QStringList list(strings.begin(), strings.end());
    list.sort();
    return list.join(u' ');
}

// Adds a row named after the class. The window is not built here but when the test calls the
// opener, so each row gets a fresh one. init is captured by value because the caller's argument is
// gone by then. The column "open" must exist before the first call.
template<typename Window>
void addWindow(const std::function<void(Window &, AppDriver &)> &init = {})
{
    QTest::newRow(Window::staticMetaObject.className()) << Opener([init](AppDriver &app) {
        auto window = std::make_unique<Window>(nullptr);
        if (init)
            init(*window, app);
        return window;
    });
}

// Declares the column as well as the rows, so a data function calls this first and may add further
// rows after it.
void addWindowsThatRetranslate()
{
    QTest::addColumn<Opener>("open");
    // Looks up the first clip only when a window is opened, by which time initTestCase() must have
    // dropped one into the list.
    const auto row = [](AppDriver &app) { return app.model()->index(0, 0); };
    // Takes the common base class, so one function serves all three dialogs. It gives each a table
    // with one row to show.
    const auto listFailure = [](ZvFailedFilesDialog &dialog, AppDriver &) { dialog.setFileList({"a.mp4"}, {"?"}); };

    addWindow<MainWindowBase>();
    addWindow<OptionDialog>([](auto &dialog, auto &) { dialog.loadSettings(); });
    addWindow<ATISupportNotifyDlg>();
    addWindow<RecasterDlg>();
    addWindow<AutoShutDownDlg>();
    addWindow<ConvertErrorDlg>();
    addWindow<zvMissingFilesdlg>(listFailure);
    addWindow<ZvAddFileResultDlg>(listFailure);
    addWindow<ZvFileCannotConvertDlg>(listFailure);
    addWindow<ZvAddFileProcessingDlg>();
    addWindow<ZvAddDVDProcessingDlg>();
    addWindow<ZvDVDParserModeDlg>();
    addWindow<ZvConvertFileOverwriteDlg>();
    addWindow<ZvVideoItemPropertyDlg>([row](auto &dialog, auto &app) { dialog.init(row(app)); });
    addWindow<ZvVideoEditDialog>([row](auto &dialog, auto &app) { dialog.init(app.model(), row(app), EditPage_Crop); });
    addWindow<ZvTrimEditDialog>([row](auto &dialog, auto &app) { dialog.init(row(app)); });
    addWindow<ZvVideoEditor>();
}

// Opens the window of the current data row. Events are processed before it is returned, so that
// layout and visibility are settled when the tests measure it.
std::unique_ptr<QWidget> showWindow(AppDriver &app)
{
    QFETCH(Opener, open);
    std::unique_ptr<QWidget> window = open(app);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppDriver> m_app;

private slots:
    void initTestCase()
    {
        // As many processors as the preferences offer boxes for.
        TestEnvironment::setProductParameters({{"isEditDialogAutoPreview", "0"}, {"ProcessorsCount", "32"}});
        // Created after the parameters are set. This one driver and its clip serve all rows of all
        // tests in the class, so a test must not leave the list changed.
        m_app = std::make_unique<AppDriver>();
        m_app->drop({TestMedia::makeClip("clip.mp4", {.seconds = 3})});
    }

    void cleanupTestCase() { m_app.reset(); }

    void textsFollowTheLanguage_data() { addWindowsThatRetranslate(); }

    /// An open window ends up with the texts of one that is opened after the change, and each text is
    /// translated with its own class as the context.
    void textsFollowTheLanguage()
    {
        // Opened before the translator is installed, so its texts start out unmarked and have to
        // be renewed while the window is open.
        const std::unique_ptr<QWidget> before = showWindow(*m_app);
        // A local object: its destructor uninstalls it, so the next row starts without translation
        // again.
        PseudoTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // Showing the second window also processes the language change events still waiting for
        // the first, so the texts of both are read only after this.
        const std::unique_ptr<QWidget> after = showWindow(*m_app);

        const QMap<QString, QString> switched = textsOf(*before);
        QStringList stale;
        for (const auto &[place, text] : textsOf(*after).toStdMap()) {
            // Only places that are marked in the new window count, which leaves out file names,
            // numbers and other untranslated data. The mark is looked for rather than equal text,
            // so differing values do no harm. A place missing from the old window counts as stale.
            if (text.contains(u'»') && !switched.value(place).contains(u'»'))
                stale.append(place);
        }
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(u' ')));
        // What remains after the subtraction are contexts that belong neither to an object in the
        // window nor to an accepted base or list.
        const QSet<QString> foreign = contextsIn(textsOf(*after).values()) - ownContexts(*after);
        QVERIFY2(foreign.isEmpty(), qPrintable(listed(foreign)));
    }

    void pictureDialogSpeaksForItsEditor_data()
    {
        QTest::addColumn<Opener>("open");
        const auto row = [](AppDriver &app) { return app.model()->index(0, 0); };
        // The same button is tried in the editor on its own and in the dialog around it, since the
        // texts must have a context that fits either window.
        addWindow<ZvVideoEditor>(
            [row](auto &editor, auto &app) { editor.Init(row(app), ZvVideoEditor::EditorTab_Watermark); });
        addWindow<ZvVideoEditDialog>(
            [row](auto &dialog, auto &app) { dialog.init(app.model(), row(app), EditPage_Watermark); });
    }

    void pictureDialogSpeaksForItsEditor()
    {
        PseudoTranslator translator;
        // Installed before the window is built, because this test is about the file dialog's texts
        // and not about a change of language.
        QCoreApplication::installTranslator(&translator);
        const std::unique_ptr<QWidget> window = showWindow(*m_app);
        // The watermark and its picture choice are switched on before the click below, as click()
        // does nothing on a disabled button and no file dialog would open.
        child<QAbstractButton>(window.get(), "chkWatermarkEnable")->setChecked(true);
        child<QAbstractButton>(window.get(), "radioWatermarkPic")->setChecked(true);

        QStringList texts;
        // Registered before the click, which does not return until the file dialog is closed. The
        // handler only copies the texts and rejects, so no picture is chosen.
        m_app->dialogs.expect<QFileDialog>([&texts](QFileDialog *dialog) {
            texts = dialog->nameFilters() << dialog->windowTitle();
            dialog->reject();
        });
        child<QAbstractButton>(window.get(), "btnWatermarkPicSel")->click();
        QVERIFY(m_app->dialogs.isDone());
        // Seven name filters and the window title. Without this count, an empty list would pass
        // the checks below unnoticed.
        QCOMPARE(texts.size(), 8);
        QStringList unmarked;
        for (const QString &text : std::as_const(texts)) {
            // Stricter than looking for a mark anywhere: a text with an untranslated beginning
            // fails too.
            if (!text.startsWith(u'»'))
                unmarked.append(text);
        }
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u' ')));
        const QSet<QString> foreign = contextsIn(texts) - ownContexts(*window);
        QVERIFY2(foreign.isEmpty(), qPrintable(listed(foreign)));
    }

    void controlsCanBeUnderstoodAndReached_data()
    {
        addWindowsThatRetranslate();
        // Modal, so the language cannot change under it.
        addWindow<ZvProfileSettingDlg>([](auto &dialog, auto &app) {
            dialog.init(app.model()->profileModel(), app.window()->currentProfileIndex(), nullptr, nullptr);
        });
    }

    void controlsCanBeUnderstoodAndReached()
    {
        const std::unique_ptr<QWidget> window = showWindow(*m_app);
        // Takes the larger width and the larger height separately: a hint of 900 x 500 and a
        // minimum of 800 x 600 give 900 x 600.
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        // The limits leave 6 pixels in width and 68 in height for window frames and desktop
        // panels.
        QVERIFY2(least.width() <= 1360 && least.height() <= 700, "too large for a 1366 x 768 screen");

        // Faults are collected and reported together, so one run names every control that needs
        // attention.
        QStringList faults;
        for (const QWidget *control : window->findChildren<QWidget *>()) {
            // Skips what a user cannot see or click, and the unnamed or qt_ parts that widgets
            // create for themselves.
            if (!control->isVisible() || control->testAttribute(Qt::WA_TransparentForMouseEvents)
                || control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
                continue;
            const auto *button = qobject_cast<const QAbstractButton *>(control);
            // A button without text needs both an icon to recognize it by and a tool tip to
            // explain it; either one alone is a fault.
            if (button && button->text().isEmpty() && (button->toolTip().isEmpty() || button->icon().isNull()))
                faults.append(control->objectName() + " is unexplained");
            if (button && button->width() < button->minimumSizeHint().width() && !button->text().isEmpty())
                faults.append(control->objectName() + " is clipped");

            const bool operable =
                button || qobject_cast<const QAbstractSlider *>(control) || qobject_cast<const QComboBox *>(control);
            // In an exclusive group, Tab goes to the checked button and the arrow keys to the others.
            const bool inGroup = button && (button->group() || button->autoExclusive());
            // This slider only displays the range, so it needs no keyboard access.
            const bool onlyShows = control->objectName() == "sliderTrimRange";
            if (operable && !inGroup && !onlyShows && !(control->focusPolicy() & Qt::TabFocus))
                faults.append(control->objectName() + " is out of the keyboard's reach");
        }
        // On every page, shown or not.
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            // isEnabled() also works for hidden pages. A label that stays active beside a disabled
            // field, or the reverse, would mislead the user.
            if (label->buddy() && label->isEnabled() != label->buddy()->isEnabled())
                faults.append(label->objectName() + " does not look like " + label->buddy()->objectName());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    }
};

// Checks what the three dialogs for failed files have in common, through their base class and
// without a main window.
class FailedFileListsTest : public QObject
{
    Q_OBJECT

    using Opener = std::function<std::unique_ptr<ZvFailedFilesDialog>()>;

    template<typename Dialog>
    static void addList(const QString &proposedName, bool editable)
    {
        // The opener returns the base class, which is what gives the test access to setFileList().
        QTest::newRow(Dialog::staticMetaObject.className())
            << Opener([] { return std::make_unique<Dialog>(); }) << proposedName << editable;
    }

private slots:
    void exportWritesTheListsAsHandedIn_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("proposedName");
        QTest::addColumn<bool>("editable");
        addList<ZvAddFileResultDlg>("loadError.txt", false);
        addList<ZvFileCannotConvertDlg>("CannotConvert.txt", false);
        // The one dialog of the three whose table can be edited, which makes it the case where
        // table and list can differ.
        addList<zvMissingFilesdlg>("loadError.txt", true);
    }

    void exportWritesTheListsAsHandedIn()
    {
        QFETCH(Opener, open);
        QFETCH(QString, proposedName);
        QFETCH(bool, editable);
        const std::unique_ptr<ZvFailedFilesDialog> dialog = open();
        // The second reason contains a tab, the character that also separates the columns in the
        // exported file.
        dialog->setFileList({"clip.avi", "b.mkv"}, {"No File.", "a\treason"});
        dialog->show();
        auto *table = dialog->findChild<QTableWidget *>();
        table->setFocus();
        table->setCurrentCell(1, 0);
        // F2 starts editing where the table allows it. indexWidget() then returns the open editor,
        // or null in a read-only table.
        QTest::keyClick(table, Qt::Key_F2);
        QWidget *editor = table->indexWidget(table->currentIndex());
        QCOMPARE(editor != nullptr, editable);
        if (editor) {
            QTest::keyClicks(editor, "edited");
            QTest::keyClick(editor, Qt::Key_Return);
            // The edit may reach the table only after further events, so the comparison is
            // retried.
            QTRY_COMPARE(table->item(1, 0)->text(), "edited");
        }

        const QString path = TestEnvironment::newFolder() + u"/export.txt"_s;
        DialogDriver user;
        QString proposed;
        // The proposed name is read before it is overwritten with a full path in a new folder,
        // which keeps the export out of the current directory.
        user.expect<QDialog>([&](QDialog *save) {
            proposed = child<QLineEdit>(save, "fileNameEdit")->text();
            child<QLineEdit>(save, "fileNameEdit")->setText(path);
            save->accept();
        });
        child<QPushButton>(dialog.get(), "btnExport")->click();
        QCOMPARE(proposed, proposedName);
        // The file has "b.mkv" even where the cell now reads "edited": the export uses the lists
        // given to setFileList(), not the table. The tab in the reason is written unchanged.
        QCOMPARE(readFile(path), "clip.avi\tNo File.\nb.mkv\ta\treason\n");
    }
};

RECASTER_TEST_MAIN(WindowsTest, FailedFileListsTest)
#include "tst_windows.moc"
