/*
 * Draws a check box into one section of the header and switches it by mouse. checkBoxRect() is the
 * one source of the box's place, so painting, hit testing and the section's width agree. A press
 * on the box is remembered in m_pressed, and the release decides whether the state changes;
 * setCheckState() then repaints and tells the listeners. The caption and the partial picture come
 * from the view, if one was set.
 */
#include "view/zvcheckboxheaderview.h"

#include "model/zvvideomodel.h"
#include "view/zvvideoview.h"

#include <QMouseEvent>
#include <QPainter>

ZvCheckBoxHeaderView::ZvCheckBoxHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    setMouseTracking(true);
}

void ZvCheckBoxHeaderView::setCheckState(int state)
{
    // The same state again stops here, so a slot that answers the signal by setting that state
    // does not cause a loop.
    if (state == m_checkState)
        return;
    m_checkState = state;
    viewport()->update();
    emit checkStateChanged(state);
}

void ZvCheckBoxHeaderView::setCheckBoxSection(int logicalIndex)
{
    if (std::exchange(m_checkBoxSection, logicalIndex) != logicalIndex)
        viewport()->update();
}

ZvCheckBoxHeaderView::CheckBox ZvCheckBoxHeaderView::checkBoxRect(const QRect &section) const
{
    QStyleOptionButton option;
    option.rect = section;
    QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
    // A box flush with the left edge is moved in by the margin. With an indicator 13 wide and a
    // focus margin of 2, margin is 3 and the room taken is 19.
    if (box.left() == section.left())
        box.translate(margin, 0);
    return {box, box.width() + 2 * margin};
}

bool ZvCheckBoxHeaderView::isInCheckBox(QPoint position) const
{
    // A hidden section has position -1, so its box cannot be hit.
    if (m_checkBoxSection < 0 || sectionPosition(m_checkBoxSection) < 0)
        return false;
    const QRect section(sectionViewportPosition(m_checkBoxSection), 0, sectionSize(m_checkBoxSection),
                        viewport()->height());
    return checkBoxRect(section).rect.contains(position);
}

void ZvCheckBoxHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != m_checkBoxSection)
        return;

    painter->save();
    painter->setClipRect(rect);
    const CheckBox box = checkBoxRect(rect);
    drawCheckBox(painter, box.rect);
    if (const ZvVideoModel *model = m_view ? m_view->zvVideoModel() : nullptr) {
        painter->setPen(m_sectionFontColor);
        painter->drawText(rect.adjusted(box.room, 0, 0, 0),
                          model->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                          model->headerName(logicalIndex));
    }
    painter->restore();
}

void ZvCheckBoxHeaderView::drawCheckBox(QPainter *painter, const QRect &box) const
{
    if (box.isEmpty())
        return;
    // The style is not asked for the partial state. Without a view the picture is null and nothing
    // is drawn.
    if (m_checkState == Qt::PartiallyChecked) {
        const QPixmap picture = m_view ? m_view->imgCheckedImageP() : QPixmap();
        painter->drawPixmap(centredOn(box.center(), shownSize(picture)), picture);
        return;
    }

    const bool hovered = box.contains(viewport()->mapFromGlobal(QCursor::pos()));
    QStyleOptionButton option;
    option.rect = box;
    option.state = QStyle::State_Enabled | (m_checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    option.state.setFlag(QStyle::State_Active, isActiveWindow());
    option.state.setFlag(QStyle::State_MouseOver, hovered);
    option.state.setFlag(QStyle::State_Sunken, hovered && m_pressed);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, this);
}

QSize ZvCheckBoxHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    if (logicalIndex == m_checkBoxSection)
        size.rwidth() += checkBoxRect(QRect({}, size)).room;
    return size;
}

void ZvCheckBoxHeaderView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = isInCheckBox(event->position().toPoint());
    QHeaderView::mousePressEvent(event);
}

void ZvCheckBoxHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    // m_pressed is cleared wherever the button comes up, but the state changes only if press and
    // release both hit the box. A partial box becomes checked.
    if (std::exchange(m_pressed, false) && isInCheckBox(event->position().toPoint()))
        setCheckState(m_checkState == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    QHeaderView::mouseReleaseEvent(event);
}

void ZvCheckBoxHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    // drawCheckBox() works out the hover look from the cursor's position, so the section is
    // repainted on each move.
    if (m_checkBoxSection >= 0)
        updateSection(m_checkBoxSection);
    QHeaderView::mouseMoveEvent(event);
}
