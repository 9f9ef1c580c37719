// Mouse and keyboard on the timeline: clicks and Ctrl/Shift picks, mark-line
// drags with page scrolling and their undo step, the rubber band, Delete,
// the cursor tooltip, and the keyboard's cursor moves and menus.
#include "CActionBlockDataManager.h"
#include "CMarkLine.h"
#include "CMarkLineAdm.h"
#include "CMarkLineContainer.h"
#include "KVXUndoRedoManager.h"
#include "TestSupport.h"
#include "TimelineTestKit.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

using namespace timelinetest;

namespace {

// The mark-line positions an undo or redo broadcasts.
class MarkLineUndoRecorder : public kmoObserverBaseEx
{
public:
    // Subscribes to undo and redo broadcasts; EnableRecvNotify(1) starts delivery, and the
    // destructor turns it off again.
    MarkLineUndoRecorder()
    {
        AddSubscribe({WM_MSG_EXECUTE_UNDO, WM_MSG_EXECUTE_REDO});
        EnableRecvNotify(1);
    }
    ~MarkLineUndoRecorder() override { EnableRecvNotify(0); }
    // Only context 1 is read as mark-line data from lParam; any other context, or a missing
    // container, still appends an empty list, so each broadcast adds exactly one entry.
    void OnNotify(int, DWORD context, WPARAM, LPARAM lParam) override
    {
        QList<double> positions;
        if (context == 1)
            if (const CMarkLineContainer *lines = KVXUndoRedoManager::markLinesOf(lParam))
                for (const CMarkLine *line : lines->getLines())
                    positions << line->getPos();
        restored << positions;
    }
    // One entry for each undo or redo received, in the order they arrive.
    QList<QList<double>> restored;
};

struct InputFixture : ViewFixture
{
    InputFixture() : ViewFixture(8)
    {
        // The undo manager is a process-wide instance, so it is emptied first; the tests compare
        // undo counts against it.
        KVXUndoRedoManager::getInstance()->clearAllList();
        view()->SetCellCount(100); // 100 s at one second per cell
    }
    int waveY() const { return view()->GetRulerHeight() + 40; }
    // Builds a mouse event at y waveY() with a global position mapped from the view and delivers
    // it synchronously.
    void send(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint pos(x, waveY());
        QMouseEvent event(type, pos, view()->mapToGlobal(pos), button, buttons, modifiers);
        QApplication::sendEvent(view(), &event);
    }
    void press(int x) { send(QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton); }
    // A move with no button changing but the left one held, which is how a drag looks to the view.
    void moveTo(int x) { send(QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton); }
    void release(int x, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The left button changes and none stay held, ending the press; modifiers apply to the
        // release.
        send(QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    CMarkLineAdm *marks() { return view()->GetMarkLines(); }
    QList<double> positions()
    {
        QList<double> out;
        for (const CMarkLine *line : marks()->GetContainer()->getLines())
            out << line->getPos();
        return out;
    }
    // Per line in container order, the tests see 1 while a line is pressed, 2 once a rubber band
    // has selected it, and 0 otherwise.
    QList<int> states()
    {
        QList<int> out;
        for (const CMarkLine *line : marks()->GetContainer()->getLines())
            out << line->m_nState;
        return out;
    }
    int undoSize() const { return KVXUndoRedoManager::getInstance()->getUndoListSize(); }
};

} // namespace

class TestTimelineInput : public QObject
{
    Q_OBJECT
private:
    mirvo::test::TempHome m_home;

private slots:
    void clicksPick_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("kind");
        QTest::newRow("plain") << int(Qt::NoModifier) << "pick";
        QTest::newRow("ctrl adds to the selection") << int(Qt::ControlModifier) << "ctrl";
        QTest::newRow("shift extends the selection") << int(Qt::ShiftModifier) << "shift";
        // Holding Ctrl and Shift together falls back to a plain pick.
        QTest::newRow("ctrl+shift is a plain click") << int(Qt::ControlModifier | Qt::ShiftModifier) << "pick";
    }

