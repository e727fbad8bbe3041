/*
 * Drives the video viewers, seeking bars and time field with synthetic mouse and key input or
 * direct calls, and reads the outcome from their properties, signals or a grabbed image. Zones are
 * given in the coordinates of a logic frame; ZonePane shows that frame at half size, and its
 * onScreen turns logic points into widget points for the mouse and the pixel checks.
 */
#include "support/mouse.h"
#include "support/testmain.h"
#include "widgetry/wkautotimeeidt.h"
#include "widgetry/wkplayseekingbar.h"
#include "widgetry/wktrimseekingbar.h"
#include "widgetry/wkvideofullscreenviewer.h"
#include "widgetry/wkvideooperationviewer.h"

#include <QSignalSpy>

namespace {

QImage filled(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

/// A logic frame of 800 by 400 that is shown at half its size.
struct ZonePane : WkVideoOperationViewer
{
    explicit ZonePane(const QRect &zone)
    {
        // The margins come on top, so that the video itself gets 400 by 200 and the factor of one
        // half in onScreen holds.
        resize(QSize(400, 200).grownBy(contentsMargins()));
        setInputVideo({400, 200}, false, false, false);
        setLogicVideo({800, 400}, 2, 1, zone, {32, 24});
    }

    QPointF onScreen(const QPoint &logic) const { return videoRect().topLeft() + QPointF(logic) / 2; }
};

} // namespace

class WidgetryTest : public QObject
{
    Q_OBJECT

private slots:
    void viewerKeepsTheAspect_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("aspect");
        QTest::addColumn<QList<bool>>("layout");
        QTest::addColumn<QRect>("painted");

        const QList<bool> flat{false, false, false};
        QTest::newRow("square pixels") << QSize(100, 50) << QSize(0, 0) << flat << QRect(0, 100, 400, 200);
        QTest::newRow("anamorphic") << QSize(720, 576) << QSize(1, 2) << flat << QRect(100, 0, 200, 400);
        // Each eye is 2:1 at full size, so two side by side make 4:1, which is 400 by 100 in the
        // square viewer. In the half width row both eyes share one 2:1 picture.
        QTest::newRow("side by side") << QSize(100, 50) << QSize(2, 1) << QList{true, false, false}
                                      << QRect(0, 150, 400, 100);
        QTest::newRow("top and bottom") << QSize(100, 50) << QSize(2, 1) << QList{true, true, false}
                                        << QRect(0, 0, 400, 400);
        QTest::newRow("half width") << QSize(100, 50) << QSize(2, 1) << QList{true, false, true}
                                    << QRect(0, 100, 400, 200);
    }

