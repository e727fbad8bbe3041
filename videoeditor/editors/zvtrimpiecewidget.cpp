/*
 * Shows one trim segment as a row, with its times in labels or in editable fields beside a range
 * bar and a thumbnail. The time fields, tied together by TrimFields, hold the range, and
 * showRange() copies it from there to the labels and the bar. Changes that TrimFields reports are
 * shown first and then passed on as the row's own signals, while values from outside come in
 * through init() and the two slots. A left click on the row or its bar is sent out as itemClicked.
 */
#include "editors/zvtrimpiecewidget.h"

#include "editors/keyfilter.h"
#include "editors/trimfields.h"
#include "framework/clockformat.h"
#include "ui_zvtrimpiecewidget.h"

#include <QMouseEvent>
#include <QPainter>

ZvTrimPieceWidget::ZvTrimPieceWidget(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::ZvTrimPieceWidget>())
{
    m_ui->setupUi(this);
    m_ui->sliderTrimRange->setTrimRangeShowOnly(true);
    // The bar and the thumbnail are plain children, so eventFilter() is where the row gets at
    // their presses and painting.
    m_ui->sliderTrimRange->installEventFilter(this);
    m_ui->labelThumbnail->installEventFilter(this);
    for (QWidget *field : {m_ui->tmTrimStart, m_ui->tmTrimEnd, m_ui->tmTrimDuration})
        keepReturnKey(field);
    setSelected(false);

    m_fields = std::make_unique<TrimFields>(m_ui->tmTrimStart, m_ui->tmTrimEnd, m_ui->tmTrimDuration);
    // Slots run in the order they were connected, so labels and bar already show the new range
    // when a listener of trimStartChanged or trimEndChanged looks at the row.
    connect(m_fields.get(), &TrimFields::startChanged, this, &ZvTrimPieceWidget::showRange);
    connect(m_fields.get(), &TrimFields::endChanged, this, &ZvTrimPieceWidget::showRange);
    connect(m_fields.get(), &TrimFields::startChanged, this, &ZvTrimPieceWidget::trimStartChanged);
    connect(m_fields.get(), &TrimFields::endChanged, this, &ZvTrimPieceWidget::trimEndChanged);
}

// Defined here because unique_ptr needs the complete Ui class and TrimFields to delete them, and
// the header only declares both.
ZvTrimPieceWidget::~ZvTrimPieceWidget() = default;

bool ZvTrimPieceWidget::init(const QString &name, int duration, int start, int end, int minimumLength,
                             ZvTrimMediaItem *item)
{
    m_item = item;
    setName(name);
    // The limits come before the range, so that setRange() below meets those of this source and
    // not those of an earlier init().
    m_fields->setLimits(duration, minimumLength);
    m_ui->sliderTrimRange->setRange(0, duration);
    setRange({start, end});
    return true;
}

TrimRange ZvTrimPieceWidget::range() const
{
    return m_fields->range();
}

bool ZvTrimPieceWidget::setThumbnail(const QImage &image, bool valid)
{
    m_thumbnail = image;
    m_thumbnailValid = valid;
    m_ui->labelThumbnail->update();
    return true;
}

void ZvTrimPieceWidget::setName(const QString &name)
{
    m_ui->labelName->setText(name);
}

void ZvTrimPieceWidget::setSelected(bool editable)
{
    for (QWidget *label : {m_ui->labelPieceTrimStart, m_ui->labelPieceTrimEnd, m_ui->labelPieceTrimDuration})
        label->setVisible(!editable);
    for (QWidget *field : {m_ui->tmTrimStart, m_ui->tmTrimEnd, m_ui->tmTrimDuration})
        field->setVisible(editable);
}

void ZvTrimPieceWidget::onTrimStartChanged(int value)
{
    // The other end is read back from the fields, so one end moves alone: 15 on a row of 10 to 40
    // gives {15, 40}.
    setRange({value, trimEnd()});
}

void ZvTrimPieceWidget::onTrimEndChanged(int value)
{
    setRange({trimStart(), value});
}

void ZvTrimPieceWidget::setRange(const TrimRange &range)
{
    m_fields->setRange(range);
    // Setting the fields from code emits nothing, so labels and bar have to be brought up to date
    // by hand.
    showRange();
}

void ZvTrimPieceWidget::showRange()
{
    const auto [start, end] = range();
    m_ui->labelPieceTrimStart->setText(clockText(start));
    m_ui->labelPieceTrimEnd->setText(clockText(end));
    m_ui->labelPieceTrimDuration->setText(clockText(end - start));
    m_ui->sliderTrimRange->setUsableRange(start, end);
}

bool ZvTrimPieceWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The image is stretched over the whole label, and returning true stops the label from
    // painting over it. Without an image the label paints itself.
    if (watched == m_ui->labelThumbnail && event->type() == QEvent::Paint && !m_thumbnail.isNull()) {
        QPainter painter(m_ui->labelThumbnail);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(m_ui->labelThumbnail->rect(), m_thumbnail);
        return true;
    }
    // A press on the bar also counts as a click on the row. The event is not consumed, so the bar
    // still receives it.
    if (watched == m_ui->sliderTrimRange && event->type() == QEvent::MouseButtonPress)
        mousePressEvent(static_cast<QMouseEvent *>(event));
    return false;
}

void ZvTrimPieceWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit itemClicked(this);
    else
        QFrame::mousePressEvent(event);
}

void ZvTrimPieceWidget::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