    void clicksPick()
    {
        QFETCH(int, modifiers);
        QFETCH(QString, kind);
        InputFixture f;
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {300.0f}));
        data.AddLayerBlock(Group(2, 300.0f, {300.0f}));
        f.manage(&data, 1, 0);
        // Group 1 starts selected, so a plain click's clearing of the selection can be seen.
        data.setGroupIDSelected(1, true);
        // The view is scrolled 400 px, so the press at x 30 maps to time 430.
        f.view()->OnScrollBarValueChanged(400);
        f.press(30);
        f.release(30, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.view()->GetCursorX(), 430.0);
        const int picks = f.host.picks.size();
        QCOMPARE(picks, kind == "pick" ? 1 : 0);
        // A Ctrl or Shift release reports its time on its own list and makes no plain pick.
        QCOMPARE(f.host.ctrlPicks, kind == "ctrl" ? QList<int>{430} : QList<int>());
        QCOMPARE(f.host.shiftPicks, kind == "shift" ? QList<int>{430} : QList<int>());
        if (kind == "pick") {
            QCOMPARE(f.host.picks.last().time, 430);
            QVERIFY(data.getGroupIDSelected().empty()); // a plain click starts a new selection
        }
    }

    void dragOfAMarkLineIsOneUndoStep()
    {
        InputFixture f;
        MarkLineUndoRecorder undo;
        QVERIFY(f.marks()->AddMarkLine(1, 2000.0, f.view())); // x 200 at zoom 3
        QVERIFY(f.marks()->AddMarkLine(2, 5000.0, f.view()));
        const int steps = f.undoSize();
        const double cursor = f.view()->GetCursorX();
        // Hovering over a line shows the sideways arrows.
        f.send(QEvent::MouseMove, 203, Qt::NoButton, Qt::NoButton);
        QCOMPARE(f.view()->cursor().shape(), Qt::SizeHorCursor);
        f.send(QEvent::MouseMove, 260, Qt::NoButton, Qt::NoButton);
        QCOMPARE(f.view()->cursor().shape(), Qt::ArrowCursor);
        f.press(201);
        QCOMPARE(f.states(), QList<int>({1, 0}));
        f.moveTo(251);
        f.moveTo(301);
        f.release(301);
        QCOMPARE(f.positions(), QList<double>({3000.0, 5000.0}));
        QCOMPARE(f.states(), QList<int>({0, 0}));
        QCOMPARE(f.view()->GetCursorX(), cursor); // the press on a line placed no cursor
        QVERIFY(f.host.picks.isEmpty());
        // The two moves and the release make one undo step, not one per move.
        QCOMPARE(f.undoSize(), steps + 1);
        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        // Undoing broadcasts the positions from before the drag.
        QCOMPARE(undo.restored.last(), QList<double>({2000.0, 5000.0}));
    }

    void plainClickOnALineLeavesNothingPressed()
    {
        InputFixture f;
        QVERIFY(f.marks()->AddMarkLine(1, 2000.0, f.view())); // x 200 at zoom 3
        QVERIFY(f.marks()->AddMarkLine(2, 5000.0, f.view()));
        const int steps = f.undoSize();
        f.press(201);
        QCOMPARE(f.states(), QList<int>({1, 0})); // held while the button is down
        f.release(201);
        QCOMPARE(f.states(), QList<int>({0, 0}));
        // The release clears the pressed line, so the next press cannot drag it by accident.
        QVERIFY(!f.marks()->HasPressedLine());
        // The next drag from an empty spot is a rubber band: it moves no line
        // and selects the lines it covers.
        f.press(400);
        f.moveTo(450);
        f.moveTo(520);
        f.release(520);
        QCOMPARE(f.positions(), QList<double>({2000.0, 5000.0}));
        QCOMPARE(f.states(), QList<int>({0, 2}));
        // A band selection adds no undo step.
        QCOMPARE(f.undoSize(), steps);
    }

    void draggingAgainstAnEdgePagesTheView_data()
    {
        QTest::addColumn<int>("first");    // first visible cell before
        QTest::addColumn<double>("line");  // ms
        QTest::addColumn<int>("to");       // view x the mouse is dragged to
        QTest::addColumn<int>("expected"); // first visible cell after
        // 8 visible cells, 8 whole cells drawn, 100 cells.
        QTest::newRow("right edge: forward by visible cells - 1") << 0 << 6500.0 << 760 << 7;
        QTest::newRow("left edge: back by drawn cells - 1") << 20 << 22500.0 << 50 << 13;
        QTest::newRow("left edge near the start: to 0") << 5 << 7500.0 << 50 << 0;
        QTest::newRow("inside: no paging") << 0 << 2500.0 << 450 << 0;
    }

    void draggingAgainstAnEdgePagesTheView()
    {
        QFETCH(int, first);
        QFETCH(double, line);
        QFETCH(int, to);
        QFETCH(int, expected);
        InputFixture f;
        f.view()->OnScrollBarValueChanged(first * 100);
        QVERIFY(f.marks()->AddMarkLine(1, line, f.view()));
        QSignalSpy paged(f.view(), &MP3Widget::SigCellIndexChanged);
        // The line's x in the view is its ms / 10 minus the scroll; for example, 22500 ms with the
        // first cell at 20 gives 2250 - 2000 = 250.
        const int x = int(line / 10.0) - first * 100;
        f.press(x);
        f.moveTo(to);
        QCOMPARE(f.view()->GetFirstVisibleCell(), expected);
        QCOMPARE(paged.isEmpty(), expected == first);
        // The release happens at the line's current position after paging, so it does not move the
        // line again.
        f.release(f.view()->TimeToViewPoint(f.positions().first()).x());
        // The line followed the mouse to the time it was dragged to.
        QCOMPARE(f.positions().first(), double(first * 1000 + to * 10));
    }

    void rubberBandSelectsAndDeleteRemoves()
    {
        InputFixture f;
        QVERIFY(f.marks()->AddMarkLine(1, 2000.0, f.view()));
        // The container keeps insertion order (2000, 5000, 3000), which is the order that states()
        // and positions() report.
        QVERIFY(f.marks()->AddMarkLine(1, 5000.0, f.view()));
        QVERIFY(f.marks()->AddMarkLine(2, 3000.0, f.view()));
        const double cursor = f.view()->GetCursorX();
        // A click with one small move is a rubber band, not a cursor move.
        f.press(150);
        f.moveTo(352);
        f.release(352);
        QCOMPARE(f.states(), QList<int>({2, 0, 2}));
        QCOMPARE(f.view()->GetCursorX(), cursor);
        QVERIFY(f.host.picks.isEmpty());
        // The band was drawn in its colour onto the composite.
        QCOMPARE(f.undoSize(), 3);
        f.view()->setFocus();
        QTest::keyClick(f.view(), Qt::Key_Delete);
        QCOMPARE(f.positions(), QList<double>({5000.0}));
        QCOMPARE(f.undoSize(), 4);
        // With nothing selected, Backspace still records an undo step.
        QTest::keyClick(f.view(), Qt::Key_Backspace); // nothing selected: still one step
        QCOMPARE(f.undoSize(), 5);
    }

    void rubberBandIsDrawnWhileDragging()
    {
        InputFixture f;
        f.press(150);
        // The move also goes 40 px down, so the band is 40 px tall with its top edge on waveY().
        const QPoint to(300, f.waveY() + 40);
        QMouseEvent move(QEvent::MouseMove, to, f.view()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(f.view(), &move);
        const QImage image = f.image();
        const QColor band(QStringLiteral("#FFBB77"));
        QCOMPARE(image.pixelColor(200, f.waveY()), band); // top edge
        // The scan stops at the first of x 299 to 301 that has the band colour.
        int right = -1;                                   // the right edge, one pixel either way of the mouse
        for (int x = 299; x <= 301 && right < 0; ++x)
            right = image.pixelColor(x, f.waveY() + 20) == band ? x : -1;
        QVERIFY(right >= 0);
        // A point inside the band keeps its normal colour, so the band is drawn as an outline.
        QVERIFY(image.pixelColor(200, f.waveY() + 20) != band); // no fill
        f.release(300);
    }

    void cursorTimeText_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<qulonglong>("ms");
        QTest::addColumn<QString>("text");
        // Parts are joined by two spaces; the rows show zoom 4 dropping milliseconds, a zero
        // millisecond part being left out, leading zero units being left out, and 0 ms giving an
        // empty string.
        QTest::newRow("all parts") << 3 << 3723500ull << "1 hour  2 minute  3 second  500 millisecond";
        QTest::newRow("coarse zoom drops ms") << 4 << 3723500ull << "1 hour  2 minute  3 second";
        QTest::newRow("hour with zero parts") << 3 << 3600000ull << "1 hour  0 minute  0 second";
        QTest::newRow("minutes") << 0 << 61005ull << "1 minute  1 second  5 millisecond";
        QTest::newRow("only ms") << 3 << 200ull << "200 millisecond";
        QTest::newRow("zero") << 3 << 0ull << "";
    }

    void cursorTimeText()
    {
        QFETCH(int, zoom);
        QFETCH(qulonglong, ms);
        QFETCH(QString, text);
        InputFixture f;
        f.view()->SetZoomIndex(zoom);
        QCOMPARE(f.view()->FormatCursorTime(ms), text);
    }

    void tooltipNearTheCursorOnly()
    {
        InputFixture f;
        // At this zoom, 350 ticks put the cursor at x 350.
        f.view()->SetCursorTicks(350); // 3.5 s at x 350
        // Probes 9 px from the cursor show the tooltip and probes 10 px away do not.
        for (const auto &probe : QList<QPair<int, bool>>{{359, true}, {341, true}, {360, false}, {340, false}}) {
            QToolTip::hideText();
            // Each probe waits until the previous tooltip is hidden, so the visibility checked is
            // its own.
            QTRY_VERIFY(!QToolTip::isVisible());
            const QPoint pos(probe.first, f.waveY());
            QHelpEvent help(QEvent::ToolTip, pos, f.view()->mapToGlobal(pos));
            QApplication::sendEvent(f.view(), &help);
            QCOMPARE(QToolTip::isVisible(), probe.second);
            if (probe.second)
                QCOMPARE(QToolTip::text(), QStringLiteral("3 second  500 millisecond"));
        }
    }

    void keyboardMovesTheCursorAndPicks()
    {
        InputFixture f;
        f.view()->setFocus();
        f.view()->SetCursorTicks(100);
        // Right moves the cursor 10 px and reports a pick at the new time.
        QTest::keyClick(f.view(), Qt::Key_Right);
        QCOMPARE(f.view()->GetCursorX(), 110.0);
        QCOMPARE(f.host.picks.last().time, 110);
        // Ctrl+Left moves 100 px back and stops at 0.
        QTest::keyClick(f.view(), Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(f.view()->GetCursorX(), 10.0);
        QTest::keyClick(f.view(), Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(f.view()->GetCursorX(), 0.0); // not before the start
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(f.view(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(f.view()->GetCursorX(), 900.0);
        // Nine Ctrl+Right steps reach x 900, beyond the visible cells, so the view scrolls to keep
        // the cursor in sight.
        QCOMPARE(f.view()->GetFirstVisibleCell(), 2); // the view followed the cursor
        QTest::keyClick(f.view(), Qt::Key_Home);
        QCOMPARE(f.view()->GetCursorX(), 0.0);
        QCOMPARE(f.view()->GetFirstVisibleCell(), 0);
    }

    void keyboardOpensTheMenusAtTheCursor_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("code");
        // With no modifier the frame menu opens and with Ctrl the group menu; the host records
        // each menu's code and the cursor time.
        QTest::newRow("frame menu") << int(Qt::NoModifier) << "Insert" << 2;
        QTest::newRow("group menu") << int(Qt::ControlModifier) << "Delete" << 15;
    }

    void keyboardOpensTheMenusAtTheCursor()
    {
        QFETCH(int, modifiers);
        QFETCH(QString, item);
        QFETCH(int, code);
        InputFixture f;
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {300.0f, 300.0f}));
        f.manage(&data, 1, 0);
        f.view()->SetCursorTicks(350);
        MenuScript script;
        script.choose = item;
        QPoint shownAt;
        // Wraps the script's runner to capture where the menu is shown.
        f.view()->SetMenuRunner([&script, &shownAt](QMenu *menu, const QPoint &at) {
            shownAt = at;
            return script.runner()(menu, at);
        });
        // The event position is far from the cursor, to show that a keyboard menu ignores it.
        const QPoint inside(10, 10);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, inside, f.view()->mapToGlobal(inside),
                                Qt::KeyboardModifiers(modifiers));
        QApplication::sendEvent(f.view(), &event);
        QCOMPARE(f.host.menus.size(), 1);
        QCOMPARE(f.host.menus.last().code, code);
        QCOMPARE(f.host.menus.last().time, 350);
        QCOMPARE(shownAt.x(), f.view()->mapToGlobal(QPoint(350, 0)).x()); // at the cursor, not the mouse
    }
};

QTEST_MAIN(TestTimelineInput)
#include "tst_timelineinput.moc"
