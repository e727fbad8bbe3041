/*
 * Checks the item list in a real window: what clicks, keys, drops and size changes do to its
 * selection, signals, columns and cells. It then checks how the skin is read and painted, and what
 * the property dialog shows and exports. ShownList supplies the rows and turns a row and a button
 * into the point to click. Commands from the row buttons arrive through the event loop, so tests
 * wait for them with the QTRY macros and compare directly where something must hold at once.
 */
#include "listfixture.h"
#include "profile/zvprofilebox.h"
#include "support/dialogdriver.h"
#include "support/testmain.h"
#include "view/zvcheckboxheaderview.h"
#include "view/zvvideoiteminputdelegate.h"
#include "view/zvvideoitemoperationdelegate.h"
#include "view/zvvideoitemoutputdelegate.h"
#include "view/zvvideoitemprofiledelegate.h"
#include "view/zvvideoitempropertydlg.h"

#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMetaProperty>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace {

// The values are the model's column numbers, so their order matters. A plain enum converts to the
// int that index() and columnWidth() take.
enum Column { Name, OriginalLength, Duration, Profile, Operation, Output, Type };
using Buttons = ZvVideoItemOperationDelegate;

/// Three plain rows and, as row 3, an expanded merge of the first two.
struct ShownList : ListFixture
{
    ShownList()
    {
        // The rows must exist before the merge is built from the first two. With the two children
        // of the merge the list then has six rows, the number that the selection tests count on.
        append(3);
        model.appendMergedItem({cell(0), cell(1)});
        view.expandAll();
        view.show();
        view.activateWindow();
        if (!QTest::qWaitForWindowActive(&view))
            qFatal("The list did not come up");
    }

    QModelIndex cell(int row, int column = Name) const { return model.index(row, column); }
    QModelIndex mergedCell(int row, int column = Name) const { return model.index(row, column, cell(3)); }
    ZvVideoModelItem *item(int row) const { return model.itemByModelIndex(cell(row)); }

    void click(QPoint position, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(view.viewport(), button, keys, position);
    }

    QPoint button(Buttons::Button which, const QModelIndex &row) const
    {
        const QModelIndex index = row.siblingAtColumn(Operation);
        QRect rect = view.visualRect(index);
        // The rectangle of the last child in an open group also covers the strip below it. The
        // buttons are laid out in the row without the strip, so its height is taken off before the
        // delegate is asked.
        if (view.isItemVisibleGroupLastItem(index))
            rect.adjust(0, 0, 0, -view.openItemBottomHeight());
        return view.findChild<Buttons *>()->buttonRects(index, rect)[which].center();
    }

    ZvVideoItemInputDelegate::Layout nameLayout(int row) const
    {
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = view.visualRect(cell(row));
        // Takes the layout from the delegate itself, so that clicks find the check box, the play
        // button and the text in either view mode.
        return view.findChild<ZvVideoItemInputDelegate *>()->cellLayout(option, cell(row));
    }

    QList<int> widths(std::initializer_list<int> columns) const
    {
        QList<int> result;
        for (const int column : columns)
            result << view.columnWidth(column);
        return result;
    }

    void setViewportWidth(int width)
    {
        // The difference between the two widths is what frame and scroll bar take up. If that is 2
        // pixels, a viewport of 800 needs a view of 802.
        view.resize(width + view.width() - view.viewport()->width(), view.height());
        QTRY_COMPARE(view.viewport()->width(), width);
    }

    /// Clicks the Profile cell and chooses in the pop-up.
    void chooseProfile(int row, const QString &name)
    {
        click(view.visualRect(cell(row, Profile)).center());
        // A failed QVERIFY returns from this helper and not from the test, so the caller still
        // runs on.
        QVERIFY(QApplication::activePopupWidget());
        const QModelIndex profile = profiles.named(name);
        child<QListView>(QApplication::activePopupWidget(), "lstGroups")->setCurrentIndex(profile.parent());
        auto *list = child<QListView>(QApplication::activePopupWidget(), "lstProfiles");
        list->setCurrentIndex(profile);
        QTest::keyClick(list, Qt::Key_Return);
    }
};

