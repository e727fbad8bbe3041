/*
 * Tests the profile model, the input filter, the profile box and the settings dialog against the
 * shipped catalogue. The work is split into two test classes, one for data and files, one for
 * widgets driven by simulated keys, clicks and typed text. Several tests construct a second
 * ShippedProfiles while the first is still alive; whatever the second one finds must have come
 * through the user's profile file, so it stands for a restarted program. Both classes reset the
 * environment before each test, because saved profiles and the recent list would otherwise carry
 * over into the next one.
 */
#include "profile/zvfileinputfilter.h"
#include "profile/zvprofilebox.h"
#include "profile/zvprofilesettingdlg.h"
#include "support/dialogdriver.h"
#include "support/shippedprofiles.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QInputDialog>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>

namespace {

int idOf(const QModelIndex &index)
{
    return ZvProfileModel::profileIDOf(index);
}

QStringList namesIn(const ZvProfileModel &model, int groupID)
{
    QStringList names;
    for (const ZvProfileItem *profile : model.groupByID(groupID)->items())
        names << profile->name();
    return names;
}

QStringList choicesOf(const QWidget &dialog, const char *name)
{
    const auto *box = child<QComboBox>(&dialog, name);
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// On a box that isn't editable, setCurrentText ignores a text that isn't in the list, so the check
// turns a misspelt choice into a failure. QVERIFY2 returns only from this helper; the calling test
// runs on, already marked as failed.
void pick(const QWidget &dialog, const char *name, const QString &text)
{
    auto *box = child<QComboBox>(&dialog, name);
    QVERIFY2(box->isEditable() || box->findText(text) >= 0, qPrintable(text));
    box->setCurrentText(text);
}

ZvProfileSettings settingsOf(const ZvProfileSettingDlg &dialog)
{
    ZvProfileItem profile;
    dialog.getUserSettings(&profile);
    return profile.settings;
}

} // namespace

class ProfileModelTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and before every data row, so rows start
    // from the same state too.
    void init() { TestEnvironment::reset(); }

