// The main window's own frame: resize zones and cursors of the edge band,
// the drag rules per zone, moving by the title bar, maximise and restore.
#include "CIniConfig.h"
#include "MainWindowForm.h"
#include "MainWindowWidget.h"
#include "TestSupport.h"
#include "TitleBar.h"
#include "TitleBarForm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>
#include <memory>

using mirvo::test::TempHome;

namespace {

// Normal geometry that every test built by normalWindow starts from: top-left at (100, 100), 800
// by 600, so the right edge is x 899 and the bottom edge is y 699 in QRect's inclusive terms.
const QRect kStart(100, 100, 800, 600);

// One point inside each zone of an 800 x 600 window.
QPoint pointIn(int zone)
{
    // Maps a zone number to a local point that lies in that zone's band of the edge; any other
    // value, such as -1, gives the centre (400, 300), which lies in no band.
    switch (zone) {
    case MainWindowWidget::eZoneLeft:
        return {0, 300};
    case MainWindowWidget::eZoneTopLeft:
        // The top-left corner is probed at (1, 1) rather than (0, 0); resizeZones also expects (1,
        // 1) to be top-left while (2, 2) is already inside.
        return {1, 1};
    case MainWindowWidget::eZoneTop:
        return {400, 0};
    case MainWindowWidget::eZoneTopRight:
        return {799, 0};
    case MainWindowWidget::eZoneRight:
        return {799, 300};
    case MainWindowWidget::eZoneBottomRight:
        return {799, 599};
    case MainWindowWidget::eZoneBottom:
        return {400, 599};
    case MainWindowWidget::eZoneBottomLeft:
        return {0, 599};
    default:
        return {400, 300};
    }
}

// Delivers one synthetic mouse event straight to the window with sendEvent, so the window has
// handled it before this returns and no event loop is needed.
void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The global position is derived from the local one, so the handler sees a consistent pair; a
    // caller that wants a global target passes w->mapFromGlobal(target).
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestMainWindowFrame : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    // Owned here so that cleanup can destroy the window after each test; assigning a new window
    // deletes the previous one.
    std::unique_ptr<MainWindowWidget> m_window;

