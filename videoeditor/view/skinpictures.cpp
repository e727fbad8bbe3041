/*
 * Reads the picture files that the skin names, as one pixmap for each state or as a thumbnail
 * image, and helps to size and place them. Both load() methods go through readPicture() and
 * replace a picture only when its file could be read. The text is stored before that is known, so
 * a property reads back what was set even if no picture changed.
 */
#include "view/skinpictures.h"

#include "framework/wkresourcemgr.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QtMath>

namespace {

QImage readPicture(const QString &path)
{
    QImageReader reader(path);
    if (!reader.format().startsWith("svg"))
        return reader.read();

    // The ratio is rounded up: a 16x16 drawing at 1.5 is rendered at 32x32 with ratio 2, and still
    // takes 16x16 on screen.
    const int density = qCeil(qApp->devicePixelRatio());
    reader.setScaledSize(reader.size() * density);
    QImage picture = reader.read();
    picture.setDevicePixelRatio(density);
    return picture;
}

} // namespace

SkinPictures::SkinPictures(int needed, int used) : m_pictures(std::max(needed, used)), m_needed(needed) {}

SkinPictures SkinPictures::exactly(int count)
{
    SkinPictures pictures(count);
    pictures.m_exact = true;
    return pictures;
}

void SkinPictures::load(const QString &text)
{
    m_text = text;
    const QStringList paths = text.split('*');
    if (paths.size() < m_needed || (m_exact && paths.size() != m_needed))
        return;
    for (qsizetype state = 0; state < std::min(paths.size(), m_pictures.size()); ++state) {
        if (const QImage picture = readPicture(paths[state]); !picture.isNull())
            m_pictures[state] = QPixmap::fromImage(picture);
    }
}

void SkinThumbnail::load(const QString &path)
{
    m_text = path;
    if (QImage picture = readPicture(path); !picture.isNull()) {
        // Thumbnails are always scaled to their place, like those of the sources.
        picture.setDevicePixelRatio(1);
        m_image = picture;
    }
}

QImage SkinThumbnail::image() const
{
    // The default file is read on the first call that finds no picture; a later load() can still
    // replace it.
    if (m_image.isNull() && !m_defaultFile.isEmpty())
        m_image.load(WkResourceMgr::productResourceRoot() + "/ZvVideoEditor/" + m_defaultFile);
    return m_image;
}

int zoomed(int length)
{
    return int(length * WkResourceMgr::getZoomDPI());
}

QSize zoomed(QSize size)
{
    return {zoomed(size.width()), zoomed(size.height())};
}

QSize shownSize(const QPixmap &picture)
{
    return picture.deviceIndependentSize().toSize();
}

QRect centredOn(QPoint centre, QSize size)
{
    QRect rect({}, size);
    rect.moveCenter(centre);
    return rect;
}