QString solidPicture(const QColor &color)
{
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(color);
    // The colour names the file: red gives ff0000.png, and a second call with red writes the same
    // file again.
    const QString path = TestEnvironment::path(color.name().mid(1) + ".png");
    picture.save(path);
    return path;
}

} // namespace

class ViewTest : public QObject
{
    Q_OBJECT

private slots:
    void rowButtonsSelectTheRowAloneAndThenSignal()
    {
        ShownList list;
        QStringList commands;
        const auto record = [&](auto signal, const QString &name) {
            // Records the item that is current when the signal arrives, since that is the one a
            // receiver would act on.
            connect(&list.view, signal, this,
                    [&, name] { commands << name + list.view.currentItem().data().toString(); });
        };
        record(&ZvVideoView::triggerCurItemPlay, "play ");
        record(&ZvVideoView::triggerCurItemProfileSetting, "settings ");
        record(&ZvVideoView::triggerCurItemDelete, "delete ");
        record(&ZvVideoView::triggerCurItemMoveUp, "up ");
        record(&ZvVideoView::triggerCurItemMoveDown, "down ");

        // Nothing lies above the first row or below the last child of the merge, so these two
        // clicks must stay silent. A command from them would arrive ahead of "play film2" and fail
        // the first comparison.
        list.click(list.button(Buttons::MoveUp, list.cell(0)));
        list.click(list.button(Buttons::MoveDown, list.mergedCell(1)));
        const std::pair<QPoint, QString> clicks[] = {
            {list.nameLayout(2).play.center(), "play film2"},
            {list.button(Buttons::ProfileSetting, list.cell(1)), "settings film1"},
            {list.button(Buttons::MoveDown, list.cell(0)), "down film0"},
            {list.button(Buttons::MoveUp, list.mergedCell(1)), "up film1"},
            {list.button(Buttons::Delete, list.cell(2)), "delete film2"},
        };
        for (const auto &[position, command] : clicks) {
            // With the whole list selected and Shift held, a click that was taken as a selection
            // would leave several rows. currentItem() is not valid then, so the right name in the
            // command proves that the row was selected alone.
            list.view.selectAll();
            list.click(position, Qt::LeftButton, Qt::ShiftModifier);
            QCOMPARE(commands, QStringList());
            QTRY_COMPARE(commands, QStringList(command));
            commands.clear();
        }
    }

    void rowCommandNeverReachesAnotherRow()
    {
        ShownList list;
        connect(&list.view, &ZvVideoView::triggerCurItemDelete, this, [&list] {
            ZvVideoModelItem *next = nullptr;
            list.model.removeIndex(list.view.currentItem(), next);
            list.view.setCurrentItem(list.model.itemIndex(next));
        });
        // Both clicks are made before the event loop delivers a command. The first command removes
        // row 0 and another row takes its place. The second must not delete that one, so four rows
        // become three and not two.
        for (int click = 0; click < 2; ++click)
            list.click(list.button(Buttons::Delete, list.cell(0)));
        // Signals come in the order of their clicks, so this one comes last.
        QSignalSpy played(&list.view, &ZvVideoView::triggerCurItemPlay);
        QTRY_VERIFY(list.model.rowCount() < 4);
        list.view.triggerItemPlayEvent(list.cell(0));
        QTRY_COMPARE(played.size(), 1);
        QCOMPARE(list.model.rowCount(), 3);
    }

    void clicksAndKeysChangeTheSelection_data()
    {
        QTest::addColumn<ZvVideoView::ViewMode>("mode");
        QTest::newRow("list") << ZvVideoView::ViewMode_List;
        QTest::newRow("report") << ZvVideoView::ViewMode_Report;
    }