    void catalogueIsSound()
    {
        // Has to precede the loading, since only warnings issued after this call count. The
        // pattern is case-sensitive and matches anywhere in the message.
        QTest::failOnWarning(QRegularExpression("profile"));
        ShippedProfiles model;
        QSet<int> ids;
        for (const ZvProfileItem *profile : model.groupAll()->items()) {
            ids << profile->profileID();
            QVERIFY2(!profile->icon().pixmap(16).isNull() && !profile->iconLarge().pixmap(16).isNull(),
                     qPrintable(profile->name()));
        }
        // The set drops repeated ids, so equal sizes prove that no two profiles share one.
        QCOMPARE(ids.size(), model.groupAll()->itemCount());

        QCOMPARE(model.defaultIndex().internalId(), 0x10001);
        const ZvProfileSettings &usual = model.profileByModelIndex(model.defaultIndex())->settings;
        QCOMPARE(QStringList({usual.extension, usual.videoCodec, usual.extraParameters, usual.audioCodec}),
                 QStringList({".mp4", "libx264", "-preset veryfast -crf 21", "aac"}));
        QCOMPARE(QList({usual.width, usual.frameRate, usual.videoBitRate, usual.channels, usual.audioBitRate}),
                 QList({0, -1, 12'000'000, 2, 192'000}));
    }

    void everyProfileSurvivesBeingSaved()
    {
        ShippedProfiles model;
        // A copy of the list, taken before the first save, so that the profiles added in the loop
        // can't disturb the iteration. The pointers come from the model, which has to stay alive
        // until the second loop is done.
        const QList<ZvProfileItem *> shipped = model.groupAll()->items();
        for (const ZvProfileItem *profile : shipped)
            QVERIFY(model.saveUserProfile("My " + profile->name(), *profile));

        const ShippedProfiles restarted;
        for (const ZvProfileItem *profile : shipped) {
            const ZvProfileItem *saved = restarted.userProfileByName("My " + profile->name());
            QVERIFY2(saved && saved->settings == profile->settings && !saved->iconLarge().pixmap(16).isNull(),
                     qPrintable(profile->name()));
        }
    }

    void userProfilesKeepTheirIds()
    {
        ShippedProfiles model;
        // Checks the model's signals and indexes for consistency during each change below and
        // fails the test on a violation, so it must exist before the first save.
        const QAbstractItemModelTester tester(&model);
        ZvProfileItem values(model.profileByID(1), nullptr);
        const QModelIndex first = *model.saveUserProfile("first", values);
        const QModelIndex second = *model.saveUserProfile("second", values);
        const QModelIndex third = *model.saveUserProfile("third", values);
        values.settings.videoBitRate = 700'000;
        // Saving under a name already in use replaces that profile and keeps its id.
        QCOMPARE(idOf(*model.saveUserProfile("second", values)), idOf(second));

        model.setDefaultIndex(first);
        model.markRecentUsed(first);
        QList<int> defaultsSeen;
        // Records the default as a listener sees it at the moment of the signal. The first profile
        // is the default when it is deleted, so the expected {1, 1} requires the model to fall
        // back to profile 1 before it emits; emitting earlier would record the deleted id.
        connect(&model, &ZvProfileModel::userprofileDelete, this, [&] { defaultsSeen << idOf(model.defaultIndex()); });
        QVERIFY(model.deleteUserProfile(first) && model.deleteUserProfile(third));
        // By now the default is shipped profile 1, which must refuse deletion. The two entries
        // compared next also show that the refusal emitted no signal.
        QVERIFY(!model.deleteUserProfile(model.defaultIndex()));
        QCOMPARE(defaultsSeen, QList({1, 1}));
        // This index was taken while "second" stood between two others. With "first" gone its row
        // has changed, yet the old index must still lead to the same profile, so the lookup can't
        // rest on the row number.
        QCOMPARE(second.data().toString(), "second");
        QVERIFY(!model.profileByModelIndex(first));
        QCOMPARE(namesIn(model, ZvProfileModel::GroupID_RecentUsed), QStringList());

        ShippedProfiles restarted;
        QCOMPARE(restarted.profileByID(idOf(second))->settings.videoBitRate, 700'000);
        // "third" had the highest id and is deleted. Were the next id counted from the profiles
        // still present, "fourth" would receive that old id, and anything that remembered it would
        // point to the wrong profile.
        QCOMPARE_GT(idOf(*restarted.saveUserProfile("fourth", values)), idOf(third));
    }

    void recentProfilesAreFewAndNewestFirst()
    {
        const auto recentIDs = [](const ZvProfileModel &model) {
            QList<int> ids;
            for (const ZvProfileItem *profile : model.groupByID(ZvProfileModel::GroupID_RecentUsed)->items())
                ids << profile->profileID();
            return ids;
        };
        ShippedProfiles model;
        // Eight entries are kept. After 1 to 9 the list reads 9 8 7 6 5 4 3 2, with 1 pushed out;
        // choosing 3 again moves it to the front instead of adding it twice.
        for (const int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 3})
            model.markRecentUsed(model.homeIndex(id));
        // Written as they are chosen, and so kept when the program is killed.
        QCOMPARE(recentIDs(ShippedProfiles()), QList({3, 9, 8, 7, 6, 5, 4, 2}));

        // Marking "mine" as the ninth entry pushes out 2. Deleting it leaves seven, as 2 doesn't
        // come back.
        const QModelIndex mine = *model.saveUserProfile("mine", *model.profileByID(5));
        model.markRecentUsed(mine);
        QVERIFY(model.deleteUserProfile(mine));
        QCOMPARE(recentIDs(ShippedProfiles()), QList({3, 9, 8, 7, 6, 5, 4}));
    }

    void damagedFileIsKeptAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The % marks where a row puts further members of the profile. The first 30 characters end
        // just after the quote that opens the profile's first key, so "cut short" isn't valid
        // JSON.
        const QByteArray list = R"({"version": 1, "profiles": [{"name": "x", "format": "mp4", %}]})";
        QTest::newRow("cut short") << list.left(30);
        QTest::newRow("newer") << QByteArray(R"({"version": 2, "profiles": []})");
        QTest::newRow("no list") << QByteArray(R"({"version": 1})");
        QTest::newRow("a shipped id") << QByteArray(list).replace("%", R"("id": 1)");
        QTest::newRow("wrong value") << QByteArray(list).replace("%", R"("id": 40000, "video": {"size": "-5x7"})");
    }

    void damagedFileIsKeptAside()
    {
        QFETCH(QByteArray, content);
        const QString path = WkResourceMgr::profileUserGroupFilePath();
        // The name ending in .damaged is already taken, so the model has to choose another one and
        // leave the earlier copy as it is.
        QVERIFY(writeFile(path + ".damaged", "an earlier one") && writeFile(path, content));
        // Must be set before the model is built. It also demands the warning: the test fails if no
        // such message appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Starting without"));

        const ShippedProfiles model;
        QCOMPARE(namesIn(model, ZvProfileModel::GroupID_User), QStringList());
        // A save to the same path must work after the failed load. The copies are compared only
        // afterwards, which shows that saving overwrote neither of them.
        QVERIFY(model.defaultIndex().isValid() && model.saveUserProfiles(path));
        QCOMPARE(readFile(path + ".damaged"), "an earlier one");
        QCOMPARE(readFile(path + ".damaged2"), content);
        // Frees the name for the next row, which expects its own content under .damaged2.
        QVERIFY(QFile::remove(path + ".damaged2"));
    }

    void failuresLoseNothing()
    {
        const QString path = WkResourceMgr::profileUserGroupFilePath();
        ZvProfileModel model;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No profiles"));
        QVERIFY(!model.loadProfileFromDB("/no/catalogue", 1, {}, path, {}));
        // A model that loaded nothing must refuse to save, or it would write an empty list over
        // the user's profiles.
        QVERIFY(!model.saveUserProfiles(path) && !QFileInfo::exists(path));

        // A user file that isn't there doesn't fail the load. The folder is missing too, so the
        // save that follows can't write, and the new profile must then be absent from the model as
        // well: memory and disk stay in step.
        QVERIFY(model.loadProfileFromDB(WkResourceMgr::profileFilePath(), 1, WkResourceMgr::profileIconsPath(),
                                        "/no/folder/user.json", {}));
        QVERIFY(!model.saveUserProfile("mine", *model.profileByID(1)));
        QCOMPARE(namesIn(model, ZvProfileModel::GroupID_User), QStringList());
    }

    void gpuFlagFollowsCodecAndCard()
    {
        ShippedProfiles model;
        QCOMPARE(model.defaultIndex().data(ZvProfileModel::FlagRole).toString(), QString());
        model.setATIShow(true);
        QCOMPARE(model.defaultIndex().data(ZvProfileModel::FlagRole).toString(), "AMD GPU");
        // The flag needs both the card and a fitting codec: with the same setting the default
        // profile, which uses libx264, is flagged and this one isn't.
        QCOMPARE(model.named("WebM (VP9)").data(ZvProfileModel::FlagRole).toString(), QString());
    }

    void inputFilterTakesEitherCase()
    {
        ZvFileInputFilter filter;
        QVERIFY(filter.loadFileInputFilterFromDB(WkResourceMgr::profileFilePath(), 1));
        for (const char *extension : {"MP4", "Flac", "cue"})
            QVERIFY(filter.isInputFileExtSupported(extension));
        // Extensions are given without their dot, so ".mp4" is refused although "MP4" is accepted.
        // The loop below therefore strips the first character of each profile's extension.
        for (const char *extension : {"", "txt", "m3u8", ".mp4"})
            QVERIFY(!filter.isInputFileExtSupported(extension));
        const ShippedProfiles model;
        for (const ZvProfileItem *profile : model.groupAll()->items())
            QVERIFY(filter.isInputFileExtSupported(profile->settings.extension.mid(1)));

        const QString first = filter.openFileInputfilterString().section(";;", 0, 0);
        // Qt separates file dialog filters with ";;" and the patterns within one with spaces. Each
        // extension is listed in both cases, since pattern matching can be case-sensitive; a stray
        // semicolon would break the list.
        QVERIFY(first.contains(" *.mkv *.MKV ") && first.contains("*.cue") && !first.contains(';'));
    }
};

class ProfileWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestEnvironment::reset(); }

