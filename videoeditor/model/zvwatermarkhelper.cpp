/*
 * Carries a watermark's settings from one helper to another and writes them into an AVWaterMark
 * record. The text image is made on demand and copied by content, so that each helper keeps a file
 * of its own. Taking over a look or a place leaves the record alone until activate() or place() is
 * called.
 */
#include "model/zvwatermarkhelper.h"

#include "framework/wksettings.h"

#include <QTemporaryFile>

using namespace Qt::StringLiterals;

void ZvWatermarkHelper::ensureTextImageFile()
{
    if (!textImagePath.isEmpty())
        return;
    QTemporaryFile file(WkSettings::outputTempDir() + "/XXXXXX.png"_L1);
    // Otherwise the file would be deleted when the local object goes out of scope.
    file.setAutoRemove(false);
    if (file.open())
        textImagePath = file.fileName();
}

void ZvWatermarkHelper::removeTextImageFile()
{
    if (!textImagePath.isEmpty())
        QFile::remove(textImagePath);
}

void ZvWatermarkHelper::copyTextImageFile(const ZvWatermarkHelper &other)
{
    // With equal paths, the removal below would delete the very file that is to be copied.
    if (other.textImagePath == textImagePath || !QFile::exists(other.textImagePath))
        return;
    ensureTextImageFile();
    if (textImagePath.isEmpty())
        return;
    // QFile::copy() does not overwrite, and ensureTextImageFile() may just have created an empty
    // file here.
    removeTextImageFile();
    QFile::copy(other.textImagePath, textImagePath);
}

void ZvWatermarkHelper::takeLook(const ZvWatermarkHelper &other)
{
    enabled = other.enabled;
    textMode = other.textMode;
    text = other.text;
    font = other.font;
    color = other.color;
    copyTextImageFile(other);
    picturePath = other.picturePath;
}

void ZvWatermarkHelper::takePlace(const ZvWatermarkHelper &other)
{
    left = other.left;
    top = other.top;
    width = other.width;
    height = other.height;
}

void ZvWatermarkHelper::activate(AVWaterMark &watermark)
{
    watermark.file = nullptr;
    const QString &path = textMode ? textImagePath : picturePath;
    if (!enabled || path.isEmpty() || (textMode && text.isEmpty()))
        return;
    activeFile = path.toUtf8();
    watermark.file = activeFile.constData();
}

void ZvWatermarkHelper::place(AVWaterMark &watermark, const QSize &frame) const
{
    // A fraction that was made from a whole pixel can come back a hair below it.
    constexpr double roundingError = 1e-6;
    // With a fraction of 0.29 and a length of 100 the product is 28.999999999999996, which int()
    // alone would cut to 28 instead of 29.
    const auto pixels = [](int length, double fraction) { return int(length * fraction + roundingError); };
    watermark.x = pixels(frame.width(), left);
    watermark.y = pixels(frame.height(), top);
    watermark.width = pixels(frame.width(), width);
    watermark.height = pixels(frame.height(), height);
}
