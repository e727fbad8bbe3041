/*
 * Makes pictures whose content is known by place and colour, measures colours in what an editor
 * shows or writes, and fills in an editor's fields. A test typically opens an editor on
 * makeQuarters(), changes something through the input helpers, and then asks shows() or boundsOf()
 * where a colour ended up. Colours are compared with a tolerance, because encoding and scaling
 * shift them.
 */
#pragma once

#include "support/workbench.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

/// 320 by 240, in quarters: red and green above blue and grey.
inline QString makeQuarters(const QString &name, double seconds, const QString &moreFilters = {})
{
    // The lower right quarter stays the grey of the source. Further filters are joined on
    // directly, so they must begin with a comma.
    const QString boxes =
        "drawbox=0:0:160:120:red:fill,drawbox=160:0:160:120:lime:fill,drawbox=0:120:160:120:blue:fill";
    return TestMedia::makeClip(
        name, {.seconds = seconds, .frameRate = 5, .picture = "color=c=gray", .options = {"-vf", boxes + moreFilters}});
}

inline const QColor grey(128, 128, 128);

/// The colour around a point, which is given in fractions of the picture.
inline QColor colorAt(const QImage &picture, double x, double y)
{
    // Averages 3 by 3 pixels: 0.25 of a width of 320 gives the columns 79 to 81. Fractions of 0 or
    // 1 would reach outside the picture, where the copy is blank.
    return TestMedia::meanColor(picture, {int(x * picture.width()) - 1, int(y * picture.height()) - 1, 3, 3});
}

inline bool shows(const QImage &picture, double x, double y, const QColor &color)
{
    return !picture.isNull() && TestMedia::isNear(colorAt(picture, x, y), color, 32);
}

/// Around all pixels of that colour.
inline QRect boundsOf(const QImage &picture, const QColor &color)
{
    // Stays null when no pixel matches. A single stray match is enough to stretch it.
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (TestMedia::isNear(picture.pixelColor(x, y), color, 40))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

inline QString makePicture(const QString &name, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.save(TestEnvironment::path(name));
    return TestEnvironment::path(name);
}

inline void choose(const QWidget &parent, const QString &name, const QString &entry)
{
    auto *list = child<QComboBox>(&parent, name);
    // The entry is looked up first, because a list that is not editable ignores an unknown text
    // without a word.
    QVERIFY2(list->isEnabled() && list->findText(entry) >= 0, qPrintable(entry + " is out of reach"));
    list->setCurrentText(entry);
}

/// The rectangle in the four fields whose names begin like this.
inline QRect zoneIn(const QWidget &parent, const QString &prefix)
{
    const auto value = [&](const char *side) { return child<QSpinBox>(&parent, prefix + side)->value(); };
    return {value("Left"), value("Top"), value("Width"), value("Height")};
}

inline void typeWatermark(const QWidget &parent, const QString &text)
{
    auto *field = child<QLineEdit>(&parent, "edtWatermarkText");
    field->selectAll();
    QTest::keyClicks(field, text);
}

/// Types seconds below a minute into a time field.
inline void enterSeconds(const QWidget &parent, const QString &name, int seconds)
{
    auto *field = child<QTimeEdit>(&parent, name);
    QVERIFY2(field->isVisible(), qPrintable(name + " is out of reach"));
    // Hours and minutes keep their values. Two digits, such as "05", fill the section, and Return
    // finishes the edit.
    field->setSelectedSection(QTimeEdit::SecondSection);
    QTest::keyClicks(field, QString::asprintf("%02d", seconds));
    QTest::keyClick(field, Qt::Key_Return);
}