    void boxWorksByKeyboard()
    {
        ShippedProfiles model;
        ZvProfileBox box;
        QSignalSpy changed(&box, &ZvProfileBox::currentItemIndexChanged);
        box.setProfileModel(&model, model.defaultIndex());
        box.show();
        // Looks up the focus widget anew for each key, because a key can move the focus within the
        // popup. A popup has to be open when this is called.
        const auto pressInPopup = [](std::initializer_list<Qt::Key> keys) {
            for (const Qt::Key key : keys)
                QTest::keyClick(QApplication::activePopupWidget()->focusWidget(), key);
        };

        // On the closed box, Down selects the next profile at once, without a popup.
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.currentText(), "MP4 (H.265)");
        QTest::keyClick(&box, Qt::Key_Space);
        pressInPopup({Qt::Key_Down, Qt::Key_Escape});
        QVERIFY(!QApplication::activePopupWidget());

        QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
        pressInPopup({Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
        // Waits with the event loop running, as the choice may take effect only after the key
        // press has returned.
        QTRY_COMPARE(box.currentText(), "MP4 720p HD");
        // One change from Down on the closed box and one from Return. Moving in the popup and
        // leaving with Escape adds none. Only the choice made in the popup counts as recently
        // used, so H.265 is missing below.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(namesIn(model, ZvProfileModel::GroupID_RecentUsed), QStringList("MP4 720p HD"));
    }

    void recentChoiceAnswersTheProfilesOwnGroup()
    {
        ShippedProfiles model;
        model.markRecentUsed(model.named("FLAC"));
        ZvProfileBox box;
        box.setProfileModel(&model, model.defaultIndex());
        box.show();
        QTest::mouseClick(&box, Qt::LeftButton);
        // The group has to be clicked first: it decides which root the profile list shows, and
        // that root is read in the second pass. Both clicks hit the first row, so the choice is
        // made in the recent group, yet the box must report FLAC's index in its own group.
        for (const char *name : {"lstGroups", "lstProfiles"}) {
            const auto *list = child<QListView>(&box, name);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(model.index(0, 0, list->rootIndex())).center());
        }
        QTRY_COMPARE(box.currentItemIndex(), model.named("FLAC"));
    }