    void clicksAndKeysChangeTheSelection()
    {
        QFETCH(ZvVideoView::ViewMode, mode);
        ShownList list;
        list.view.setViewMode(mode);
        QCoreApplication::processEvents();
        list.view.selectAll();
        // Takes one of the six selected rows out and leaves five.
        list.click(list.nameLayout(1).text.center(), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(list.view.selectedItems().size(), 5);
        list.click(list.nameLayout(0).text.center());
        QCOMPARE(list.view.currentItem(), list.cell(0));
        // Extends the selection from row 0 to row 2, and Shift+Up then draws it back to row 1. The
        // click is in the Output column, yet the result holds one index per row, in the first
        // column.
        list.click(list.view.visualRect(list.cell(2, Output)).center(), Qt::LeftButton, Qt::ShiftModifier);
        QTest::keyClick(&list.view, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(list.view.selectedItems(), QModelIndexList({list.cell(0), list.cell(1)}));
    }

    void playingRowPausesAtOnceWhenSelectedAlone()
    {
        ShownList list;
        QSignalSpy paused(&list.view, &ZvVideoView::triggerCurItemPause);
        list.item(1)->setPlayState(ZvVideoModelItem::PlayState_Playing);
        list.view.selectAll();
        QVERIFY(!list.view.currentItem().isValid());
        // While several rows are selected, the request does not pause within the call. Once row 1
        // is selected alone it does, so the second count can be read without waiting.
        list.view.triggerItemPlayEvent(list.cell(1));
        QCOMPARE(paused.size(), 0);
        list.view.setCurrentItem(list.cell(1, Output));
        list.view.triggerItemPlayEvent(list.cell(1));
        QCOMPARE(paused.size(), 1);
    }

    void checkBoxesAndHeaderFollowEachOther()
    {
        ShownList list;
        list.view.setViewMode(ZvVideoView::ViewMode_Report);
        const auto *header = list.view.findChild<ZvCheckBoxHeaderView *>();
        // The points to click come from row rectangles, so the report layout with its 40 pixel
        // rows must be in place first.
        QTRY_COMPARE(list.view.visualRect(list.cell(1)).height(), 40);
        const QPoint headerBox(10, header->height() / 2);
        QCOMPARE(header->checkState(), Qt::Checked);

        list.click(list.nameLayout(1).check.center());
        QCOMPARE(list.item(1)->checkState(), Qt::Unchecked);
        QCOMPARE(header->checkState(), Qt::PartiallyChecked);
        // Pressed on the box but released 60 pixels beside it, which must not count as a click.
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, headerBox);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, headerBox + QPoint(60, 0));
        QCOMPARE(header->checkState(), Qt::PartiallyChecked);

        // From a partly checked list the first click checks the first-level rows, and the next one
        // unchecks them.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, headerBox);
        QVERIFY(list.model.isAllFirstLevelItemStatus(Qt::Checked));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, headerBox);
        QVERIFY(list.model.isAllFirstLevelItemStatus(Qt::Unchecked));

