/*
 * Paints the output cell and runs the rename editor for it. In list mode the cell is a card with a
 * separator picture, the cell's text and the lines from details(); in other modes, or for an index
 * without an item, the stock delegate paints it. A rename passes through createEditor,
 * setEditorData and setModelData, and reaches the model only as a trimmed, non-empty name that the
 * validator accepts.
 */
#include "view/zvvideoitemoutputdelegate.h"

#include "model/zvvideomodel.h"
#include "view/zvvideoview.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

QStringList ZvVideoItemOutputDelegate::details(const ZvVideoModelItem &item)
{
    QStringList lines;
    // A 1280 by 720 output gives "1280*720" above the trimmed length. Without an output, the
    // trimmed length is the only line.
    if (const COOutput *output = item.output(0, false); output && !output->keepsSourceSize())
        lines << QStringLiteral("%1*%2").arg(output->width).arg(output->height);
    return lines << item.data(ZvVideoModelItem::zvvideo_column_trimmed_length, Qt::DisplayRole).toString();
}

void ZvVideoItemOutputDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    constexpr QMargins textMargins(10, 0, 5, 0);
    const ZvVideoModelItem *item = itemFromIndex(index);
    if (!isListMode() || !item) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    drawSeparator(painter, option, index);
    drawLines(painter, option, shifted(option.rect - textMargins, index), index.data().toString(), details(*item));
}

void ZvVideoItemOutputDelegate::drawSeparator(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    const ZvVideoView *view = videoView();
    QPixmap picture = view->imgItemSeperatorLine();
    // Hover is tested first, so a selected row under the cursor gets the hover picture.
    if (option.state & QStyle::State_MouseOver)
        picture = view->imgItemSeperatorLineH();
    else if (option.state & QStyle::State_Selected)
        picture = view->imgItemSeperatorLineS();

    const int margin = isTopLevel(index) ? view->itemSeperatorMargin() : view->subItemSeperatorMargin();
    // The picture is stretched to this height: an 80 high cell with a margin of 10 gives a 60 high
    // line.
    QRect line = option.rect.adjusted(0, margin, 0, -margin);
    line.setWidth(shownSize(picture).width());
    painter->drawPixmap(shifted(line, index), picture);
}

QWidget *ZvVideoItemOutputDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                 const QModelIndex &) const
{
    return new QLineEdit(parent);
}

void ZvVideoItemOutputDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static const QRegularExpression baseName(R"([^\?\\\/\:\"\|\*<>]{1,50})");
    auto *line = static_cast<QLineEdit *>(editor);
    line->setText(index.data(Qt::EditRole).toString());
    // Qt may load the editor again while it is open, so the validator is made once; the line edit
    // owns it.
    if (!line->validator())
        line->setValidator(new QRegularExpressionValidator(baseName, line));
}

void ZvVideoItemOutputDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // While a name is over-long from the start, the line edit lets any character through, "/" too.
    const auto *line = static_cast<QLineEdit *>(editor);
    // Three spaces satisfy the validator but trim to nothing, so the old name stays.
    if (const QString name = line->text().trimmed(); !name.isEmpty() && line->hasAcceptableInput())
        model->setData(index, name, Qt::EditRole);
}

void ZvVideoItemOutputDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                     const QModelIndex &index) const
{
    editor->setGeometry(shifted(verticallyCentred(option.rect, editor->sizeHint().height()), index));
}
