/*
 * Drives the main window and its dialogs inside the test process and checks what they show, store
 * and open. The inputs are product parameters, stored settings and a small local HTTP server; the
 * results are read from widgets, from the settings and from the list of addresses handed to the
 * desktop. Parameters and settings are shared by the whole process, so init() resets them before
 * each test, and a test sets its own before it creates the window or dialog that reads them.
 * Answers to modal questions are likewise lined up before the action that raises the question.
 */
#include "app/appdriver.h"
#include "framework/wksettings.h"
#include "profile/zvprofilemodel.h"
#include "shell/atisupportnotifydlg.h"
#include "shell/getpopurl.h"
#include "shell/optiondialog.h"
#include "shell/settings.h"
#include "support/testmain.h"
#include "support/testmedia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using Parameters = QMap<QString, QString>;

namespace {

/// Answers every request with the body; says nothing for a null one.
class LinkServer : public QTcpServer
{
public:
    /// A trickling server sends a byte of the body each second.
    explicit LinkServer(const QByteArray &body, bool trickles = false)
    {
        // No port is given, so the system picks a free one, and serverPort() is known only after
        // this call. Without a server the tests that use it could prove nothing, hence the fatal
        // end.
        if (!listen(QHostAddress::LocalHost))
            qFatal("The test server cannot listen: %s", qPrintable(errorString()));
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this, body, trickles] {
            QTcpSocket *client = nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, client, [this, client, body, trickles] {
                // A request may arrive in several pieces. They are collected until the blank line
                // that ends the HTTP headers, and the tests read the same member to see what was
                // asked for.
                request += client->readAll();
                if (body.isNull() || !request.endsWith("\r\n\r\n"))
                    return;
                // The announced length tells the client when the answer is complete, since the
                // server does not close the connection. A trickling answer announces its full
                // length too, and so stays incomplete for as many seconds as it has bytes.
                client->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
                if (!trickles) {
                    client->write(body);
                    return;
                }
                // The timer belongs to the socket, so the trickle stops when the connection object
                // goes.
                auto *timer = new QTimer(client);
                // The counter lives in the lambda and goes up by one per tick, so each tick sends
                // the next byte of the body.
                connect(timer, &QTimer::timeout, client, [client, body, sent = qsizetype(0)]() mutable {
                    client->write(body.sliced(sent++ % body.size(), 1));
                });
                timer->start(1000);
            });
        });
        // The program finds the server through this parameter, so a LinkServer must be constructed
        // before the window that sends the query.
        TestEnvironment::setProductParameters(
            {{"QueryUrlPrefix", QString("http://127.0.0.1:%1/?id=").arg(serverPort())}});
    }

    QByteArray request;
};

QByteArray answerWith(const QByteArray &link)
{
    // The link goes in unescaped, so it must not contain characters that XML reserves, such as &
    // or <.
    return "<answer><urls><PreviewUrl>" + link + "</PreviewUrl></urls></answer>";
}

void pressButton(QDialog *dialog, QDialogButtonBox::StandardButton button)
{
    child<QDialogButtonBox>(dialog, "buttonBox")->button(button)->click();
}

} // namespace

class ShellTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::reset(); }

    void productDecidesWhatIsShown_data()
    {
        QTest::addColumn<Parameters>("parameters");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("hidden");
        // Widget names are separated by single spaces, and the test splits them. With no
        // parameters set, this row pins down the defaults.
        QTest::newRow("shipped") << Parameters()
                                 << "btnLoadDisc btnEdit btnViewList frmMediaNote1 frmEditNote frmHaveEdit4"
                                 << "btnAudioEdit btnPreferences btnCrop frmVideoNote1 frmEditNote1 frmNoEdit2";
        // DVD input is off and enableBDInput is on, yet btnLoadDisc is expected to be hidden: the
        // second does not bring the button back by itself.
        QTest::newRow("audio converter") << Parameters{{"enableDVDInput", "0"},
                                                       {"enableBDInput", "true"},
                                                       {"isOnlyAudioOutput", "1"}}
                                         << "btnAddVideo btnAudioEdit btnPreferences frmVideoNote1 frmEditNote1"
                                         << "btnLoadDisc btnEdit frmEditNote";
        QTest::newRow("discs, no editing")
            << Parameters{{"enableVideoInput", ""}, {"notEnableEdit", "1"}} << "btnLoadDisc frmDVDNote1 frmNoEdit3"
            << "btnAddVideo btnTrim frmBDNote1 frmHaveEdit3";
    }

    void productDecidesWhatIsShown()
    {
        QFETCH(Parameters, parameters);
        QFETCH(QString, shown);
        QFETCH(QString, hidden);
        TestEnvironment::setProductParameters(parameters);
        const AppDriver app;
        // isVisible() is true only if all parents are shown too, so a widget inside a hidden frame
        // counts as hidden.
        for (const QString &name : shown.split(u' '))
            QVERIFY2(app.find(name)->isVisible(), qPrintable(name));
        for (const QString &name : hidden.split(u' '))
            QVERIFY2(!app.find(name)->isVisible(), qPrintable(name));
    }

    void closingAsksAndRemembers_data()
    {
        QTest::addColumn<bool>("byQuit");
        QTest::newRow("close button") << false;
        QTest::newRow("File, Quit") << true;
    }

    void closingAsksAndRemembers()
    {
        QFETCH(bool, byQuit);
        {
            // The block ends the first window before the next one is built, so what the next one
            // shows must come from storage.
            AppDriver app;
            QCOMPARE(app.find<QMenu>("menuFile")->actions().constLast()->shortcut(), QKeySequence("Ctrl+Q"));
            const auto close = [&app, byQuit] {
                // The cast makes both branches void, as the conditional operator needs.
                byQuit ? app.press(Qt::Key_Q, Qt::ControlModifier) : void(app.frame.close());
            };
            app.drop({TestMedia::makeClip("clip.mp4")});
            app.chooseProfile("WebM (VP9)");
            app.click("btnViewReport");
            // The answer is set before close(), because the question is asked and answered within
            // that call. No must leave the window open, and Yes must close it.
            app.dialogs.answer(QMessageBox::No);
            close();
            QVERIFY(app.frame.isVisible());
            app.dialogs.answer(QMessageBox::Yes);
            close();
            QVERIFY(!app.frame.isVisible());
            // Two equal messages: each attempt to close asked exactly once.
            QCOMPARE(app.dialogs.messages(), QStringList(2, "Are you sure to quit?"));
        }
        const AppDriver next;
        QCOMPARE(next.window()->currentProfileIndex().data(), "WebM (VP9)");
        QVERIFY(next.find<QAbstractButton>("btnViewReport")->isChecked());
    }

    void profileChoiceOutlivesAKill()
    {
        const AppDriver app;
        app.chooseProfile("WebM (VP9)");
        // Read back before the window closes, as after a kill.
        const WkRegisteredProfile remembered = WkSettings::registerProfile();
        // An unknown ID gives a null profile, which then fails the comparison with an empty name
        // instead of crashing the test.
        const ZvProfileItem *profile = app.model()->profileModel()->profileByID(remembered.profileID);
        QCOMPARE(profile ? profile->name() : QString(), "WebM (VP9)");
        QCOMPARE(remembered.videoCodec, "libvpx-vp9");
    }

    void preferencesAreSavedOnlyWhenAsked_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        // NoButton stands for pressing OK, where no question is asked. The other rows close the
        // dialog and answer its question.
        QTest::newRow("OK") << QMessageBox::NoButton;
        QTest::newRow("close, Yes") << QMessageBox::Yes;
        QTest::newRow("close, No") << QMessageBox::No;
    }

    void preferencesAreSavedOnlyWhenAsked()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        const QString folder = TestEnvironment::newFolder();
        AppDriver app;
        // The handler is registered first and runs when the action below opens the dialog.
        app.dialogs.expect<OptionDialog>([&](OptionDialog *dialog) {
            // The writable folder is chosen first and "/proc" second. The second is refused with a
            // message, and the first choice must survive that.
            for (const QString &choice : {folder, QString("/proc")}) {
                app.dialogs.chooseFile(choice);
                child<QPushButton>(dialog, "btnOutputFolderBrowse")->click();
            }
            child<QComboBox>(dialog, "cmbSnapshotType")->setCurrentText("PNG");
            // Every box is unticked in turn, but the last one is expected to stay on so that one
            // processor remains. With four processors the saved mask is 1 << 3 = 8.
            for (int i = 0; i < maskedProcessorCount(); ++i)
                child<QCheckBox>(dialog, QString("chkCPUAffinity%1").arg(i))->setChecked(false);
            // A language change refills translated texts. Sent after the choices are made, it
            // shows that they are not lost on the way.
            QEvent languageChange(QEvent::LanguageChange);
            QCoreApplication::sendEvent(dialog, &languageChange);

            if (answer == QMessageBox::NoButton)
                return pressButton(dialog, QDialogButtonBox::Ok);
            // Answering Cancel to the question must keep the dialog open with its changes, so that
            // the second attempt to close asks again and gets the row's answer.
            app.dialogs.answer(QMessageBox::Cancel);
            pressButton(dialog, QDialogButtonBox::Cancel);
            app.dialogs.answer(answer);
            dialog->close();
        });
        app.trigger("actionOptions");

        const bool saved = answer != QMessageBox::No;
        QVERIFY(app.dialogs.isDone());
        QCOMPARE(app.dialogs.messages().value(0), "\"/proc\" is not writable, please select another one.");
        QCOMPARE(app.find<QLineEdit>("editDestination")->text(), saved ? folder : app.destination);
        QCOMPARE(WkSettings::snapshotFormat(), saved ? "PNG" : "JPEG");
        QCOMPARE(readConversionCPUAffinity(), saved ? 1 << (maskedProcessorCount() - 1) : defaultCPUAffinity());
    }

    void openingAndCancellingWritesNothing()
    {
        // Key names are compared, so a default written merely by loading or cancelling would show
        // up as a new key.
        const QStringList before = QSettings(WkSettings::filePath(), QSettings::IniFormat).allKeys();
        OptionDialog dialog;
        dialog.loadSettings();
        pressButton(&dialog, QDialogButtonBox::Cancel);
        QCOMPARE(QSettings(WkSettings::filePath(), QSettings::IniFormat).allKeys(), before);
    }

    void unknownPreferencesShowTheDefaults()
    {
        // Four stored values that the dialog does not offer. Accepting it saves what its controls
        // show, so the stored values afterwards reveal which defaults it fell back to.
        WkSettings::setSnapshotFormat("TIFF");
        WkSettings::setAppUpdateCheckInterval(3);
        writeConversionDoneAction("shut down");
        writeConversionCPUAffinity(0);
        OptionDialog dialog;
        dialog.loadSettings();
        dialog.accept();
        QCOMPARE(WkSettings::applicationParam("Output/SnapshotFormat"), "JPEG");
        QCOMPARE(WkSettings::appUpdateCheckInterval(), 7);
        QCOMPARE(WkSettings::applicationParam("Conversion/DoneAction"), "No Action");
        QCOMPARE(readConversionCPUAffinity(), defaultCPUAffinity());
    }

    void dvdModeFollowsTheProductsType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("saved");
        // The mode stored after Restore Defaults and OK.
        QTest::addColumn<int>("restored");
        // The mode stored once the dialog is open; none stands for no setting.
        constexpr int none = -1;
        QTest::newRow("1, nothing stored") << "1" << none << "rBtnNavigatorMode" << none << 1;
        // Loading alone can rewrite the setting: type 1 turns a stored 3 into 2 and ticks the
        // parser button.
        QTest::newRow("1, deep stored") << "1" << 3 << "rBtnParserMode" << 2 << 1;
        QTest::newRow("2, nothing stored") << "2" << none << "rBtnDeepMode" << 3 << 3;
        QTest::newRow("2, parser stored") << "2" << 2 << "rBtnDeepMode" << 3 << 3;
        QTest::newRow("2, fast stored") << "2" << 1 << "rBtnFastMode" << 1 << 3;
        // An unknown mode ticks the fast button but stays stored as 5 until the dialog is saved.
        QTest::newRow("2, unknown stored") << "2" << 5 << "rBtnFastMode" << 5 << 3;
        // Under type 3 a stored 1 ticks the navigator button and is rewritten to 3, whereas under
        // type 1 that button is the default with mode 1.
        QTest::newRow("3, navigator stored") << "3" << 1 << "rBtnNavigatorMode" << 3 << 3;
        QTest::newRow("3, parser stored") << "3" << 2 << "rBtnParserMode" << 2 << 3;
        QTest::newRow("unknown type") << "7" << 1 << "rBtnNavigatorMode" << 1 << 1;
    }

    void dvdModeFollowsTheProductsType()
    {
        QFETCH(QString, type);
        QFETCH(int, stored);
        QFETCH(QString, checked);
        TestEnvironment::setProductParameters({{"DVDLoadingModeType", type}});
        if (stored >= 0)
            writeDVDLoadingMode(stored);
        OptionDialog dialog;
        dialog.loadSettings();
        QVERIFY(child<QRadioButton>(&dialog, checked)->isChecked());
        // Checked before OK is pressed, since OK saves again. The fallback of -1 equals none, so a
        // setting that was not written can be told from a stored mode.
        QTEST(readDVDLoadingMode(-1), "saved");
        pressButton(&dialog, QDialogButtonBox::RestoreDefaults);
        pressButton(&dialog, QDialogButtonBox::Ok);
        QTEST(readDVDLoadingMode(), "restored");
    }

    void amdNoticeIsSilencedOnlyByOk()
    {
        ATISupportNotifyDlg notice;
        // The box stays ticked for both ways out, so the button pressed is the one thing that
        // differs: reject() must leave the notice enabled, and OK must switch it off.
        child<QCheckBox>(&notice, "chkHideThisMsg")->setChecked(true);
        notice.reject();
        QVERIFY(readConversionATISupportShowAtStartUp());
        pressButton(&notice, QDialogButtonBox::Ok);
        QVERIFY(!readConversionATISupportShowAtStartUp());
    }

    void onlyWebLinksAreOpened_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("opened");
        // The .invalid domain is reserved and does not resolve, so these links cannot lead to a
        // real site.
        const QString old = "http://example.invalid/old";
        const QByteArray fresh = answerWith("https://example.invalid/new");
        QTest::newRow("new link") << fresh << old << "https://example.invalid/new";
        QTest::newRow("local program") << answerWith("file:///bin/sh") << old << old;
        QTest::newRow("no XML") << QByteArray("<urls>") << old << old;
        // A valid answer followed by 1 MiB of spaces, which XML allows at the end. Its size is
        // thus the one reason to refuse it.
        QTest::newRow("too large") << QByteArray(fresh + QByteArray(1 << 20, ' ')) << old << old;
        // The answer has no link and the remembered one is no web address, so nothing is opened
        // and the setting stays as it was.
        QTest::newRow("remembered program") << answerWith("") << "/bin/sh"
                                            << "";
    }

    void onlyWebLinksAreOpened()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, remembered);
        QFETCH(QString, opened);
        const LinkServer server(answer);
        writeUrlsPreviewUrl(remembered);
        const MainWindow window;
        // The spy is attached before wait() runs the event loop, so the reply cannot finish
        // unseen.
        QSignalSpy finished(window.findChild<GetPopUrl *>(), &GetPopUrl::ReplyFinished);
        QVERIFY(finished.wait(60000));

        QVERIFY(server.request.startsWith("GET /?id=1 "));
        // The list holds one address or none, so opening a link twice would fail as well.
        QCOMPARE(TestEnvironment::desktop().openedUrls, QList<QUrl>(opened.isEmpty() ? 0 : 1, QUrl(opened)));
        QCOMPARE(readUrlsPreviewUrl(), opened.isEmpty() ? remembered : opened);
    }

    void aTricklingAnswerIsCutOff()
    {
        // At one byte a second, more than 1000 bytes would take over 16 minutes. The signal must
        // come within the 60 seconds waited below, so the program has to give up by itself and
        // fall back on the remembered link.
        const LinkServer server(answerWith("https://example.invalid/new") + QByteArray(1000, ' '), true);
        writeUrlsPreviewUrl("http://example.invalid/old");
        const MainWindow window;
        QSignalSpy finished(window.findChild<GetPopUrl *>(), &GetPopUrl::ReplyFinished);
        QVERIFY(finished.wait(60000));
        QVERIFY(server.request.startsWith("GET /?id=1 "));
        QCOMPARE(readUrlsPreviewUrl(), "http://example.invalid/old");
        QCOMPARE(TestEnvironment::desktop().openedUrls, QList{QUrl("http://example.invalid/old")});
    }

    void silentServerHoldsNothingUp()
    {
        // An empty initializer makes a null body, so the server takes the request and stays
        // silent.
        const LinkServer server({});
        writeUrlsPreviewUrl("http://example.invalid/old");
        {
            const AppDriver app;
            // Waits until the request has arrived, so that the window is destroyed while an answer
            // is still outstanding.
            QTRY_VERIFY_WITH_TIMEOUT(!server.request.isEmpty(), 60000);
        }
        // Runs whatever the destroyed window left in the event queue, which must not open a link
        // late.
        QCoreApplication::processEvents();
        QVERIFY(TestEnvironment::desktop().openedUrls.isEmpty());
    }

    void moreDealsExistsOnlyWithAnAddress()
    {
        // This driver is gone at the end of the statement, so the parameter set below is read by a
        // fresh window.
        QVERIFY(!AppDriver().find<QAction>("actionMore_Deals")->isVisible());
        QVERIFY(TestEnvironment::desktop().openedUrls.isEmpty());

        TestEnvironment::setProductParameters({{"MoreDealsUrl", "https://example.invalid/deals"}});
        const AppDriver app;
        QVERIFY(app.find("lblMoreDeals")->isVisible());
        app.trigger("actionMore_Deals");
        QCOMPARE(TestEnvironment::desktop().openedUrls, QList{QUrl("https://example.invalid/deals")});
    }
};

RECASTER_TEST_MAIN(ShellTest)
#include "tst_shell.moc"