        list.view.setCurrentIndex(list.cell(1));
        QTest::keyClick(&list.view, Qt::Key_Space);
        QCOMPARE(list.item(1)->checkState(), Qt::Checked);
        list.model.removeAll();
        QCOMPARE(header->checkState(), Qt::Unchecked);
    }

    void contextMenuSelectsTheRowUnlessItIsSelected()
    {
        ShownList list;
        const auto askAt = [&list](QPoint position) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, position, list.view.viewport()->mapToGlobal(position));
            QApplication::sendEvent(list.view.viewport(), &event);
            return list.view.selectedItems().size();
        };
        QCOMPARE(askAt(list.view.visualRect(list.cell(1)).center()), 1);
        list.view.selectAll();
        // A request on a selected row keeps the selection of six. The next one falls below the
        // rows and clears it.
        QCOMPARE(askAt(list.view.visualRect(list.cell(1)).center()), 6);
        QCOMPARE(askAt({100, 590}), 0);
    }

    void droppedUrlsBecomePaths()
    {
        ShownList list;
        list.view.setAcceptDrops(true);
        QSignalSpy dropped(&list.view, &ZvVideoView::fileDropped);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/a b.mp4"), QUrl("https://example.org/c.mp4")});
        // With both actions offered, Shift normally proposes a move. The view must still answer
        // with a copy, so that the source of the drag is not told that its files were moved.
        QDragEnterEvent enter({5, 5}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QDropEvent drop({5, 5}, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(list.view.viewport(), &enter);
        QApplication::sendEvent(list.view.viewport(), &drop);
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        // A URL that is not a local file yields an empty string in its place, so a receiver of
        // fileDropped has to expect empty entries.
        QCOMPARE(dropped.value(0).value(0).toStringList(), QStringList({"/a b.mp4", ""}));
    }

    void foreignModelIsIgnored()
    {
        ListFixture list;
        QStandardItemModel other;
        list.view.setModel(&other);
        QCOMPARE(list.view.model(), &list.model);
    }

    void listColumnsFollowTheWidth()
    {
        ShownList list;
        list.setViewportWidth(800);
        // The widths add up to the 800 pixels of the viewport, with Duration at 0 because the list
        // mode does not show it as a column.
        QCOMPARE(list.widths({Name, Output, Type, Profile, Operation, Duration}), QList({389, 243, 50, 82, 36, 0}));
        list.setViewportWidth(150);
        // Five columns of 36 pixels need 180, more than the 150 there are, so the minimum width
        // goes before fitting the view.
        QCOMPARE_GE(std::ranges::min(list.widths({Name, Output, Type, Profile, Operation})), 36);
    }

    void reportColumnsKeepTheUsersWidths()
    {
        ShownList list;
        list.setViewportWidth(570);
        list.view.setViewMode(ZvVideoView::ViewMode_Report);
        const auto columns = {int(Name), int(Duration), int(Profile), int(Output), int(Type)};
        QCOMPARE(list.widths(columns), QList({200, 60, 160, 120, 30}));

        list.view.setColumnWidth(Name, 150);
        list.view.setColumnWidth(Duration, 110);
        list.setViewportWidth(400);
        // The user's 150 and 110 keep the sum at 570, and the viewport of 400 does not shrink the
        // columns.
        QCOMPARE(list.widths(columns), QList({150, 110, 160, 120, 30}));
        list.view.setViewMode(ZvVideoView::ViewMode_List);
        list.setViewportWidth(1140);
        list.view.setViewMode(ZvVideoView::ViewMode_Report);
        // 1140 is twice 570, so the widths double, the user's own included: 150 becomes 300 and
        // 110 becomes 220. The resize came in list mode, so the report widths must outlast the
        // time spent there.
        QCOMPARE(list.widths(columns), QList({300, 220, 320, 240, 60}));
        QCOMPARE(list.view.header()->visualIndex(Duration), 1);
    }

    void groupStripMovesWithTheLastRow()
    {
        ShownList list;
        const auto height = [&list](const QModelIndex &index) { return list.view.visualRect(index).height(); };
        const int strip = list.view.openItemBottomHeight();
        QCOMPARE_GT(strip, 0);
        QCOMPARE(QList({height(list.cell(3)), height(list.mergedCell(0)), height(list.mergedCell(1))}),
                 QList({76, 58, 58 + strip}));
        // The strip belongs to the last place in the group and not to an item. After the move the
        // other child is last and must take over the extra height, while the moved one goes back
        // to 58.
        list.model.moveUp(list.mergedCell(1));
        QTRY_COMPARE(QList({height(list.mergedCell(0)), height(list.mergedCell(1))}), QList({58, 58 + strip}));
    }

    void oneChangeLeadsToOneLayout()
    {
        ListFixture list;
        list.append(50);
        QCOMPARE(list.layoutsPerModeSwitch(), 1);
    }

    void outputNameIsEditedWithinTheRules_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        const QString tooLong(60, 'n');
        QTest::newRow("trimmed") << ""
                                 << "  new name "
                                 << "new name";
        QTest::newRow("forbidden signs") << ""
                                         << "a/b\\c:d?*\"<>|"
                                         << "abcd";
        QTest::newRow("fifty at most") << "" << tooLong << tooLong.left(50);
        QTest::newRow("blank") << ""
                               << "   "
                               << "film0";
        // The model takes the name of 60 signs as it is, although the editor allows 50. Typing at
        // its end must add nothing, and the commit must not cut the old name.
        QTest::newRow("path into a long name") << tooLong << "/../x" << tooLong;
    }

    void outputNameIsEditedWithinTheRules()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        ShownList list;
        const QModelIndex index = list.cell(0, Output);
        if (!before.isEmpty())
            list.model.setData(index, before);
        list.view.edit(index);
        auto *editor = qobject_cast<QLineEdit *>(list.view.indexWidget(index));
        // Puts the cursor at the end and drops the selection, so that the typed text is added to
        // the old name. The cases without an earlier name rely on the opposite: there the typed
        // text replaces film0.
        if (!before.isEmpty())
            editor->end(false);
        QTest::keyClicks(editor, typed);
        // Commits by a direct call, so the result does not depend on how the editor would lose the
        // focus.
        list.view.itemDelegateForIndex(index)->setModelData(editor, &list.model, index);
        QCOMPARE(index.data(Qt::EditRole).toString(), after);
    }

    void profileChosenInTheCellReachesTheItem()
    {
        ShownList list;
        QCOMPARE(ZvVideoItemOutputDelegate::details(*list.item(0)), QStringList("00:00:10"));
        list.click(list.view.visualRect(list.cell(0, Profile)).center(), Qt::RightButton);
        QVERIFY(!QApplication::activePopupWidget());

        list.chooseProfile(0, "MP4 720p HD");
        QTRY_COMPARE(ZvVideoItemOutputDelegate::details(*list.item(0)), QStringList({"1280*720", "00:00:10"}));
    }

    void refusedProfileIsReportedOnce()
    {
        ShownList list;
        DialogDriver user;
        // The answer is arranged before the choice that brings up the message, because a modal box
        // would otherwise wait for a user.
        user.answer(QMessageBox::Ok);
        list.chooseProfile(0, "AC-3 5.1");
        QTRY_VERIFY(user.isDone());
        // Leaving the row gives the cell another occasion to commit. One message in the end shows
        // that the refusal was not reported again.
        list.view.setCurrentIndex(list.cell(1));
        QCOMPARE(user.messages().size(), 1);
        QCOMPARE(list.item(0)->profileIndex(), list.profiles.defaultIndex());
    }

    void profileDelegateLeavesARemovedItemAlone()
    {
        ShownList list;
        list.view.edit(list.cell(2, Profile));
        const std::unique_ptr<ZvVideoModelItem> removed(list.item(2));
        // The item leaves the tree but lives on in the unique_ptr, so its profile can be read
        // afterwards. The constructor has already called root() through append(), so this call
        // does not empty the model.
        list.root().removeChild(removed.get());
        list.view.findChild<ZvVideoItemProfileDelegate *>()->onProfileItemChanged(list.profiles.named("MP3"));
        QCOMPARE(removed->profileIndex(), list.profiles.defaultIndex());
        // Row 2 is now the merge that moved up from row 3, and the late choice must not reach it
        // either.
        QCOMPARE(list.item(2)->profileIndex(), list.profiles.defaultIndex());
    }
};

