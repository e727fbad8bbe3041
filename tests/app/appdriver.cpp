/*
 * Opens the main window and operates its widgets by object name, the way a user would. The methods
 * check what they find with QtTest macros, which record a failure and leave the method concerned,
 * while its caller goes on. A drop is made of synthetic events and loading may continue after
 * them, so a test that uses beginDrop has to call waitUntilLoaded before it relies on the rows.
 */
#include "app/appdriver.h"

#include "framework/wksettings.h"
#include "profile/zvprofilebox.h"
#include "profile/zvprofilemodel.h"
#include "support/testenvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace {

constexpr int patienceMs = 120000;

QString newDestination()
{
    QString folder = TestEnvironment::newFolder() + "/out";
    WkSettings::setOutputVideoDir(folder);
    return folder;
}

} // namespace

// destination is declared before frame, so the new folder is already in the settings when the
// window is constructed.
AppDriver::AppDriver() : destination(newDestination())
{
    frame.adjustSize();
    frame.createMoreDealsLabel();
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
}

QStringList AppDriver::names() const
{
    QStringList list;
    for (int row = 0; row < model()->rowCount(); ++row)
        list.append(item(row)->name());
    return list;
}

void AppDriver::drop(const QStringList &paths)
{
    beginDrop(paths);
    waitUntilLoaded();
}

void AppDriver::beginDrop(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    QMimeData data;
    data.setUrls(urls);

    // With rows in the list the viewport is the target, because an item view gets its drag events
    // there.
    QWidget *target = page()->rowCount() == 0 ? find("frmGettingStarted") : view()->viewport();
    const QPoint place = target->rect().center();
    QDragEnterEvent enter(place, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent release(place, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &release);
    // Copy and move are both offered, and the window has to settle on the copy.
    QCOMPARE(release.dropAction(), Qt::CopyAction);
}

void AppDriver::waitUntilLoaded() const
{
    QVERIFY(QTest::qWaitFor([this] { return !model()->isLoading(); }, patienceMs));
}

void AppDriver::select(const QList<int> &rows) const
{
    QItemSelection selection;
    for (const int row : rows)
        selection.select(model()->index(row, 0), model()->index(row, 0));
    // Replaces the former selection but leaves the current index alone. An empty list of rows
    // clears the selection.
    view()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void AppDriver::click(const QString &button) const
{
    auto *control = find<QAbstractButton>(button);
    // click() also works on a hidden button and silently does nothing on a disabled one, so the
    // test has to ask first.
    QVERIFY2(control->isVisible() && control->isEnabled(), qPrintable(button));
    control->click();
}

bool AppDriver::isOffered(const QString &action) const
{
    // Emitting the signal lets its handlers update the actions without a menu popping up.
    for (const char *menu : {"menuFile", "menuEdit", "menuTools"})
        emit find<QMenu>(menu)->aboutToShow();
    const auto *command = find<QAction>(action);
    return command->isVisible() && command->isEnabled();
}

void AppDriver::trigger(const QString &action) const
{
    QVERIFY2(isOffered(action), qPrintable(action));
    find<QAction>(action)->trigger();
}

void AppDriver::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    // Goes to the window and not to a chosen widget, so focus and shortcuts decide where the key
    // ends up.
    QTest::keyClick(frame.windowHandle(), key, modifiers);
}

void AppDriver::chooseProfile(const QString &name) const
{
    const ZvProfileModel *profiles = model()->profileModel();
    const ZvProfileGroup *all = profiles->groupAll();
    // The first profile with the name wins. Its IDs are then turned into the index that the box
    // needs.
    for (int position = 0; position < all->itemCount(); ++position) {
        if (const ZvProfileItem *profile = all->item(position); profile->name() == name) {
            return find<ZvProfileBox>("cmbProfile")
                ->setCurrentItemIndex(profiles->indexByGroupIDAndProfileID(all->groupID(), profile->profileID()));
        }
    }
    QFAIL(qPrintable("No profile named " + name));
}
