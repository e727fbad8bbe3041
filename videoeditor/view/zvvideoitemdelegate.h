#pragma once

#include <QStyledItemDelegate>

class ZvVideoModel;
class ZvVideoModelItem;
class ZvVideoView;

/// What the delegates of ZvVideoView share. In list mode the view has painted the card, and a
/// delegate adds only its content. They keep no state about rows.
class ZvVideoItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// Must be set before the delegate paints.
    void setVideoView(ZvVideoView *view) { m_view = view; }
    ZvVideoView *videoView() const { return m_view; }
    static ZvVideoModelItem *itemFromIndex(const QModelIndex &index);

    /// Shows the tool tip as plain text, whatever a file's name looks like.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    ZvVideoModel *videoModel() const;
    bool isListMode() const;
    bool isTopLevel(const QModelIndex &index) const;
    /// The rectangle moved down by the skin's offset for this row, in list mode.
    QRect shifted(const QRect &rect, const QModelIndex &index) const;
    /// A cell's rectangle as events and editors get it, less the strip that closes a group.
    QRect withoutGroupStrip(const QRect &rect, const QModelIndex &index) const;
    static QRect verticallyCentred(const QRect &cell, int height);

    QColor textColor(const QStyleOptionViewItem &option) const;
    /// Draws a name with the details that are not empty below it, each elided in the middle.
    void drawLines(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect, const QString &name,
                   QStringList details = {}) const;
    /// The cell's background and selection alone.
    void drawPanel(QPainter *painter, QStyleOptionViewItem option) const;
    static QStyleOptionViewItem withoutHighlight(QStyleOptionViewItem option);
    static void drawScaled(QPainter *painter, const QRect &rect, const QImage &image);

private:
    ZvVideoView *m_view = nullptr;
};