class SkinTest : public QObject
{
    Q_OBJECT

private slots:
    void skinSetsEveryPropertyAndHasEveryPicture()
    {
        const QString sheet = qApp->styleSheet();
        const QMetaObject &properties = ZvSkinnedTreeView::staticMetaObject;
        // Starting at propertyOffset() leaves out the inherited properties, which the skin need
        // not set.
        for (int i = properties.propertyOffset(); i < properties.propertyCount(); ++i) {
            const char *name = properties.property(i).name();
            QVERIFY2(sheet.contains(QStringLiteral("qproperty-%1:").arg(name)), name);
        }
        for (const auto &path : QRegularExpression(R"(skin:[\w/@-]+\.\w+)").globalMatch(sheet))
            QVERIFY2(!QImage(path.captured()).isNull(), qPrintable(path.captured()));
    }

    void propertiesIgnoreWhatDoesNotFit()
    {
        ZvVideoView view;
        QVERIFY(!view.imgThumbTrimMergeImageSmall().isNull() && view.imgThumbChapterImage().isNull());
        // A part that is not a number counts as 0, while a border of three parts is refused and
        // leaves the earlier one in place.
        view.setItemBgImageBorder("4,x,8,10");
        view.setItemBgImageBorder("1,2,3");
        QCOMPARE(view.itemBgImageBorder(), "4,0,8,10");

        view.setItemDeleteImage(solidPicture(Qt::red));
        QVERIFY(view.imgDeleteImage().isNull());
        view.setItemDeleteImage(solidPicture(Qt::red) + '*' + solidPicture(Qt::green));
        // The two parts are taken separately: blue replaces the first picture, and the missing
        // file leaves the earlier green one as the second.
        view.setItemDeleteImage(solidPicture(Qt::blue) + "*/missing.png");
        QCOMPARE(view.imgDeleteImage().toImage().pixelColor(0, 0), Qt::blue);
        QCOMPARE(view.imgDeleteImageH().toImage().pixelColor(0, 0), Qt::green);
    }