    void dialogOpensOnTheItemsValues()
    {
        ShippedProfiles model;
        ZvProfileItem edited(model.profileByID(1), nullptr);
        QVERIFY(edited.setVideoCodec("libx265"));
        edited.settings.width = 1000;
        edited.settings.height = 500;
        edited.settings.mode3D = Mode3D::TopBottom;
        edited.settings.depth3D = 7;
        COOutput output{};
        edited.settings.writeTo(output);
        // Replaces what writeTo stored, so the output no longer agrees with the edited item here.
        // The dialog is still expected to return the edited item's settings.
        setFieldText(output.extraParameters, "-crf 1 -flags2 cudae");
        const auto input = std::make_unique<CIInput>();
        input->mediaInfo.hasVideo = 1;
        input->editKinds = EditKind_3D;
        input->video3D.mode = Mode3D::TopBottom;
        input->video3D.depth = 7;

        ZvProfileSettingDlg dialog;
        QVERIFY(dialog.init(&model, model.defaultIndex(), input.get(), &output));
        QCOMPARE(child<QComboBox>(&dialog, "cmbSize")->currentText(), "1000×500");
        // The values differ from the default profile passed to init, but the dialog counts as
        // unmodified: it compares with what it opened on.
        QVERIFY(!dialog.isModified() && settingsOf(dialog) == edited.settings);

        pick(dialog, "cmbVideoCodec", "H.264");
        QVERIFY(dialog.isModified());
        // A new codec brings its own parameters, while the size chosen earlier stays.
        QCOMPARE(settingsOf(dialog).extraParameters, "-preset veryfast -crf 21");
        QCOMPARE(settingsOf(dialog).width, 1000);
    }

