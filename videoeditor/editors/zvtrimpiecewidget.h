#pragma once

#include "preview/trimrange.h"

#include <QFrame>
#include <QImage>

#include <memory>

class TrimFields;
class ZvTrimMediaItem;

namespace Ui {
class ZvTrimPieceWidget;
}

/// One segment in the clip editor's list. Times are whole seconds of the source.
class ZvTrimPieceWidget : public QFrame
{
    Q_OBJECT

public:
    explicit ZvTrimPieceWidget(QWidget *parent = nullptr);
    ~ZvTrimPieceWidget() override;

    /// The item is the segment item that the row was made from, if any. It is not owned.
    bool init(const QString &name, int duration, int start, int end, int minimumLength, ZvTrimMediaItem *item);

    TrimRange range() const;
    int trimStart() const { return range().start; }
    int trimEnd() const { return range().end; }
    ZvTrimMediaItem *pieceItem() const { return m_item; }

    QImage thumbnail() const { return m_thumbnail; }
    /// Whether the thumbnail is a frame of the source, not a stand-in.
    bool isThumbnailValid() const { return m_thumbnailValid; }
    bool setThumbnail(const QImage &image, bool valid);

    void setName(const QString &name);
    /// The selected row shows fields in place of its labels.
    void setSelected(bool editable);

public slots:
    // These take the value as it is, and emit nothing.
    void onTrimStartChanged(int value);
    void onTrimEndChanged(int value);

signals:
    void trimStartChanged(int value);
    void trimEndChanged(int value);
    void itemClicked(ZvTrimPieceWidget *pItem);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setRange(const TrimRange &range);
    void showRange();

    const std::unique_ptr<Ui::ZvTrimPieceWidget> m_ui;
    std::unique_ptr<TrimFields> m_fields;
    ZvTrimMediaItem *m_item = nullptr;
    QImage m_thumbnail;
    bool m_thumbnailValid = false;
};
