/*
 * Feeds the program random input, one step at a time, until the steps are used up. walk starts the
 * timer and runs m_loop; the timer marks a step as due, onIdle posts an event when the event loop
 * is about to wait, and customEvent restarts the timer and calls step. step looks at what is in
 * front and hands it to the method for a menu, a dialog or the main window. Once m_stepsLeft is 0,
 * leave closes whatever is open and ends m_loop, whose exit code becomes the result of walk.
 */
#include "app/randomuser.h"

#include "import/zvadddvdprocessingdlg.h"
#include "import/zvaddfileprocessingdlg.h"
#include "profile/zvprofilemodel.h"
#include "support/testenvironment.h"
#include "widgetry/wkvideoviewer.h"

#include <QAbstractEventDispatcher>
#include <QAbstractSpinBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

namespace {

/// QT_LOGGING_RULES=walk.debug=true lists the steps.
Q_LOGGING_CATEGORY(trail, "walk", QtInfoMsg)

constexpr int patienceMs = 120000;
// The drive list and both medium signals have to name the same unit.
constexpr uint driveUnit = 1;

/// Those that stand here several times are chosen more often.
const QStringList commands = QString("btnPlay btnPlay btnPlay btnPause btnStop btnStepFrame btnSnap btnThumbnail "
                                     "sliderPlayPos sliderPlayPos cmbAudioTrack cmbSubtitle btnMerge btnMerge btnMerge "
                                     "btnTrim btnTrim btnEdit btnEdit btn3DEdit btnAudioEdit btnConvert btnConvert "
                                     "btnRemove btnRemove btnMoveUp btnMoveDown actionMoveTop actionMoveBottom "
                                     "btnViewList btnViewReport btnBDPlaylistMode btnBDFileMode btnLoadDisc "
                                     "btnProfileSetting btnProfileApplyToAll actionRename actionLoadDVDFolder "
                                     "actionLoadBDFolder actionUncheckAll")
                                 .split(u' ');

// A null object matches none of the classes, so step can ask about the front window without
// checking for null.
template<typename... Classes>
bool isAnyOf(const QObject *object)
{
    return (qobject_cast<const Classes *>(object) || ...);
}

// A popup goes before a modal dialog, since a menu or list opened from a dialog takes the input
// first. Null leaves the main window to be worked; a modeless window is not noticed.
QWidget *frontWindow()
{
    QWidget *popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::activeModalWidget();
}

/// The walk leaves the program itself once its steps are done.
bool isQuit(const QAction *action)
{
    return action->objectName() == "actionQuit";
}

// Both conditions take the parents into account, so a control on a hidden page or in a disabled
// group is out. A modal dialog that blocks the widget is not considered.
bool isInReach(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled();
}

// The search goes through nested children too, so it also finds the line edit inside a spin box.
// The list can be empty, for which workDialog has its own way out.
QList<QWidget *> controlsOf(const QWidget *window)
{
    QList<QWidget *> controls = window->findChildren<QWidget *>();
    controls.removeIf([](const QWidget *widget) {
        return !isInReach(widget)
               || !isAnyOf<QAbstractButton, QAbstractSlider, QAbstractSpinBox, QAbstractItemView, QComboBox, QLineEdit,
                           QTextEdit, QPlainTextEdit, QTabBar, WkVideoViewer>(widget);
    });
    return controls;
}

/// A key may close the editor that it goes to.
void type(const QPointer<QWidget> &field, const QString &text, Qt::Key last)
{
    // Selecting everything and deleting it makes the text replace the old content; an empty text
    // just clears the field.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    if (field)
        QTest::keyClick(field, last);
}

// Depth first, with a parent ahead of its children. An invalid parent starts at the top level.
void collectRows(const QAbstractItemModel *model, const QModelIndex &parent, QModelIndexList &rows)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        rows.append(index);
        collectRows(model, index, rows);
    }
}

} // namespace

RandomUser::RandomUser(AppDriver &app, Material material, quint32 seed)
    : m_app(app), m_material(std::move(material)), m_dice(seed), m_timing(seed)
{
    // One timeout brings one step, and customEvent starts the timer again for the next.
    m_pause.setSingleShot(true);
    // The timer can also fire when the program handles events in the middle of its work, so it
    // just leaves a note for onIdle.
    connect(&m_pause, &QTimer::timeout, this, [this] { m_due = true; });
    // The dispatcher belongs to the current thread, so the object has to be made in the thread
    // that runs the event loop.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &RandomUser::onIdle);
}

