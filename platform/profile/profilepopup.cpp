/*
 * Shows two lists over one shared model, where the current group on the left sets the root of the
 * profile list on the right. Opening picks the start row, places the window by its parent box and
 * gives the keyboard to the profiles. Key presses in either list pass through the pop-up's event
 * filter first, which moves between the lists, chooses or closes. A click and the Enter key both
 * end in the same step, which hides the pop-up and then reports the index.
 */
#include "profilepopup.h"

#include "profile/zvprofilemodel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

namespace {

constexpr int padding = 8;

/// Draws a profile as its badge, its name with the GPU flag, and its description.
class ProfileRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height fits the badge or two lines of text, whichever is taller, plus 12 pixels. The
    // width of 0 leaves the row's width to the view.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        const int content = std::max(ZvProfileItem::iconLargeSize.height(), 2 * option.fontMetrics.height());
        return {0, content + padding + padding / 2};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        option.widget->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);

        const QRect content = option.rect.adjusted(padding, 0, -padding, 0);
        const QRect badge = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
                                                ZvProfileItem::iconLargeSize, content);
        index.data(ZvProfileModel::LargeIconRole).value<QIcon>().paint(painter, badge);

        const int lineHeight = option.fontMetrics.height();
        QRect nameLine(QPoint(badge.right() + padding * 3 / 2, content.center().y() - lineHeight + 1),
                       QPoint(content.right(), content.center().y()));
        const QRect descriptionLine = nameLine.translated(0, lineHeight + 1);

        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        drawLine(painter, descriptionLine, index.data(ZvProfileModel::DescriptionRole).toString());
        // The flag comes before the name, because its width decides where the name has to be cut
        // off.
        if (const QString flag = index.data(ZvProfileModel::FlagRole).toString(); !flag.isEmpty()) {
            // The cast needs the view to sit directly on a ZvProfileModel; with a proxy model in
            // between it would give null.
            const QColor color = qobject_cast<const ZvProfileModel *>(index.model())->flagColor();
            painter->setPen(color.isValid() ? color : option.palette.color(QPalette::Link));
            painter->drawText(nameLine, Qt::AlignRight | Qt::AlignVCenter, flag);
            nameLine.setRight(nameLine.right() - option.fontMetrics.horizontalAdvance(flag) - padding);
        }
        QFont nameFont = option.font;
        nameFont.setWeight(QFont::DemiBold);
        painter->setFont(nameFont);
        painter->setPen(option.palette.color(QPalette::Text));
        drawLine(painter, nameLine, index.data().toString());
        painter->restore();
    }

private:
    // Measures with the painter's current font, so the font has to be set before the call.
    static void drawLine(QPainter *painter, const QRect &line, const QString &text)
    {
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, line.width()));
    }
};

QListView *makeList(const QString &name, QWidget *popup)
{
    auto *list = new QListView(popup);
    list->setObjectName(name);
    list->setUniformItemSizes(true);
    list->setMouseTracking(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The focus lies in a list and not in the pop-up, so the keys reach the pop-up through this
    // filter.
    list->installEventFilter(popup);
    return list;
}

} // namespace

