#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>

/// The pictures of one skin property, one for each state. A file that cannot be read leaves its
/// picture as it was. Vector files are rendered for the densest screen. GUI thread only.
class SkinPictures
{
public:
    enum RowState { Normal = 0, Hover, Selected, SelectedInactive };
    enum ButtonState { Disabled = 2 };
    enum CheckState { Checked = 0, Unchecked, Partial };

    /// A text with fewer than `needed` paths changes no picture; paths beyond `used` are ignored.
    explicit SkinPictures(int needed, int used = 0);
    /// Here a text with too many paths changes nothing either.
    static SkinPictures exactly(int count);

    QString text() const { return m_text; }
    void load(const QString &text);
    QPixmap picture(int state = Normal) const { return m_pictures.value(state); }

private:
    QString m_text;
    QList<QPixmap> m_pictures;
    int m_needed;
    bool m_exact = false;
};

/// A thumbnail of the skin, with a file of the resources to stand in until the skin gives one.
class SkinThumbnail
{
public:
    explicit SkinThumbnail(QString defaultFile) : m_defaultFile(std::move(defaultFile)) {}

    QString text() const { return m_text; }
    void load(const QString &path);
    QImage image() const;

private:
    QString m_defaultFile;
    QString m_text;
    mutable QImage m_image;
};

/// A length, or a size, times the zoom factor, truncated.
int zoomed(int length);
QSize zoomed(QSize size);
/// The size that a picture has on screen, whatever its density.
QSize shownSize(const QPixmap &picture);
QRect centredOn(QPoint centre, QSize size);