bool RandomUser::walk(int steps)
{
    m_stepsLeft = steps;
    m_pause.start(0);
    // leave ends the loop with 0 if the window can be used again and with 1 if not.
    return m_loop.exec() == 0;
}

/// Input comes only while the program waits for it, not in the middle of its work.
void RandomUser::onIdle()
{
    // Taking the note back keeps one pause from causing several steps. The event is posted, not
    // handled here, so that the step runs from the event loop and not inside the dispatcher's
    // signal.
    if (std::exchange(m_due, false))
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
}

// Runs nested when a step has opened a dialog: the dialog's own event loop goes on serving the
// timer, so several calls of step can be under way at once. Three pauses out of seven are zero.
void RandomUser::customEvent(QEvent * /*event*/)
{
    // First, because a step that opens a dialog returns only when later steps have closed it.
    m_pause.start(m_timing.pick({0, 0, 0, 1, 5, 20, 80}));
    // A message box that is expected is left for us to answer.
    if (m_app.dialogs.isDone())
        m_app.dialogs.expect<QMessageBox>([](QMessageBox *) {});
    // With an expectation in place, this call may open a message box and later steps will deal
    // with it.
    step();
}

// A progress dialog is usually left alone, and such a visit costs no step. That draw comes from
// m_timing, because the number of visits depends on how long the loading takes.
void RandomUser::step()
{
    QWidget *front = frontWindow();
    if (m_stepsLeft == 0)
        return leave(front);
    // Most loads are left to finish.
    if (isAnyOf<ZvAddFileProcessingDlg, ZvAddDVDProcessingDlg>(front) && !m_timing.oneIn(60))
        return;

    qCDebug(trail) << m_stepsLeft << (front ? front->metaObject()->className() : "window");
    // Counted before the action, because the action may run further steps before it returns.
    --m_stepsLeft;
    // The medium can change whatever is in front. The special dialogs are tested before the
    // general case, since a file dialog needs a path that exists, and font and colour dialogs are
    // simply closed with 0 or 1, rejected or accepted.
    if (m_dice.oneIn(80))
        changeMedium();
    else if (auto *menu = qobject_cast<QMenu *>(front))
        workMenu(menu);
    else if (auto *files = qobject_cast<QFileDialog *>(front))
        answer(files);
    else if (isAnyOf<QFontDialog, QColorDialog>(front))
        static_cast<QDialog *>(front)->done(m_dice.below(2));
    else if (front)
        workDialog(front);
    else if (isInReach(&m_app.frame))
        workWindow();
}

// Deals with one thing per call; the next pause brings the next call, until nothing is in front
// and no loading is left.
void RandomUser::leave(QWidget *front)
{
    // The clock starts with the first call and covers the whole way back to the window.
    if (!m_leaving.isValid())
        m_leaving.start();
    if (m_leaving.hasExpired(patienceMs))
        qFatal("The window did not come back from %s", front ? front->metaObject()->className() : "nowhere");

    // A box that offers Yes gets Yes, so a question about leaving or stopping does not hold up the
    // way out.
    if (auto *box = qobject_cast<QMessageBox *>(front); box && box->button(QMessageBox::Yes))
        box->button(QMessageBox::Yes)->click();
    else if (front)
        front->close();
    else if (!m_app.model()->isLoading())
        m_loop.exit(isInReach(&m_app.frame) ? 0 : 1);
}

// With fewer than two rows, choices 0 to 7 all drop files, 8 in 20. With more rows that falls to 1
// in 20, and 1 to 5 select rows. Choices 12 to 19 use a command, as do 8 and 9 while the view is
// hidden.
void RandomUser::workWindow()
{
    const int choice = m_dice.below(20);
    if (choice == 0 || (choice < 8 && m_app.page()->rowCount() < 2))
        dropFiles();
    else if (choice < 6)
        selectRows();
    else if (choice == 6)
        chooseProfile();
    else if (choice == 7)
        useRowButton();
    else if (choice < 10 && m_app.view()->isVisible())
        workControl(m_app.view());
    else if (choice == 10)
        workControl(m_dice.pick(controlsOf(&m_app.frame)));
    else if (choice == 11)
        useAnyAction();
    else
        useCommand(m_dice.pick(commands));
}

