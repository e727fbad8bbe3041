/*
 * Adds the chapters to a DVD title: the container appears as one extra child row behind those of
 * the base class, and check states pass between the two. A title without a container behaves like
 * a plain media row.
 */
#include "model/zvdvditem.h"

QVariant ZvDVDChapterItemContainer::data(const QString &columnKey, int role) const
{
    return columnKey == zvvideo_column_name && role == Qt::DisplayRole ? name() : QVariant();
}

bool ZvDVDChapterItemContainer::setData(const QString &columnKey, const QVariant &value, int role)
{
    return setCheckCell(columnKey, value, role);
}

ZvDVDChapterItemContainer *ZvDVDTitleItem::createChapterContainer()
{
    if (!m_chapters) {
        m_chapters = new ZvDVDChapterItemContainer(model(), this);
        m_chapters->setParentItem(this);
    }
    return m_chapters;
}

void ZvDVDTitleItem::setListed(bool listed)
{
    ZvDiscMediaItem::setListed(listed);
    if (m_chapters)
        m_chapters->setListed(listed);
}

int ZvDVDTitleItem::itemCount() const
{
    return ZvDiscMediaItem::itemCount() + (m_chapters ? 1 : 0);
}

ZvVideoModelItem *ZvDVDTitleItem::item(int row) const
{
    // With two base rows the container is row 2 and itemCount() is 3; itemIndex() must answer the
    // same 2.
    return row == ZvDiscMediaItem::itemCount() ? m_chapters : ZvDiscMediaItem::item(row);
}

int ZvDVDTitleItem::itemIndex(const ZvVideoModelItem *child) const
{
    // The null test matters without a container: a null child would otherwise equal the null
    // m_chapters and get a row.
    return child && child == m_chapters ? ZvDiscMediaItem::itemCount() : ZvDiscMediaItem::itemIndex(child);
}

void ZvDVDTitleItem::onItemCheckStateChanged(ZvVideoModelItem *child, Qt::CheckState state)
{
    if (child == m_chapters)
        setCheckState(state);
}

void ZvDVDTitleItem::setCheckState(Qt::CheckState state)
{
    // Ends the exchange when the container reports a state that the title already has.
    if (state == checkState())
        return;
    // A partial state stems from a mix of chapters, and passing it down would disturb that mix.
    if (m_chapters && state != Qt::PartiallyChecked)
        m_chapters->setCheckState(state);
    ZvDiscMediaItem::setCheckState(state);
}

void ZvDVDTitleItem::onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark)
{
    ZvDiscMediaItem::onApplyWatermark2All(source, watermark);
    if (m_chapters)
        m_chapters->onApplyWatermark2All(source, watermark);
}
