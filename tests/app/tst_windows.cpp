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
#include <QLabel>
#include <QTabBar>
#include <QTranslator>

using Opener = std::function<std::unique_ptr<QWidget>(AppDriver &)>;

namespace {

/// Puts a mark in front of every text.
class PseudoTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *text, const char * /*disambiguation*/, int /*n*/) const override
    {
        // Qt's own texts are not ours to check, and some are no texts at all.
        return context[0] == 'Q' ? QString() : u'»' + QString::fromUtf8(text);
    }
};

/// By the place where each is shown.
QMap<QString, QString> textsOf(const QWidget &window)
{
    QMap<QString, QString> texts;
    for (const QObject *object : window.findChildren<QObject *>()) {
        const QString place = object->parent()->objectName() + u'/' + object->objectName();
        for (const char *property : {"text", "title", "toolTip"})
            texts.insert(place + u'.' + property, object->property(property).toString());
        if (const auto *box = qobject_cast<const QComboBox *>(object))
            texts.insert(place + ".last", box->itemText(box->count() - 1));
        if (const auto *tabs = qobject_cast<const QTabBar *>(object))
            texts.insert(place + ".tab", tabs->tabText(0));
    }
    return texts;
}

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

void addWindowsThatRetranslate()
{
    QTest::addColumn<Opener>("open");
    const auto row = [](AppDriver &app) { return app.model()->index(0, 0); };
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
        m_app = std::make_unique<AppDriver>();
        m_app->drop({TestMedia::makeClip("clip.mp4", {.seconds = 3})});
    }

    void cleanupTestCase() { m_app.reset(); }

    void textsFollowTheLanguage_data() { addWindowsThatRetranslate(); }

    /// An open window ends up with the texts of one that is opened after the change.
    void textsFollowTheLanguage()
    {
        const std::unique_ptr<QWidget> before = showWindow(*m_app);
        PseudoTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const std::unique_ptr<QWidget> after = showWindow(*m_app);

        const QMap<QString, QString> switched = textsOf(*before);
        QStringList stale;
        for (const auto &[place, text] : textsOf(*after).toStdMap()) {
            if (text.contains(u'»') && !switched.value(place).contains(u'»'))
                stale.append(place);
        }
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(u' ')));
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
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        QVERIFY2(least.width() <= 1360 && least.height() <= 700, "too large for a 1366 x 768 screen");

        QStringList faults;
        for (const QWidget *control : window->findChildren<QWidget *>()) {
            if (!control->isVisible() || control->testAttribute(Qt::WA_TransparentForMouseEvents)
                || control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
                continue;
            const auto *button = qobject_cast<const QAbstractButton *>(control);
            if (button && button->text().isEmpty() && (button->toolTip().isEmpty() || button->icon().isNull()))
                faults.append(control->objectName() + " is unexplained");
            if (button && button->width() < button->minimumSizeHint().width() && !button->text().isEmpty())
                faults.append(control->objectName() + " is clipped");

            const bool operable =
                button || qobject_cast<const QAbstractSlider *>(control) || qobject_cast<const QComboBox *>(control);
            // In an exclusive group, Tab goes to the checked button and the arrow keys to the others.
            const bool inGroup = button && (button->group() || button->autoExclusive());
            const bool onlyShows = control->objectName() == "sliderTrimRange";
            if (operable && !inGroup && !onlyShows && !(control->focusPolicy() & Qt::TabFocus))
                faults.append(control->objectName() + " is out of the keyboard's reach");
        }
        // On every page, shown or not.
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->buddy() && label->isEnabled() != label->buddy()->isEnabled())
                faults.append(label->objectName() + " does not look like " + label->buddy()->objectName());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    }
};

RECASTER_TEST_MAIN(WindowsTest)
#include "tst_windows.moc"
