// What the window shows on a screen of more than one pixel to the point. Run under QT_SCALE_FACTOR.

#include "app/appdriver.h"
#include "framework/wkresourcemgr.h"
#include "support/testmain.h"

#include <QApplication>

namespace {

/// Around the pixels that differ from the top left one, in the picture's own pixels.
QRect boundsOfDrawing(const QImage &picture)
{
    const QColor ground = picture.pixelColor(0, 0);
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor color = picture.pixelColor(x, y);
            const int difference = std::abs(color.red() - ground.red()) + std::abs(color.green() - ground.green())
                                   + std::abs(color.blue() - ground.blue());
            if (difference > 12)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

/// The widget's own drawing without its children, in the pixels of the screen.
QImage ownDrawing(QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatio();
    QImage picture(widget->size() * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(widget->palette().window().color());
    widget->render(&picture, {}, {}, QWidget::DrawWindowBackground);
    return picture;
}

} // namespace

class ZoomTest : public QObject
{
    Q_OBJECT

private slots:
    void gettingStartedLogoFollowsTheZoomOnce()
    {
        const AppDriver app;
        const QRect logo = boundsOfDrawing(QImage(WkResourceMgr::productResourceRoot() + "/getting_start_bg.png"));
        QVERIFY(!logo.isEmpty());

        QWidget *page = app.find("frmGettingStarted");
        const QRect shown = boundsOfDrawing(ownDrawing(page));
        const qreal ratio = page->devicePixelRatio();
        qInfo() << "At" << ratio << "the logo of" << logo.size() << "shows as" << shown.size();
        QVERIFY(std::abs(shown.width() - logo.width() * ratio) <= 2);
        QVERIFY(std::abs(shown.height() - logo.height() * ratio) <= 2);
    }
};

RECASTER_TEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
