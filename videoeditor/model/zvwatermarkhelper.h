#pragma once

#include "mediabridge/ciinput.h"

#include <QColor>
#include <QFont>
#include <QSize>

/// A watermark as the user made it. Its text-image file is its own and goes with it, which is why
/// it cannot be copied: takeLook() and takePlace() take over another one's settings.
struct ZvWatermarkHelper
{
    ZvWatermarkHelper() = default;
    ~ZvWatermarkHelper() { removeTextImageFile(); }
    Q_DISABLE_COPY_MOVE(ZvWatermarkHelper)

    bool enabled = false;
    bool textMode = true; ///< False shows the picture file.
    QString text;
    QFont font{QStringLiteral("Arial"), 48, QFont::Bold};
    QColor color = Qt::white;
    QString textImagePath; ///< The temporary PNG into which the editors render the text.
    QString picturePath;
    QByteArray activeFile; ///< The bytes behind AVWaterMark::file.

    // Fractions of the output frame.
    double left = 0;
    double top = 0;
    double width = 1;
    double height = 1;

    /// Leaves the path empty when no file can be made.
    void ensureTextImageFile();
    void removeTextImageFile();
    void copyTextImageFile(const ZvWatermarkHelper &other);

    /// Takes over everything but the fractions. Follow it with activate().
    void takeLook(const ZvWatermarkHelper &other);
    void takePlace(const ZvWatermarkHelper &other);

    /// Points the record at the picture to draw, or at none. The pointer holds until the next call.
    void activate(AVWaterMark &watermark);
    /// Sets the record's pixel rectangle from the fractions.
    void place(AVWaterMark &watermark, const QSize &frame) const;
};
