/*
 * Shows the current profile of a ZvProfileModel in a combo box whose own list is never opened. A
 * choice in the popup arrives in choose(), a step with the arrow keys in keyPressEvent(), and both
 * end in setCurrentItemIndex(), which redraws the box and signals a change. The current index
 * points into a profile's home group, not into a collection such as Recently Used. Changes in the
 * model lead back to showCurrent(), which reads the texts and icons anew.
 */
#include "profile/zvprofilebox.h"

#include "profile/zvprofilemodel.h"
#include "profilepopup.h"

#include <QKeyEvent>
#include <QStylePainter>

ZvProfileBox::ZvProfileBox(QWidget *parent) : QComboBox(parent)
{
    // The combo box's own list has one entry, which mirrors the current profile.
    addItem({});
    setIconSize(ZvProfileItem::iconSize);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
}

ZvProfileBox::~ZvProfileBox() = default;

ZvProfileBox::ShowMode ZvProfileBox::showMode() const
{
    return m_showMode;
}

void ZvProfileBox::setShowMode(ShowMode mode)
{
    m_showMode = mode;
    update();
}

ZvProfileModel *ZvProfileBox::profileModel() const
{
    return m_model;
}

// Sets model and current profile without emitting currentItemIndexChanged, so a caller that shows
// the profile elsewhere has to refresh that itself.
bool ZvProfileBox::setProfileModel(ZvProfileModel *model, const QModelIndex &current)
{
    if (m_model != model) {
        // Otherwise the old model would go on refreshing this box.
        if (m_model)
            m_model->disconnect(this);
        m_model = model;
        if (model) {
            connect(model, &ZvProfileModel::dataChanged, this, &ZvProfileBox::showCurrent);
            connect(model, &ZvProfileModel::rowsRemoved, this, &ZvProfileBox::showCurrent);
            connect(model, &ZvProfileModel::modelReset, this, &ZvProfileBox::showCurrent);
        }
    }
    m_current = current;
    showCurrent();
    return model != nullptr;
}

QModelIndex ZvProfileBox::currentItemIndex() const
{
    return m_model ? m_current : QModelIndex();
}

void ZvProfileBox::setCurrentItemIndex(const QModelIndex &index)
{
    // Compares profile IDs and not indexes, since one profile has an index in several groups.
    // Moving between those is no change.
    const bool changed = ZvProfileModel::profileIDOf(index) != ZvProfileModel::profileIDOf(m_current);
    m_current = index;
    showCurrent();
    if (changed)
        emit currentItemIndexChanged(index);
}

void ZvProfileBox::showCurrent()
{
    const QModelIndex current = currentItemIndex();
    setItemText(0, current.data().toString());
    setItemIcon(0, current.data(Qt::DecorationRole).value<QIcon>());
    setToolTip(current.data(Qt::ToolTipRole).toString());
    update();
}

void ZvProfileBox::showPopup()
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    if (!m_popup) {
        m_popup = new ProfilePopup(this);
        // Queued, because a receiver may show a message box, during which a cell editor is destroyed.
        connect(m_popup, &ProfilePopup::profileChosen, this, &ZvProfileBox::choose, Qt::QueuedConnection);
    }
    m_popup->open(m_model, m_current);
}

void ZvProfileBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    QComboBox::hidePopup();
}

void ZvProfileBox::choose(const QModelIndex &index)
{
    // The call is queued, so the profile may be gone by the time it arrives.
    if (!m_model || !m_model->profileByModelIndex(index))
        return;
    m_model->markRecentUsed(index);
    // The index may lie in Recently Used, where markRecentUsed() has just moved the rows. The ID
    // it carries still leads to the row in the home group.
    setCurrentItemIndex(m_model->homeIndex(ZvProfileModel::profileIDOf(index)));
}

void ZvProfileBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    // Catalogue names are translated when they are read, so reading them again is enough.
    if (event->type() == QEvent::LanguageChange)
        showCurrent();
}

void ZvProfileBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // QComboBox takes its arrow for pressed until its own list closes, which never opens here.
    option.state.setFlag(QStyle::State_Sunken, false);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (m_showMode == ShowMode_Compact) {
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return;
    }

    // The large icon is centred in what the arrow leaves free, assuming the arrow is on the right.
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    const QRect badge = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, ZvProfileItem::iconLargeSize,
                                            rect().adjusted(0, 0, -arrow.width(), 0));
    currentItemIndex().data(ZvProfileModel::LargeIconRole).value<QIcon>().paint(&painter, badge);
}

void ZvProfileBox::keyPressEvent(QKeyEvent *event)
{
    const bool steps =
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !event->modifiers().testFlag(Qt::AltModifier);
    if (!steps || !m_model) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const ZvProfileGroup *all = m_model->groupAll();
    const int step = event->key() == Qt::Key_Up ? -1 : 1;
    // Steps through the group of all profiles and stops at its ends: Up at position 0 asks for
    // item -1 and gets null. An unknown current profile has position -1, so Down leads to the
    // first one. Stepping does not mark a profile as recently used.
    if (const auto *next = all ? all->item(all->positionOf(ZvProfileModel::profileIDOf(m_current)) + step) : nullptr)
        setCurrentItemIndex(m_model->homeIndex(next->profileID()));
}