ProfilePopup::ProfilePopup(QWidget *box)
    : QFrame(box, Qt::Popup), m_groups(makeList("lstGroups", this)), m_profiles(makeList("lstProfiles", this))
{
    setAttribute(Qt::WA_X11NetWmWindowTypeCombo);
    setFrameShape(StyledPanel);
    m_groups->setIconSize(ZvProfileItem::iconSize);
    m_groups->setAccessibleName(tr("Groups"));
    // A view does not own its delegate, so the list is also made its parent to have it deleted.
    m_profiles->setItemDelegate(new ProfileRowDelegate(m_profiles));
    m_profiles->setAccessibleName(tr("Profiles"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_groups, 2);
    layout->addWidget(m_profiles, 5);

    connect(m_profiles, &QListView::clicked, this, &ProfilePopup::choose);
}

void ProfilePopup::open(ZvProfileModel *model, const QModelIndex &current)
{
    // Setting a model gives the view a new selection model, so the connection is made again after
    // it. Doing this only for another model keeps showGroup() from being connected twice.
    if (m_groups->model() != model) {
        m_groups->setModel(model);
        m_profiles->setModel(model);
        connect(m_groups->selectionModel(), &QItemSelectionModel::currentChanged, this, &ProfilePopup::showGroup);
    }
    // Groups without profiles are hidden. This is worked out at each opening, since the model's
    // content may have changed in between.
    for (int row = 0; row < model->rowCount(); ++row)
        m_groups->setRowHidden(row, !model->hasChildren(model->index(row, 0)));

    const QModelIndex home = model->homeIndex(ZvProfileModel::profileIDOf(current));
    const QModelIndex start = home.isValid() ? home : model->defaultIndex();
    m_groups->setCurrentIndex(start.parent());
    // When the group was already current, the line above sends no signal, so the profile list is
    // set up directly.
    showGroup(start.parent());

    setGeometry(placeOnScreen());
    m_profiles->setFocus(Qt::PopupFocusReason);
    show();
    // This has to come after showGroup(), which clears the selection.
    m_profiles->setCurrentIndex(start);
}

QRect ProfilePopup::placeOnScreen() const
{
    constexpr QSize sizeInLines(46, 29);
    const QWidget *box = parentWidget();
    const QRect available = box->screen()->availableGeometry();
    const QRect anchor(box->mapToGlobal(QPoint()), box->size());

    QRect place(anchor.bottomLeft() + QPoint(0, 1), (sizeInLines * fontMetrics().height()).boundedTo(available.size()));
    // With the screen ending at 1079 and a box from 870 to 899, a pop-up 464 high would reach
    // 1363, so it moves above the box and covers 406 to 869.
    if (place.bottom() > available.bottom())
        place.moveBottom(anchor.top() - 1);
    place.moveTop(std::max(place.top(), available.top()));
    // The left edge is corrected last, so it wins if both cannot fit.
    place.moveRight(std::min(place.right(), available.right()));
    place.moveLeft(std::max(place.left(), available.left()));
    return place;
}

void ProfilePopup::showGroup(const QModelIndex &group)
{
    // An invalid root would make the profile list show the groups themselves.
    if (!group.isValid())
        return;
    m_profiles->setRootIndex(group);
    // With nothing selected, enterProfiles() starts at the first row of the new group.
    m_profiles->selectionModel()->clear();
    m_profiles->scrollToTop();
}

void ProfilePopup::enterProfiles()
{
    if (!m_profiles->selectionModel()->hasSelection())
        m_profiles->setCurrentIndex(m_profiles->model()->index(0, 0, m_profiles->rootIndex()));
    m_profiles->setFocus();
}

void ProfilePopup::choose(const QModelIndex &index)
{
    hide();
    emit profileChosen(index);
}

// True means that the key is used up. Other keys, such as Up and Down, go on to the list that has
// the focus. Enter in the groups only moves on to the profiles, and Tab works the same in both
// directions because there are just two stops.
bool ProfilePopup::handleKey(const QKeyEvent &event, bool inGroups)
{
    switch (event.key()) {
    case Qt::Key_Left:
        m_groups->setFocus();
        return true;
    case Qt::Key_Right:
        enterProfiles();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (inGroups)
            enterProfiles();
        else
            m_groups->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (inGroups)
            enterProfiles();
        else
            choose(m_profiles->currentIndex());
        return true;
    case Qt::Key_Escape:
    case Qt::Key_F4:
        hide();
        return true;
    default:
        return false;
    }
}

bool ProfilePopup::eventFilter(QObject *watched, QEvent *event)
{
    // The window's shortcuts, Delete among them, must not fire from under the pop-up.
    if (event->type() == QEvent::ShortcutOverride) {
        // Once accepted, the key arrives as an ordinary key press, which comes through this filter
        // again and is handled below.
        event->accept();
        return true;
    }
    return event->type() == QEvent::KeyPress && handleKey(*static_cast<QKeyEvent *>(event), watched == m_groups);
}

void ProfilePopup::mousePressEvent(QMouseEvent *event)
{
    // A click on the box closes the pop-up; replayed, it would open it again.
    const QWidget *box = parentWidget();
    // The attribute is set anew at each press, so a click elsewhere is still replayed. It must be
    // in place before the base class handles the press and closes the pop-up.
    setAttribute(Qt::WA_NoMouseReplay, box->rect().contains(box->mapFromGlobal(event->globalPosition().toPoint())));
    QFrame::mousePressEvent(event);
}