    void rowsGetTheCardOfTheirPlaceAndState()
    {
        ShownList list;
        // Parks the mouse below the rows, so that no row is painted as hovered before the test
        // asks for it.
        QCursor::setPos(list.view.mapToGlobal(QPoint(100, 590)));
        // Joins one picture per state: the colour of the row's place, gray under the mouse and
        // white when selected.
        const auto states = [](Qt::GlobalColor normal) {
            return QStringList{solidPicture(normal), solidPicture(Qt::gray), solidPicture(Qt::white)}.join('*');
        };
        list.view.setItemBgImage(states(Qt::red));
        list.view.setOpenItemBgTopImage(states(Qt::green));
        list.view.setFirstSubItemBgImage(states(Qt::blue));
        list.view.setSubItemBgImage(states(Qt::cyan));
        list.view.setOpenItemBgBottomImage(states(Qt::yellow));
        list.view.setItemBgImageBorder("5,5,5,5");
        list.view.setCurrentIndex(list.cell(1));

        const auto colorAtBottom = [&list](const QModelIndex &row, int up = 0) {
            const QPoint place(1, list.view.visualRect(row).bottom() - up);
            // A rectangle with the same point for both corners is a single pixel, so one colour
            // decides which card was painted.
            return list.view.viewport()->grab(QRect(place, place)).toImage().pixelColor(0, 0);
        };
        QCOMPARE(colorAtBottom(list.cell(0), 30), Qt::red);
        QCOMPARE(colorAtBottom(list.cell(1)), Qt::white);
        QCOMPARE(colorAtBottom(list.cell(3)), Qt::green);
        QCOMPARE(colorAtBottom(list.mergedCell(0)), Qt::blue);
        // The strip's height above the bottom is the lowest pixel of the row itself, so it shows
        // the card of a child. The bottom pixel lies in the strip and shows the picture that
        // closes the group.
        QCOMPARE(colorAtBottom(list.mergedCell(1), list.view.openItemBottomHeight()), Qt::cyan);
        QCOMPARE(colorAtBottom(list.mergedCell(1)), Qt::yellow);

        // As after Clip: the keys act on a row that is not selected, and only the mouse hovers.
        list.view.selectionModel()->select(list.cell(2),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QVERIFY(list.view.hasFocus() && list.view.currentIndex() == list.cell(1));
        QCursor::setPos(list.view.viewport()->mapToGlobal(list.view.visualRect(list.cell(0)).center()));
        QCOMPARE(colorAtBottom(list.cell(0), 30), Qt::gray);
        QCOMPARE(colorAtBottom(list.cell(1), 30), Qt::red);
        QCOMPARE(colorAtBottom(list.cell(2), 30), Qt::white);
        list.view.setViewMode(ZvVideoView::ViewMode_Report);
        QCOMPARE_NE(colorAtBottom(list.cell(0)), Qt::red);
    }
};

class PropertyDialogTest : public QObject
{
    Q_OBJECT

