/*
 * Gives the row delegates a common way to reach the view and its model, to place content in a cell
 * and to draw text, pictures and the cell's panel. Everything hangs on the view pointer:
 * videoModel() turns a missing view into null, and isListMode() is false without a model.
 * shifted() and withoutGroupStrip() ask isListMode() first, so report mode leaves their rectangles
 * unchanged.
 */
#include "view/zvvideoitemdelegate.h"

#include "model/zvvideomodel.h"
#include "view/zvvideoview.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

ZvVideoModelItem *ZvVideoItemDelegate::itemFromIndex(const QModelIndex &index)
{
    // The cast gives null for an index without a model and for one from another model class, such
    // as a proxy, so callers must test the result.
    const auto *model = qobject_cast<const ZvVideoModel *>(index.model());
    return model ? model->itemByModelIndex(index) : nullptr;
}

bool ZvVideoItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    const QString text = index.data(Qt::ToolTipRole).toString();
    if (event->type() != QEvent::ToolTip || text.isEmpty())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // QToolTip guesses whether a text is rich; converting it first escapes markup characters, so a
    // name with angle brackets appears as typed.
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text), view->viewport(), option.rect);
    return true;
}

ZvVideoModel *ZvVideoItemDelegate::videoModel() const
{
    return m_view ? m_view->zvVideoModel() : nullptr;
}

// True only with both a view and a model set, so code behind it may use them without a test.
bool ZvVideoItemDelegate::isListMode() const
{
    return videoModel() && m_view->viewMode() != ZvVideoView::ViewMode_Report;
}

// Needs a model, so callers ask isListMode() first.
bool ZvVideoItemDelegate::isTopLevel(const QModelIndex &index) const
{
    return videoModel()->isItemFirstLevelItem(index);
}

QRect ZvVideoItemDelegate::shifted(const QRect &rect, const QModelIndex &index) const
{
    return isListMode() ? rect.translated(0, isTopLevel(index) ? m_view->itemOffsetY() : m_view->subItemOffsetY())
                        : rect;
}

QRect ZvVideoItemDelegate::withoutGroupStrip(const QRect &rect, const QModelIndex &index) const
{
    const bool hasStrip = isListMode() && m_view->isItemVisibleGroupLastItem(index);
    return hasStrip ? rect.adjusted(0, 0, 0, -m_view->openItemBottomHeight()) : rect;
}

QRect ZvVideoItemDelegate::verticallyCentred(const QRect &cell, int height)
{
    return centredOn(cell.center(), {cell.width(), height});
}

// The order decides when states overlap: a selected row under the mouse takes its selection
// colour, not the hover one. The view must be set in both modes.
QColor ZvVideoItemDelegate::textColor(const QStyleOptionViewItem &option) const
{
    const bool list = isListMode();
    if ((option.state & QStyle::State_Selected) && (option.state & QStyle::State_Active))
        return list ? m_view->itemFontColorS() : m_view->reportItemFontColorS();
    if (option.state & QStyle::State_Selected)
        return list ? m_view->itemFontColorI() : m_view->reportItemFontColorI();
    if (option.state & QStyle::State_MouseOver)
        return list ? m_view->itemFontColorH() : m_view->reportItemFontColorH();
    return list ? m_view->itemFontColor() : m_view->reportItemFontColor();
}

void ZvVideoItemDelegate::drawLines(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                    const QString &name, QStringList details) const
{
    constexpr double detailOpacity = 0.68;
    constexpr int leading = 2;
    details.removeAll(QString());
    const QFontMetrics metrics = painter->fontMetrics();
    const int lineHeight = metrics.height() + leading;
    // The block is centred as a whole, then cut to its first line, which drawLine moves down after
    // each text. With a font height of 16, a name and two details make 3 * 18 = 54 pixels.
    QRect line = verticallyCentred(rect, lineHeight * int(details.size() + (name.isEmpty() ? 0 : 1)));
    line.setHeight(lineHeight);
    const auto drawLine = [&](const QString &text) {
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          metrics.elidedText(text, Qt::ElideMiddle, line.width()));
        line.translate(0, lineHeight);
    };

    painter->save();
    painter->setPen(option.state & QStyle::State_Enabled ? textColor(option)
                                                         : option.palette.color(QPalette::Disabled, QPalette::Text));
    if (!name.isEmpty())
        drawLine(name);
    // Set after the name is drawn, so only the details are faded; restore() undoes it along with
    // the pen.
    painter->setOpacity(detailOpacity);
    for (const QString &detail : std::as_const(details))
        drawLine(detail);
    painter->restore();
}

void ZvVideoItemDelegate::drawPanel(QPainter *painter, QStyleOptionViewItem option) const
{
    option.features.setFlag(QStyleOptionViewItem::HasCheckIndicator, false);
    option.icon = {};
    option.text.clear();
    m_view->style()->drawControl(QStyle::CE_ItemViewItem, &option, painter, m_view);
}

QStyleOptionViewItem ZvVideoItemDelegate::withoutHighlight(QStyleOptionViewItem option)
{
    option.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    return option;
}

void ZvVideoItemDelegate::drawScaled(QPainter *painter, const QRect &rect, const QImage &image)
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(rect, image);
    painter->restore();
}