    void viewerKeepsTheAspect()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, aspect);
        QFETCH(QList<bool>, layout);
        QFETCH(QRect, painted);

        WkVideoViewer viewer;
        viewer.resize(400, 400);
        const QSize hint = viewer.calcVideoHint(size, aspect.width(), aspect.height());
        viewer.setInputVideo(hint, layout[0], layout[1], layout[2]);
        viewer.onUpdateVideo(filled(hint, Qt::red));

        const QImage shot = viewer.grab().toImage();
        QRect red;
        // The middle row and the middle column are enough to find a centred rectangle. For the
        // first row of data they give x 0 to 399 and y 100 to 299; a pixel of another colour adds
        // an empty rectangle, which changes nothing.
        for (int i = 0; i < 400; ++i) {
            for (const QPoint point : {QPoint(i, 200), QPoint(200, i)})
                red |= shot.pixelColor(point) == Qt::red ? QRect(point, point) : QRect();
        }
        QCOMPARE(red, painted);
    }

    void mouseMovesAndResizesTheZone_data()
    {
        QTest::addColumn<bool>("keepAspect");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("zone");

        QTest::newRow("move") << false << QPoint(300, 150) << QPoint(340, 170) << QRect(240, 120, 200, 100);
        QTest::newRow("move stops at the frame")
            << true << QPoint(300, 150) << QPoint(900, -90) << QRect(600, 0, 200, 100);
        QTest::newRow("beside the zone") << false << QPoint(700, 300) << QPoint(600, 200) << QRect(200, 100, 200, 100);
        QTest::newRow("left edge") << false << QPoint(200, 150) << QPoint(100, 190) << QRect(100, 100, 300, 100);
        QTest::newRow("corner") << false << QPoint(400, 200) << QPoint(500, 400) << QRect(200, 100, 300, 300);
        // The right and bottom sides stay at 400 and 200, so the minimum of 32 by 24 puts the top
        // left corner at 368, 176.
        QTest::newRow("minimum") << false << QPoint(200, 100) << QPoint(700, 390) << QRect(368, 176, 32, 24);
        QTest::newRow("corner at ratio") << true << QPoint(400, 200) << QPoint(500, 210) << QRect(200, 100, 300, 150);
        // A width of 300 asks for a height of 150, which is spread evenly about the zone's middle
        // at 150, so the top moves to 75.
        QTest::newRow("edge at ratio") << true << QPoint(400, 150) << QPoint(500, 150) << QRect(200, 75, 300, 150);
        QTest::newRow("frame limits ratio") << true << QPoint(200, 100) << QPoint(-300, -300) << QRect(0, 0, 400, 200);
        // At 2:1 the minimum height of 24 needs a width of 48, more than the minimum width of 32.
        QTest::newRow("minimum at ratio") << true << QPoint(400, 200) << QPoint(0, 0) << QRect(200, 100, 48, 24);
    }

    void mouseMovesAndResizesTheZone()
    {
        QFETCH(bool, keepAspect);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, zone);

        const QRect initial(200, 100, 200, 100);
        ZonePane pane(initial);
        pane.setFocusZoneKeepAspectRatioByLogic(keepAspect, 2, 1, true);
        const QSignalSpy changes(&pane, &ZonePane::focusRectChanged);
        dragMouse(&pane, pane.onScreen(from), pane.onScreen(to));
        QCOMPARE(pane.focusRect(), zone);
        // A drag that leaves the zone alone may send no signal, and last() needs an entry, so the
        // initial zone stands in.
        QCOMPARE(changes.isEmpty() ? initial : changes.last().first().toRect(), zone);
    }

    void aspectRuleReshapesAllButAnInitialZone()
    {
        const QRect whole(0, 0, 720, 576);
        WkVideoOperationViewer pane;
        pane.setLogicVideo(whole.size(), 16, 9, whole, {16, 16});
        const QSignalSpy changes(&pane, &WkVideoOperationViewer::focusRectChanged);

        // With true as the last argument the zone stays whole although it is not 4:3. The next
        // call passes false, but the zone already is 16:9 in the view.
        pane.setFocusZoneKeepAspectRatioByView(true, 4, 3, true);
        pane.setFocusZoneKeepAspectRatioByView(true, 16, 9, false);
        QCOMPARE(changes.size(), 0);
        pane.setFocusZoneKeepAspectRatioByView(true, 4, 3, false);
        // The 720 columns are shown as 16:9, so 4:3 takes three quarters of them: 540, with 90
        // left over on each side.
        QCOMPARE(pane.focusRect(), QRect(90, 0, 540, 576));
        pane.setFocusZoneKeepAspectRatioByLogic(true, 720, 576, false);
        QCOMPARE(pane.focusRect(), whole);
        pane.onFocusWidthChanged(360);
        QCOMPARE(pane.focusRect(), QRect(0, 0, 360, 288));
        // The zone has changed three times since the spy was made, yet only two signals are
        // counted.
        QCOMPARE(changes.size(), 2);
    }

    void maskDimsAroundTheZone()
    {
        ZonePane pane({200, 100, 200, 100});
        pane.onUpdateVideo(filled({400, 200}, Qt::white));
        // Each call grabs the pane anew, so the same point can be asked again after the mask is
        // switched off.
        const auto isLit = [&pane](const QPoint &logic) {
            return pane.grab().toImage().pixelColor(pane.onScreen(logic).toPoint()) == Qt::white;
        };
        QVERIFY(isLit({300, 150}) && !isLit({600, 300}));
        pane.setMaskUnfocusZone(false);
        QVERIFY(isLit({600, 300}));
    }

    void seekingBarJumpsToAClickWithinItsUsableRange()
    {
        WkPlaySeekingBar bar;
        bar.resize(420, 22);
        bar.setRange(0, 100);
        bar.setUsableRange(20, 60);
        for (const auto &[clicked, reached] : {std::pair(45, 45), {90, 60}, {5, 20}}) {
            QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.pointOf(clicked).toPoint());
            QCOMPARE(bar.value(), reached);
        }
        QTest::keyClick(&bar, Qt::Key_End);
        QCOMPARE(bar.value(), 60);

        bar.setTrimRangeShowOnly(true);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.pointOf(30).toPoint());
        QCOMPARE(bar.value(), 60);
    }

    void trimHandlesKeepTheirDistanceAndLeaveThePosition()
    {
        WkTrimSeekingBar bar;
        bar.resize(420, bar.sizeHint().height());
        bar.setRange(0, 100);
        bar.setTrimStartEnd(10, 50, 5);
        const QSignalSpy starts(&bar, &WkTrimSeekingBar::trimStartChanged);
        const QSignalSpy ends(&bar, &WkTrimSeekingBar::trimEndChanged);

        dragMouse(&bar, bar.startHandleRect().center(), bar.pointOf(95));
        // The end at 50 and the distance of 5 hold the start at 45, however far the mouse goes.
        QCOMPARE(starts.last().first().toInt(), 45);
        const QPointF grip = bar.endHandleRect().center();
        // The handle is moved by the distance between two values, as its centre need not lie on
        // the point of its own value.
        dragMouse(&bar, grip, grip + bar.pointOf(70) - bar.pointOf(50));
        QCOMPARE(ends.last().first().toInt(), 70);
        QCOMPARE(bar.value(), 0);
    }

    void timeFieldCarriesOverAndWaitsForTheWholeEntry()
    {
        WkAutoTimeEidt field;
        field.setTimeRange({0, 0}, {0, 2, 30});
        field.setTime({0, 0, 59});
        field.setCurrentSection(QTimeEdit::SecondSection);
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.time(), QTime(0, 1, 0));

        const QSignalSpy changes(&field, &QTimeEdit::timeChanged);
        QTest::keyClicks(&field, "25");
        QTest::keyClick(&field, Qt::Key_Return);
        QVERIFY(!changes.isEmpty());
        // The first signal must already carry 25 seconds; a field that reported each key would
        // have sent an entry of 2 seconds first.
        QCOMPARE(changes.first().first().toTime(), QTime(0, 1, 25));
    }

    void fullScreenViewerOnlyBorrowsItsBar()
    {
        // The bar is on the stack and outlives the viewer. A QWidget deletes its children, so the
        // viewer has to give the bar back before it is destroyed.
        QWidget bar;
        {
            WkVideoFullScreenViewer viewer;
            viewer.setControlBar(&bar);
            viewer.showFullScreen();
            QVERIFY(bar.isVisible() && bar.window() == &viewer);
            QTest::keyClick(&viewer, Qt::Key_Escape);
            QVERIFY(viewer.isHidden());
        }
        QVERIFY(!bar.parent());
    }
};

RECASTER_TEST_MAIN(WidgetryTest)
#include "tst_widgetry.moc"