// Goes by name through useCommand, so an action that is not on offer at the moment is passed over.
void RandomUser::useAnyAction()
{
    QList<QAction *> actions = m_app.window()->findChildren<QAction *>(QRegularExpression("^action"));
    actions.removeIf(isQuit);
    useCommand(m_dice.pick(actions)->objectName());
}

// Half of the draws are among the top-level rows, so that these are not outnumbered by their
// children. In an empty list the index may be invalid.
QModelIndex RandomUser::anyRow()
{
    if (m_dice.oneIn(2))
        return m_app.model()->index(m_dice.below(m_app.model()->rowCount()), 0);
    QModelIndexList rows;
    collectRows(m_app.model(), {}, rows);
    return rows.value(m_dice.below(rows.size()));
}

void RandomUser::selectRows()
{
    ZvVideoView *view = m_app.view();
    qCDebug(trail) << "select";
    view->setCurrentItem(anyRow());
    // Three times out of five the current row stays the single one selected. The others are added
    // with Select, which does not clear what is there.
    for (int more = m_dice.pick({0, 0, 0, 1, 2}); more > 0; --more) {
        const QModelIndex row = anyRow();
        view->scrollTo(row);
        view->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void RandomUser::dropFiles()
{
    QStringList paths;
    for (int count = 1 + m_dice.below(3); count > 0; --count)
        paths.append(m_dice.pick(m_material.files));
    qCDebug(trail) << "drop" << paths;
    // Does not wait for the files, because the steps themselves have to go on while the loading
    // dialog is open.
    m_app.beginDrop(paths);
}

void RandomUser::changeMedium()
{
    FakeDrives &drives = TestEnvironment::drives();
    // An empty mount point stands for a drive without a medium, so the calls insert and remove in
    // turn.
    const bool wasEmpty = drives.list.isEmpty() || drives.list.first().mountPoint.isEmpty();
    // The list is replaced before the signal goes out, so that a listener that reads it finds the
    // new state.
    drives.list = {{"/dev/sr0", wasEmpty ? m_dice.pick({m_material.dvd, m_material.bluRay}) : "", "DISC", driveUnit}};
    qCDebug(trail) << "medium" << drives.list.first().mountPoint;
    if (wasEmpty)
        emit drives.mediumArrived(driveUnit);
    else
        emit drives.mediumRemoved(driveUnit);
}

void RandomUser::chooseProfile()
{
    // Drawn before the box is checked, so the dice are used up equally whether or not it is in
    // reach.
    const QString name = m_dice.pick(m_app.model()->profileModel()->groupAll()->items())->name();
    qCDebug(trail) << "profile" << name;
    if (isInReach(m_app.find("cmbProfile")))
        m_app.chooseProfile(name);
}

void RandomUser::useRowButton()
{
    using View = ZvVideoView;
    // Pointers to members of the view, called below with the row as if its button had been used.
    const auto button = m_dice.pick({&View::triggerItemPlayEvent, &View::triggerItemProfileSetting,
                                     &View::triggerItemDelete, &View::triggerItemMoveUp, &View::triggerItemMoveDown});
    qCDebug(trail) << "row button";
    if (const QModelIndex row = anyRow(); row.isValid())
        (m_app.view()->*button)(row);
}

// The prefix tells actions from widgets. What cannot be used now is skipped, where AppDriver's own
// click and trigger would fail the test.
void RandomUser::useCommand(const QString &name)
{
    if (!name.startsWith("action")) {
        if (QWidget *control = m_app.find(name); isInReach(control))
            workControl(control);
    } else if (m_app.isOffered(name)) {
        qCDebug(trail) << name;
        m_app.trigger(name);
    }
}

void RandomUser::workDialog(QWidget *dialog)
{
    const QList<QWidget *> controls = controlsOf(dialog);
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOK"));
    // Escape comes once in 25 turns for a dialog but once in 3 for another popup, such as an open
    // list. Without controls it is the one way on.
    if (controls.isEmpty() || m_dice.oneIn(isAnyOf<QDialog>(dialog) ? 25 : 3)) {
        qCDebug(trail) << "escape";
        QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
        // An extra chance of 1 in 12 for btnOK, on top of its share among the controls, so that
        // crowded dialogs get accepted too.
        workControl(ok && isInReach(ok) && m_dice.oneIn(12) ? ok : m_dice.pick(controls));
    }
}

void RandomUser::workMenu(QMenu *menu)
{
    // value() gives null for an empty menu, which is then closed.
    QAction *action = menu->actions().value(m_dice.below(menu->actions().size()));
    if (!action || !action->isEnabled() || !action->isVisible() || action->isSeparator() || isQuit(action))
        return void(menu->close());
    qCDebug(trail) << action->text();
    // Return on the active action takes the menu's own path, so the menu closes itself or opens a
    // submenu, which the next step finds in front.
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}

// The order of the captions matters: IFO is tested before DVD, as a caption may contain both, and
// the plain folder comes last, since a disc may be asked for as a folder as well. Saving goes to a
// new folder, so no source file is overwritten.
void RandomUser::answer(QFileDialog *dialog)
{
    const QString caption = dialog->windowTitle();
    const QString sourceFolder = QFileInfo(m_material.files.first()).path();
    QString path = m_dice.pick(m_material.files);
    if (dialog->acceptMode() == QFileDialog::AcceptSave)
        path = TestEnvironment::newFolder() + "/saved.txt";
    else if (caption.contains("IFO"))
        path = m_material.dvd + "/VIDEO_TS/VTS_01_0.IFO";
    else if (caption.contains("DVD"))
        path = m_material.dvd;
    else if (caption.contains("Blu-ray"))
        path = m_material.bluRay;
    else if (caption.contains("Picture"))
        path = m_material.picture;
    else if (dialog->fileMode() == QFileDialog::Directory)
        path = sourceFolder;

    qCDebug(trail) << caption << path;
    if (m_dice.oneIn(8))
        return dialog->reject();
    // This line edit exists in Qt's own file dialog, not in a native one.
    child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
    // accept() is protected in QFileDialog but public in QDialog, hence the cast.
    static_cast<QDialog *>(dialog)->accept();
}

void RandomUser::workControl(QWidget *control)
{
    qCDebug(trail) << control->metaObject()->className() << control->objectName();
    const auto anyKey = [this] {
        return m_dice.pick({Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                            Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Space, Qt::Key_Delete});
    };
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->click();

    // Moving the focus also takes it from the previous editor, which may commit its text at that
    // moment.
    control->setFocus(Qt::MouseFocusReason);
    if (isAnyOf<QLineEdit, QAbstractSpinBox, QTextEdit, QPlainTextEdit>(control)) {
        // Empty, negative, too large and non-numeric values, along with markup, a placeholder and
        // a slash.
        const QString text = m_dice.pick({"", "0", "1", "-1", "17", "333", "99999", "x", "X", "%1 <b>", "a/b", "."});
        type(control, text, m_dice.pick({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Up, Qt::Key_Return}));
    } else if (m_dice.oneIn(isAnyOf<QComboBox>(control) ? 2 : 4)) {
        QTest::keyClick(control, anyKey());
    } else {
        // Scroll areas receive mouse events in their viewport, not in the outer widget.
        auto *area = qobject_cast<QAbstractScrollArea *>(control);
        useMouse(area ? area->viewport() : control);
    }
}

/// A click, a double click, a drag or the context menu.
void RandomUser::useMouse(QWidget *widget)
{
    // An event may delete the widget, or open a dialog and return much later, so send checks the
    // target again before each one.
    const QPointer<QWidget> target(widget);
    const auto anyPlace = [&] { return QPoint{m_dice.below(widget->width()), m_dice.below(widget->height())}; };
    const QPoint from = anyPlace();
    // Two times out of three both places are the same, which makes a click; otherwise it is
    // usually a drag.
    const QPoint to = m_dice.oneIn(3) ? anyPlace() : from;
    const Qt::KeyboardModifiers keys = m_dice.oneIn(6) ? Qt::ControlModifier : Qt::NoModifier;
    const auto send = [&](QEvent::Type type, QPoint place, Qt::MouseButton button, Qt::MouseButtons held) {
        if (!target || !isInReach(target))
            return;
        QMouseEvent event(type, place, target->mapToGlobal(place), button, held, keys);
        QCoreApplication::sendEvent(target, &event);
    };

    if (m_dice.oneIn(10)) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, from, widget->mapToGlobal(from));
        QCoreApplication::sendEvent(widget, &event);
        return;
    }
    // The pointer arrives first, so that hover effects and the cursor are updated before the
    // press.
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    // Qt reports the second press of a double click as this event in place of a normal press, and
    // a release still follows.
    if (m_dice.oneIn(5)) {
        send(QEvent::MouseButtonDblClick, to, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
}