    void dialogOffersWhatTheFormatTakes()
    {
        ShippedProfiles model;
        ZvProfileSettingDlg dialog;
        dialog.init(&model, model.named("DVD (PAL)"), nullptr, nullptr);
        QCOMPARE(choicesOf(dialog, "cmbSize"), QStringList("720×576"));
        QCOMPARE(choicesOf(dialog, "cmbFrameRate"), QStringList("25 fps"));

        pick(dialog, "cmbChannels", "5.1 surround");
        QCOMPARE(choicesOf(dialog, "cmbAudioBitRate").first(), "192 kbit/s");
        pick(dialog, "cmbAudioCodec", "MP2");
        // MP2 doesn't keep the 5.1 chosen above; the dialog falls back to stereo by itself.
        QCOMPARE(settingsOf(dialog).channels, 2);

        child<ZvProfileBox>(&dialog, "cmbProfile")->setCurrentItemIndex(model.named("FLAC"));
        QVERIFY(!child<QComboBox>(&dialog, "cmbVideoCodec")->isEnabled());
        QCOMPARE(child<QComboBox>(&dialog, "cmbChannels")->currentText(), "Keep the source's");
        QVERIFY(dialog.isModified() && settingsOf(dialog).audioOnly);
    }

    void everyOfferedChoiceCanBeAccepted()
    {
        ShippedProfiles model;
        QStringList refused;
        for (const ZvProfileItem *profile : model.groupAll()->items()) {
            ZvProfileSettingDlg dialog;
            dialog.init(&model, model.homeIndex(profile->profileID()), nullptr, nullptr);
            const auto *ok = child<QPushButton>(&dialog, "btnOK");
            // Each codec, and under it each value of the boxes that depend on it.
            const auto tryEach = [&](const char *name, const std::function<void()> &inner) {
                auto *box = child<QComboBox>(&dialog, name);
                for (int i = 0; i < box->count(); ++i) {
                    box->setCurrentIndex(i);
                    if (!ok->isEnabled())
                        refused << QString("%1: %2 %3").arg(profile->name(), name, box->currentText());
                    // Runs while this value is still selected, so the boxes walked inside are
                    // tried under it.
                    inner();
                }
            };
            // The returned function copies the names, because the list passed in is a temporary
            // that is gone when it runs. Boxes named together are walked one after another, not in
            // all combinations: five sizes and four frame rates make nine tries, not twenty.
            const auto eachOf = [&](const QList<const char *> &names) {
                return [&tryEach, names] {
                    for (const char *name : names)
                        tryEach(name, [] {});
                };
            };
            tryEach("cmbVideoCodec", eachOf({"cmbSize", "cmbFrameRate", "cmbVideoBitRate", "cmbAspect"}));
            tryEach("cmbAudioCodec", [&] { tryEach("cmbChannels", eachOf({"cmbSampleRate", "cmbAudioBitRate"})); });
        }
        // Refusals are collected, so one run reports every bad combination.
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join('\n')));
    }

    void dialogAcceptsOnlyValidValues_data()
    {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        for (const char *text : {"641x480", "0x0", "10x10", "99998x480", "wide", ""})
            QTest::addRow("size %s", text) << QByteArray("cmbSize") << text << false;
        // 5000 Mbit/s is 5,000,000,000 bit/s, more than a 32-bit int holds, and the last text is
        // too large even as a plain number. Neither may wrap round to a rate that passes.
        for (const char *text : {"0", "-500", "5000 Mbit/s", "999999", "99999999999"})
            QTest::addRow("rate %s", text) << QByteArray("cmbVideoBitRate") << text << false;
        QTest::newRow("typed size") << QByteArray("cmbSize") << "1080 x 1920" << true;
        QTest::newRow("typed rate") << QByteArray("cmbVideoBitRate") << "2500" << true;
        QTest::newRow("typed rate and unit") << QByteArray("cmbVideoBitRate") << "2500 kbit/s" << true;
    }

    void dialogAcceptsOnlyValidValues()
    {
        QFETCH(QByteArray, box);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        ShippedProfiles model;
        ZvProfileSettingDlg dialog;
        dialog.init(&model, model.defaultIndex(), nullptr, nullptr);
        pick(dialog, box, text);
        // Called directly, so a disabled button can't stop it: accept() itself has to refuse bad
        // values. A refusal leaves the result at Rejected, its initial value.
        dialog.accept();
        QCOMPARE(child<QPushButton>(&dialog, "btnOK")->isEnabled(), valid);
        QCOMPARE(dialog.result() == QDialog::Accepted, valid);
    }

    void dialogAsksWhetherTheProfileIsUsable()
    {
        ShippedProfiles model;
        ZvProfileSettingDlg dialog;
        dialog.init(&model, model.defaultIndex(), nullptr, nullptr);
        dialog.setCheckProfileUsableCallBack(
            [](void *, ZvProfileItem *profile) { return profile->settings.channels <= 2; }, nullptr);
        pick(dialog, "cmbChannels", "5.1 surround");
        dialog.accept();
        QCOMPARE(dialog.result(), QDialog::Rejected);
        // A refusal by the callback leaves the dialog usable, and the next attempt asks again with
        // the new settings.
        pick(dialog, "cmbChannels", "Mono");
        dialog.accept();
        QCOMPARE(dialog.result(), QDialog::Accepted);
    }

    void dialogSavesAndDeletesUserProfiles()
    {
        ShippedProfiles model;
        ZvProfileSettingDlg dialog;
        dialog.init(&model, model.defaultIndex(), nullptr, nullptr);
        QVERIFY(!child<QPushButton>(&dialog, "btnDelete")->isEnabled());
        pick(dialog, "cmbSize", "640x360");

        DialogDriver user;
        // The reply is arranged before the click, because the whole save runs inside click(). The
        // blanks around the name must be trimmed.
        user.expect<QInputDialog>([](QInputDialog *question) {
            question->setTextValue(" Small ");
            question->accept();
        });
        child<QPushButton>(&dialog, "btnSaveAs")->click();
        QCOMPARE(dialog.selectedItemIndex().data().toString(), "Small");
        QCOMPARE(ShippedProfiles().userProfileByName("Small")->settings.width, 640);
        // Saving as a new profile leaves the shipped one, on which the dialog opened, unchanged.
        QCOMPARE(model.profileByID(1)->settings.width, 0);

        user.answer(QMessageBox::Yes);
        child<QPushButton>(&dialog, "btnDelete")->click();
        QCOMPARE(dialog.selectedItemIndex(), model.defaultIndex());
        QVERIFY(!ShippedProfiles().userProfileByName("Small"));
    }
};

// The moc output is included below because these Q_OBJECT classes are declared in a .cpp file;
// without it their meta-object code would be missing when linking.
RECASTER_TEST_MAIN(ProfileModelTest, ProfileWidgetTest)
#include "tst_profile.moc"