    // Builds a fresh window that is shown, in the normal state, at kStart, with a minimum of 400
    // by 300 that the "past minimum" drag rows depend on.
    MainWindowWidget *normalWindow()
    {
        m_window = std::make_unique<MainWindowWidget>(nullptr, MainWindowComponents());
        m_window->setMinimumSize(400, 300);
        m_window->show();
        // A newly shown window comes up maximised (doubleClickTogglesMaximised checks this), so it
        // is restored before the geometry is set; otherwise setGeometry would act on the maximised
        // state.
        m_window->onRestore();
        m_window->setGeometry(kStart);
        // Clears any zone and override cursor left from showing and moving the window, so each
        // test starts with zone -1 and no cursor.
        m_window->resetResizeZone();
        return m_window.get();
    }

private slots:
    // One temporary home serves every test in this class.
    void initTestCase() { m_home = std::make_unique<TempHome>(); }
    void cleanup()
    {
        // Destroys the window after every test or data row, so the next one starts from
        // normalWindow's known state.
        m_window.reset();
        // The application keeps override cursors on a stack and each restore pops one, so this
        // loop empties it; a leftover cursor would fail the next row's "no override cursor" check.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    // The zone column holds the integer that resizeZone() reports, with -1 for no zone; the cursor
    // column holds the expected Qt::CursorShape, or -1 when no override cursor may be set.
    void resizeZones_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("cursor");
        QTest::newRow("left") << QPoint(0, 300) << 0 << int(Qt::SizeHorCursor);
        QTest::newRow("top-left") << QPoint(1, 1) << 1 << int(Qt::SizeFDiagCursor);
        // (3, 0) lies on the top edge yet near the left corner, and still counts as top rather
        // than top-left.
        QTest::newRow("top") << QPoint(3, 0) << 2 << int(Qt::SizeVerCursor);
        QTest::newRow("top-right") << QPoint(798, 2) << 3 << int(Qt::SizeBDiagCursor);
        QTest::newRow("right") << QPoint(799, 300) << 4 << int(Qt::SizeHorCursor);
        QTest::newRow("bottom-right") << QPoint(799, 599) << 5 << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom") << QPoint(400, 598) << 6 << int(Qt::SizeVerCursor);
        QTest::newRow("bottom-left") << QPoint(2, 599) << 7 << int(Qt::SizeBDiagCursor);
        // (2, 2) is two pixels in from both edges and already outside every band, so the corner
        // band is narrower than that.
        QTest::newRow("inside") << QPoint(2, 2) << -1 << -1;
        // x 800 is one pixel past the last column (799) of an 800-wide window, so it gets no zone.
        QTest::newRow("outside") << QPoint(800, 300) << -1 << -1;
    }
    // Hovers with no button pressed and checks the reported zone and the override cursor that it
    // pushes.
    void resizeZones()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, zone);
        QFETCH(int, cursor);
        MainWindowWidget *w = normalWindow();
        send(w, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
        QCOMPARE(w->resizeZone(), zone);
        if (cursor < 0) {
            QVERIFY(!QApplication::overrideCursor());
            return;
        }
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(int(QApplication::overrideCursor()->shape()), cursor);
        // Moving onto another zone replaces the cursor instead of stacking one.
        send(w, QEvent::MouseMove, QPoint(0, 300), Qt::NoButton, Qt::NoButton);
        // After the move to another zone, one reset must leave no override cursor at all; if the
        // second zone had pushed a cursor on top of the first, one would still be left.
        w->resetResizeZone();
        QCOMPARE(w->resizeZone(), -1);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A point on the left edge gives no zone once the window is maximised, so a maximised window
    // cannot be resized from its edge.
    void noZoneWhileMaximised()
    {
        MainWindowWidget *w = normalWindow();
        w->onMax();
        QVERIFY(w->isMaximized());
        send(w, QEvent::MouseMove, QPoint(0, 1), Qt::NoButton, Qt::NoButton);
        QCOMPARE(w->resizeZone(), -1);
    }

    // Each row hovers and presses in a zone, then drags to a global point; the expected rects use
    // inclusive corners. Example for "left": the left edge lands at x 49 for a target of x 50
    // while the right edge stays at 899, giving a width of 851, which is above the 400 minimum.
    void dragRules_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("left") << 0 << QPoint(50, 300) << QRect(QPoint(49, 100), QPoint(899, 699));
        // Moving the left edge to x 700 would leave a width of about 200, under the 400 minimum,
        // and the geometry stays at kStart rather than being clamped.
        QTest::newRow("left past minimum width") << 0 << QPoint(700, 300) << kStart;
        QTest::newRow("top-left") << 1 << QPoint(50, 50) << QRect(QPoint(49, 49), QPoint(899, 699));
        QTest::newRow("top") << 2 << QPoint(400, 50) << QRect(QPoint(100, 49), QPoint(899, 699));
        // A top edge at y 600 would leave a height of about 100, under the 300 minimum, so the
        // geometry again stays at kStart.
        QTest::newRow("top past minimum height") << 2 << QPoint(400, 600) << kStart;
        // The top-right drag takes the right edge exactly to x 1000, while the top lands at y 51
        // for a target of y 50.
        QTest::newRow("top-right") << 3 << QPoint(1000, 50) << QRect(QPoint(100, 51), QPoint(1000, 699));
        QTest::newRow("right") << 4 << QPoint(1000, 300) << QRect(QPoint(100, 100), QPoint(1000, 699));
        QTest::newRow("bottom-right") << 5 << QPoint(1000, 800) << QRect(QPoint(100, 100), QPoint(1000, 800));
        QTest::newRow("bottom") << 6 << QPoint(400, 800) << QRect(QPoint(100, 100), QPoint(899, 800));
        QTest::newRow("bottom-left") << 7 << QPoint(50, 800) << QRect(QPoint(49, 100), QPoint(899, 800));
        // Dragging the bottom-right corner to (300, 300) would make the window about 200 by 200,
        // below the minimum in both directions, so nothing changes.
        QTest::newRow("smaller than the minimum both ways") << 5 << QPoint(300, 300) << kStart;
    }
    void dragRules()
    {
        QFETCH(int, zone);
        QFETCH(QPoint, to);
        QFETCH(QRect, expected);
        MainWindowWidget *w = normalWindow();
        // The expected rects in the data are absolute screen positions worked out from kStart, so
        // the start geometry is checked first.
        QCOMPARE(w->geometry(), kStart);
        const QPoint start = pointIn(zone);
        // The hover has to come first: the press starts a resize only in the zone that the hover
        // has set.
        send(w, QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
        QCOMPARE(w->resizeZone(), zone);
        send(w, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // Because send maps the point back to global, the global position of this move is exactly
        // the row's target.
        send(w, QEvent::MouseMove, w->mapFromGlobal(to), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w->geometry(), expected);
        // Releasing the button ends the resize and clears the zone.
        send(w, QEvent::MouseButtonRelease, w->mapFromGlobal(to), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(w->resizeZone(), -1);

        // The resized geometry is what a restore returns to.
        if (expected == kStart)
            return;
        // Maximising and restoring must bring back the dragged rect, so the resize is kept as the
        // window's normal geometry.
        w->onMax();
        w->onRestore();
        QCOMPARE(w->geometry(), expected);
    }

    void dragMovesOnlyFromTheTitleBar_data()
    {
        QTest::addColumn<bool>("onTitleBar");
        QTest::newRow("title bar") << true;
        QTest::newRow("tool strip") << false;
    }
    // Presses at the same offset (300, 10) either in the title bar or in the tool strip container
    // and drags by (30, 20); only the title bar may move the window.
    void dragMovesOnlyFromTheTitleBar()
    {
        QFETCH(bool, onTitleBar);
        MainWindowWidget *w = normalWindow();
        // The cast gives both branches of the conditional the common type QWidget *.
        QWidget *from = onTitleBar ? static_cast<QWidget *>(w->titleBar()) : w->form()->widgetTBContainer;
        // The press is given in window coordinates, because send delivers every event to the
        // window itself.
        const QPoint press = from->mapTo(w, QPoint(300, 10));
        send(w, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        send(w, QEvent::MouseMove, press + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        send(w, QEvent::MouseButtonRelease, press + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
        // A press on the title bar moves the window by exactly the drag offset; a press on the
        // tool strip leaves it at kStart.
        QCOMPARE(w->geometry(), onTitleBar ? kStart.translated(30, 20) : kStart);
        if (onTitleBar) {
            w->onMax();
            w->onRestore();
            QCOMPARE(w->geometry(), kStart.translated(30, 20));
        }
    }

    // The press and the move are sent without a release; the window is destroyed in cleanup.
    void noMoveWhileMaximised()
    {
        MainWindowWidget *w = normalWindow();
        w->onMax();
        const QRect maxed = w->geometry();
        const QPoint press = w->titleBar()->mapTo(w, QPoint(300, 10));
        send(w, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        send(w, QEvent::MouseMove, press + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        // A drag on the title bar of a maximised window must keep the maximised geometry.
        QCOMPARE(w->geometry(), maxed);
    }

    // Restore brings back exactly the geometry from before maximising (no
    // window manager here, as on a bare X display).
    void restoreReturnsTheGeometryBeforeMaximising()
    {
        // The window is moved first so that the geometry to come back to differs from kStart.
        MainWindowWidget *w = normalWindow();
        const QPoint press = w->titleBar()->mapTo(w, QPoint(300, 10));
        send(w, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        send(w, QEvent::MouseMove, press + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
        send(w, QEvent::MouseButtonRelease, press + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
        const QRect before = w->geometry();
        QCOMPARE(before, kStart.translated(30, 20));
        // Two rounds, so a second maximise and restore must still give back the same rect.
        for (int round = 0; round < 2; ++round) {
            w->onMax();
            QVERIFY(w->isMaximized());
            w->onRestore();
            QVERIFY(!w->isMaximized());
            QCOMPARE(w->geometry(), before);
        }
    }

    // Built without normalWindow so that the state a window starts in can be checked: it is shown
    // maximised.
    void doubleClickTogglesMaximised()
    {
        m_window = std::make_unique<MainWindowWidget>(nullptr, MainWindowComponents());
        MainWindowWidget *w = m_window.get();
        w->show();
        QVERIFY(w->isMaximized());
        QVERIFY(w->titleBar()->isMaximizedShown());
        // The normal geometry is recorded while the window is maximised; restoring must not change
        // it.
        const QRect normal = w->normalGeometry();
        QTest::mouseDClick(w->titleBar(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
        QVERIFY(!w->isMaximized());
        QVERIFY(!w->titleBar()->isMaximizedShown());
        QVERIFY(w->titleBar()->form()->pbWin_Max->styleSheet().contains("icon_win_max_nor.png"));
        QCOMPARE(w->normalGeometry(), normal);
        // (the window's minimum size may exceed this small test screen)
        QCOMPARE(w->geometry(), QRect(normal.topLeft(), normal.size().expandedTo(w->minimumSize())));
        // A second double-click on the same point maximises the window again.
        QTest::mouseDClick(w->titleBar(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
        QVERIFY(w->isMaximized());
        QVERIFY(w->titleBar()->isMaximizedShown());
        QVERIFY(w->titleBar()->form()->pbWin_Max->styleSheet().contains("icon_win_restore_nor.png"));
    }
};

// Generates a main that builds the application object and runs each private slot of the class,
// with every data row of the data-driven ones.
QTEST_MAIN(TestMainWindowFrame)
#include "tst_mainwindowframe.moc"