    static QString shown(const QDialog &dialog)
    {
        QStringList texts;
        for (const char *name : {"lblVideoCodec", "lblResolution", "lblAspectRatio", "lblFrameRate", "lblVideoBitrate",
                                 "lblAudioCodec", "lblSampleRate", "lblChannels", "lblAudioBitrate"})
            texts << child<QLabel>(&dialog, name)->text();
        return texts.join('|');
    }

private slots:
    void showsTheSourceAndKeepsItOverALanguageChange()
    {
        ListFixture list;
        list.append(1);
        const QModelIndex row = list.model.index(0, 0);
        // A reference into the item, so the changes made below are what the next init() reads.
        CIInput &input = *list.model.itemByModelIndex(row)->input();
        ZvVideoItemPropertyDlg dialog;
        QVERIFY(!dialog.init({}) && dialog.init(row));
        QEvent languageChange(QEvent::LanguageChange);
        QApplication::sendEvent(&dialog, &languageChange);
        // The rate is 30000 / 1001, shown with three decimals, and 1'499'999 bits are cut to 1499
        // kbps, not rounded to 1500.
        QCOMPARE(shown(dialog), "h264|640*360|16:9|29.970 fps|1499 kbps|aac|48000 Hz|stereo|128 kbps");

        input.audioTrack = 2;
        // A frame rate with a zero denominator and an aspect ratio with a zero part have no usable
        // value and must read N/A.
        input.mediaInfo.frameRateDen = 0;
        input.mediaInfo.displayAspectNum = 0;
        dialog.init(row);
        QCOMPARE(shown(dialog), "h264|640*360|N/A|N/A|1499 kbps|mp3|44100 Hz|mono|64 kbps");

        input.mediaInfo.hasVideo = 0;
        // The extra audio takes the place of the source's track 2, and without video the first
        // five labels read N/A.
        input.hasExtraAudio = input.extraAudioCount = 1;
        input.extraAudio[0].mediaInfo.audio[0] = {0, 0, 96000, 6, "5.1", "flac", 900'000, ""};
        dialog.init(row);
        QCOMPARE(shown(dialog), "N/A|N/A|N/A|N/A|N/A|flac|96000 Hz|5.1|900 kbps");
    }

    void exportsKeysAndValues()
    {
        ListFixture list;
        list.append(1);
        CIInput &input = *list.model.itemByModelIndex(list.model.index(0, 0))->input();
        // Written with six significant digits, as 12.3457. The frame rate of 30000 / 1000 comes
        // out as 30 fps, without decimals.
        input.trimLength = 12.3456789;
        input.mediaInfo.frameRateDen = 1000;
        ZvVideoItemPropertyDlg dialog;
        dialog.init(list.model.index(0, 0));

        const QString path = TestEnvironment::path("property.txt");
        DialogDriver user;
        user.chooseFile(path);
        child<QPushButton>(&dialog, "btnExport")->click();
        const QByteArrayList lines = readFile(path).split('\n');
        QCOMPARE(lines.size(), 29);
        QCOMPARE(QByteArrayList({lines[2], lines[8], lines[9], lines[16], lines[26], lines[27]}),
                 QByteArrayList({"Frame Rate\t30 fps", "In File\t/films/film0.mkv", "Trim Length\t12.3457",
                                 "Effect Volume\t256", "Mark File\t", "Zoom\t1"}));

        // Files cannot be created under /proc, even with full rights, so the export fails and the
        // message must name the path.
        user.chooseFile("/proc/property.txt");
        child<QPushButton>(&dialog, "btnExport")->click();
        QVERIFY(user.messages().value(0).startsWith("\"/proc/property.txt\" could not be written"));
    }
};

// The macro runs the three classes in one program. Their Q_OBJECT declarations are in this source
// file, so the moc output has to be included after them.
RECASTER_TEST_MAIN(ViewTest, SkinTest, PropertyDialogTest)
#include "tst_view.moc"
