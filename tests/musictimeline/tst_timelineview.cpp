// The timeline view in its scroll container: scroll range and steps, zoom,
// cursor placement and paging, the total-length rule, pixel probes of the
// rendered rows, the context menus' enable rules and action codes.
#include "CMarkLineAdm.h"
#include "Constants.h"
#include "TestSupport.h"
#include "TimelineScale.h"
#include "TimelineTestKit.h"

#include <QWheelEvent>
#include <QtTest>

using namespace timelinetest;

namespace {

QColor At(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

class TestTimelineView : public QObject
{
    Q_OBJECT
private:
    mirvo::test::TempHome m_home;

private slots:
    // ------------------------------------------------------------ scrolling

    void scrollRangeFollowsTheCells()
    {
        ViewFixture f(8);
        QCOMPARE(f.view()->GetVisibleCells(), 8);
        QCOMPARE(f.view()->GetCellCount(), 10); // 10 s at 1 s per cell
        // 10 cells with 8 visible leave (10 − 8) × 100 = 200 px of scrolling, one cell per step
        // and per page.
        QCOMPARE(f.bar()->maximum(), 200);
        QCOMPARE(f.bar()->singleStep(), 100);
        QCOMPARE(f.bar()->pageStep(), 100);
        // The first visible cell is value / 100 truncated, so 250 gives cell 2.
        f.bar()->setValue(250); // between two cells: the cell it falls in
        QCOMPARE(f.view()->GetFirstVisibleCell(), 2);
    }

    void shortTimelineKeepsTheOnlyValue()
    {
        ViewFixture f(8);
        // A negative maximum (−300) is floored so that minimum and value both stay 0.
        f.container.OnRangeChanged(0, -300, 100);
        QCOMPARE(f.bar()->minimum(), 0);
        QCOMPARE(f.bar()->value(), 0);
    }

    void sameStepChangesOnlyTheRange()
    {
        ViewFixture f(8);
        // A page step set from outside stays while the single step is still 100.
        f.bar()->setPageStep(300); // a page set elsewhere stays while the step is unchanged
        f.container.OnRangeChanged(0, 900, 100);
        QCOMPARE(f.bar()->maximum(), 900);
        QCOMPARE(f.bar()->pageStep(), 300);
        // A new step of 50 sets both single and page step to 50.
        f.container.OnRangeChanged(0, 900, 50);
        QCOMPARE(f.bar()->singleStep(), 50);
        QCOMPARE(f.bar()->pageStep(), 50);
    }

    void cellIndexBeyondTheRangeIsClamped()
    {
        ViewFixture f(8);
        // Cell 7 would be 700 px; the bar clamps it to 200, so the view shows from cell 2.
        f.container.OnCellIndexChanged(7);
        QCOMPARE(f.bar()->value(), 200);
        QCOMPARE(f.view()->GetFirstVisibleCell(), 2);
        // Already at the maximum: the view still follows the clamped value.
        f.container.OnCellIndexChanged(9);
        QCOMPARE(f.view()->GetFirstVisibleCell(), 2);
    }

    void wheelOverTheViewScrollsSideways()
    {
        ViewFixture f(8);
        const QPoint at(100, 100);
        // One notch (−120) of vertical wheel; the view leaves it unaccepted so that the container
        // turns it into horizontal scrolling.
        QWheelEvent wheel(QPointF(at), QPointF(f.view()->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f.view(), &wheel);
        QVERIFY(!wheel.isAccepted()); // left to the container
        QApplication::sendEvent(&f.container, &wheel);
        QCoreApplication::processEvents();
        QVERIFY(f.bar()->value() > 0);
        // The scroll lands on whole cells, so the value is a multiple of 100 and maps straight to
        // the first visible cell.
        QCOMPARE(f.bar()->value() % 100, 0);
        QCOMPARE(f.view()->GetFirstVisibleCell(), f.bar()->value() / 100);
    }

    // ---------------------------------------------------------------- zoom

    void zoomKeepsTheCursorTime_data()
    {
        QTest::addColumn<int>("zoom");
        for (int z = 0; z < 9; ++z)
            QTest::addRow("zoom %d", z) << z;
    }

    void zoomKeepsTheCursorTime()
    {
        QFETCH(int, zoom);
        ViewFixture f(8);
        // 150 ticks is 1500 ms, which is x 150 at zoom 3.
        f.view()->SetCursorTicks(150); // 1.5 s
        QCOMPARE(f.view()->GetCursorX(), 150.0);
        f.view()->SetZoomIndex(zoom);
        QCOMPARE(f.view()->GetZoomIndex(), zoom);
        QVERIFY(qAbs(f.view()->GetCurrentTime() - 150.0) < 1e-6);
        QCOMPARE(f.view()->GetCursorX(), 1500.0 * TimelineScale::pixelsPerMs(zoom));
        // 10 s of timeline, never fewer cells than fit into the view.
        QCOMPARE(f.view()->GetCellCount(), qMax(8, TimelineScale::cellCountFor(10, zoom)));
        // The scroll range covers only the cells beyond the first page, 100 px each.
        QCOMPARE(f.bar()->maximum(), (f.view()->GetCellCount() - 8) * 100);
    }

    // A dance of eight groups; each group in turn is selected (the cursor goes
    // to its start) at one zoom level, the view is zoomed step by step to the
    // other level and back, and at every stop the group under the cursor, the
    // one drawn highlighted and the one the menus act on, is still that group.
    void zoomRoundTripKeepsTheSelectedGroup_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (int from = 0; from < 9; ++from)
            for (int to = 0; to < 9; ++to)
                QTest::addRow("zoom %d to %d", from, to) << from << to;
    }

    void zoomRoundTripKeepsTheSelectedGroup()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        ViewFixture f(8);
        // Starts in ticks; each group ends where the next begins, and the last is 500 ticks long,
        // so a cursor on a start is also the previous group's end.
        const std::vector<float> starts = {0.0f, 620.0f, 1230.0f, 1860.0f, 2470.0f, 3330.0f, 4450.0f, 5200.0f};
        CActionBlockDataManager data;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const float end = i + 1 < starts.size() ? starts[i + 1] : starts[i] + 500.0f;
            data.AddLayerBlock(Group(int(i) + 1, starts[i], {end - starts[i]}));
        }
        f.manage(&data);
        // Returns the ID of the group under the cursor, or −1 when GetFrameAtCursor finds none.
        const auto groupAtCursor = [&f] {
            CActionBlockGroupManager *group = nullptr;
            f.view()->GetFrameAtCursor(&group);
            return group ? group->GetID() : -1;
        };
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const int id = int(i) + 1;
            f.view()->SetZoomIndex(from);
            f.view()->SetCurrentGroupAndTime(id, starts[i]);
            QCOMPARE(groupAtCursor(), id);
            const auto step = [&f](int towards) {
                if (towards > f.view()->GetZoomIndex())
                    f.view()->on_btnZoomOut_clicked();
                else
                    f.view()->on_btnZoomIn_clicked();
            };
            // Walks to the target zoom and back one step at a time; if the cursor time drifted
            // below the start at any index, the previous group would be reported.
            for (int target : {to, from}) {
                while (f.view()->GetZoomIndex() != target) {
                    step(target);
                    QVERIFY2(groupAtCursor() == id,
                             qPrintable(QStringLiteral("group %1 at zoom %2").arg(id).arg(f.view()->GetZoomIndex())));
                }
            }
        }
    }

    void zoomButtonsStopAtTheEnds()
    {
        ViewFixture f(8);
        for (int i = 0; i < 12; ++i)
            f.view()->on_btnZoomIn_clicked();
        QCOMPARE(f.view()->GetZoomIndex(), 0);
        for (int i = 0; i < 12; ++i)
            f.view()->on_btnZoomOut_clicked();
        QCOMPARE(f.view()->GetZoomIndex(), 8);
    }

    // --------------------------------------------------------- total length

    void lengthFollowsTheLastGroup()
    {
        ViewFixture f(8);
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {300.0f}));
        // Group 1 ends at 300 ticks (3 s), which is below the 10 s minimum.
        f.manage(&data, 1, 0);
        QCOMPARE(f.view()->GetTotalLength(), qint64(10));
        data.AddLayerBlock(Group(2, 300.0f, {12045.0f}));
        // After the data change the view is asked to recompute its length: 300 + 12045 = 12345
        // ticks ends at 123 s, giving 128 s and 128 cells at zoom 3.
        f.view()->UpdateTotalLength();
        QCOMPARE(f.view()->GetTotalLength(), qint64(128));
        QCOMPARE(f.view()->GetCellCount(), 128);
    }

    void cellCountOnlyGrowsTheTimeline_data()
    {
        QTest::addColumn<int>("zoom");
        for (int z = 0; z < 9; ++z)
            QTest::addRow("zoom %d", z) << z;
    }

    void cellCountOnlyGrowsTheTimeline()
    {
        QFETCH(int, zoom);
        ViewFixture f(8);
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {59500.0f})); // ends at 595 s: 600 s of timeline
        f.manage(&data, 1, 0);
        f.view()->SetZoomIndex(zoom);
        const int cells = f.view()->GetCellCount();
        QCOMPARE(f.view()->GetTotalLength(), qint64(600));
        // The layer manager's counts are seconds: a shorter one changes nothing
        // at any zoom, even where the view holds fewer cells than that.
        f.view()->SetCellCount(128);
        QCOMPARE(f.view()->GetTotalLength(), qint64(600));
        QCOMPARE(f.view()->GetCellCount(), cells);
        f.view()->SetCellCount(700);
        QCOMPARE(f.view()->GetTotalLength(), qint64(700));
        // 700 s is longer, so it is taken; at zoom 0 it becomes 70000 cells and at zoom 8 it is
        // raised to the 8 visible cells.
        QCOMPARE(f.view()->GetCellCount(), qMax(8, TimelineScale::cellCountFor(700, zoom)));
    }

    // --------------------------------------------------- cursor and paging

    void cursorPlacementScrollsToItsCell()
    {
        ViewFixture f(8);
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {2000.0f}));
        f.manage(&data, 1, 0);
        QSignalSpy cells(f.view(), &MP3Widget::SigCellIndexChanged);
        // 12.3 s lies in cell 12, past the visible 0 to 7, so the view scrolls the cursor's cell
        // to its left edge and signals once.
        f.view()->SetCurrentGroupAndTime(1, 1230.0f); // 12.3 s: cell 12, beyond the view
        QCOMPARE(f.view()->GetCurrentTime(), 1230.0);
        QCOMPARE(f.view()->GetFirstVisibleCell(), 12);
        QCOMPARE(cells.size(), 1);
        // 14.5 s lies in cell 14, inside 12 to 19, so there is no scroll and no second signal.
        f.view()->SetCurrentGroupAndTime(1, 1450.0f); // inside the view: no scroll
        QCOMPARE(f.view()->GetFirstVisibleCell(), 12);
        QCOMPARE(cells.size(), 1);
    }

    void motionPlayPositionPagesForward()
    {
        ViewFixture f(8);
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {3000.0f}));
        f.manage(&data, 1, 0);
        // Play positions are in ticks; 790 is cell 7, still on the first page of 8 cells.
        f.view()->UpdatePlayPosition(790); // 7.9 s: still on the first page
        QCOMPARE(f.view()->GetFirstVisibleCell(), 0);
        f.view()->UpdatePlayPosition(800);
        QCOMPARE(f.view()->GetFirstVisibleCell(), 8);
        QCOMPARE(f.bar()->value(), 800);
        // 17 s lies in cell 17, so the view pages to 16, the start of the page that holds it.
        f.view()->UpdatePlayPosition(1700);
        QCOMPARE(f.view()->GetFirstVisibleCell(), 16);
        f.view()->UpdatePlayPosition(0); // a new play from the start
        QCOMPARE(f.view()->GetFirstVisibleCell(), 0);
        QVERIFY(f.view()->GetActionLayer()->Highlighted().isEmpty());
    }

    void musicPositionPagesAndRepaintsOncePerFrame()
    {
        ViewFixture f(8);
        f.view()->SetCellCount(60);
        f.view()->ReDrawAll();
        // About 4900 position updates in ms; the cursor follows each one (5000 ms is x 500), but
        // the host is told only once per frame.
        for (qulonglong ms = 100; ms <= 5000; ms += 1)
            f.view()->OnPositionChanged(ms);
        QCOMPARE(f.view()->GetCursorX(), 500.0);
        QVERIFY(f.host.positions.isEmpty()); // coalesced until the next frame
        QTRY_COMPARE(f.host.positions.size(), 1);
        QCOMPARE(f.host.positions.last(), qint64(5000));
        // 8000 ms falls in cell 8, off the first page, so the view pages and reports at once
        // without waiting for the frame.
        f.view()->OnPositionChanged(8000);
        QCOMPARE(f.view()->GetFirstVisibleCell(), 8);
        QCOMPARE(f.host.positions.last(), qint64(8000)); // a page flip is shown at once
    }

    void clickPlacesTheCursorAndPicks()
    {
        ViewFixture f(8);
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {2000.0f}));
        f.manage(&data, 1, 0);
        // Scrolled by 4 cells: a click at view x 30 lands at timeline x 430, reported as 430
        // ticks.
        f.view()->OnScrollBarValueChanged(400);
        QTest::mouseClick(f.view(), Qt::LeftButton, Qt::NoModifier, QPoint(30, f.view()->GetRulerHeight() + 10));
        QCOMPARE(f.view()->GetCursorX(), 430.0);
        QCOMPARE(f.host.picks.size(), 1);
        QCOMPARE(f.host.picks.last().time, 430);
    }

    // --------------------------------------------------------- pixel probes

    void rulerAndGroupRowGrid()
    {
        ViewFixture f(8);
        f.view()->SetCursorTicks(900); // keep the cursor out of the probes
        f.view()->ReDrawAll();
        const QImage image = f.image();
        const int ruler = f.view()->GetRulerHeight();
        // The group row starts below the ruler and the wave area.
        const int row = ruler + f.view()->GetWaveAreaHeight();
        QCOMPARE(At(image, 50, 2), QColor("#404040"));          // ruler band
        QCOMPARE(At(image, 100, ruler - 2), QColor("#5d5d5d")); // tick at a boundary
        QCOMPARE(At(image, 150, ruler - 1), QColor("#5d5d5d")); // base line
        QCOMPARE(At(image, 150, ruler - 4), QColor("#404040")); // no tick mid-cell
        QCOMPARE(At(image, 50, row + 3), QColor("#707070"));    // cell 1
        QCOMPARE(At(image, 450, row + 3), QColor("#8b7f64"));   // cell 5
        QCOMPARE(At(image, 500, row + 3), QColor("#5d5d5d"));   // grid line
        // Labels: some light text around the boundary of cell 1 only.
        bool text = false;
        // Scans x 80 to 119 across the boundary of cell 1, above the tick marks, for pixels
        // lighter than the dark band.
        for (int x = 80; x < 120; ++x)
            for (int y = 0; y < ruler - 8; ++y)
                text = text || At(image, x, y).lightness() > 120;
        QVERIFY(text);

        // Cell numbers count from the timeline start, not from the view's edge.
        f.view()->OnScrollBarValueChanged(200);
        const QImage scrolled = f.image();
        QCOMPARE(At(scrolled, 250, row + 3), QColor("#8b7f64")); // cell 5 at view x 200..299
    }

    // Resizes come in bursts (a window being laid out, a splitter dragged):
    // what the view paints afterwards is drawn for its last size, the grid
    // and the ruler reaching its right edge.
    void resizedViewPaintsItsLastSize()
    {
        ViewFixture f(4);
        MP3Widget *view = f.view();
        // A burst of resizes; only the last width, 980, must show in the painting and in the
        // composite.
        for (int width : {500, 700, 1040, 980})
            view->resize(width, view->height());
        const QImage painted = view->grab().toImage();
        QCOMPARE(painted.width(), 980);
        const int row = view->GetRulerHeight() + view->GetWaveAreaHeight();
        QCOMPARE(At(painted, 975, 2), QColor("#404040"));       // ruler band at the far right
        // x 850 lies in cell 9 (800 to 899) and x 950 in cell 10.
        QCOMPARE(At(painted, 850, row + 3), QColor("#707070")); // cell 9 of the group row
        QCOMPARE(At(painted, 950, row + 3), QColor("#8b7f64")); // cell 10, a fifth
        QCOMPARE(view->GetComposite()->width(), 980);
    }

    void hiddenViewDrawsWhenShown()
    {
        // Built without ViewFixture so that the view is still hidden when it is first asked to
        // draw.
        mp3Container container;
        container.resize(850, 314);
        MP3Widget *view = container.GetMP3Widget();
        view->SetCellCount(60);
        view->ReDrawAll();
        QVERIFY(!view->GetComposite()); // nothing is drawn before the window shows
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        QTRY_VERIFY(view->GetComposite()); // drawn when first painted
        const QPixmap *first = view->GetComposite();
        container.hide();
        view->SetCursorTicks(250);
        view->ReDrawAll();
        // While hidden the redraw keeps the same pixmap object, compared here by address.
        QCOMPARE(view->GetComposite(), first); // still the image from before hiding
        container.show();
        const QImage image = view->grab().toImage();
        // 250 ticks is x 250 at zoom 3; the painting after showing again uses the cursor set while
        // hidden.
        QCOMPARE(At(image, 250, view->GetRulerHeight() + 30), QColor(Qt::red)); // the cursor moved while hidden
    }

    void cursorIsDrawnRelativeToTheView()
    {
        ViewFixture f(8);
        f.view()->SetCursorTicks(250);
        // Cursor at timeline x 250, scrolled by 200: it is drawn at view x 50, and nothing red
        // remains at x 150.
        f.view()->OnScrollBarValueChanged(200);
        const QImage image = f.image();
        const int y = f.view()->GetRulerHeight() + 30;
        QCOMPARE(At(image, 50, y), QColor(Qt::red));
        QVERIFY(At(image, 150, y) != QColor(Qt::red));
    }

    void groupsAndFrames()
    {
        ViewFixture f(8);
        CActionBlockDataManager data;
        // Two frames of 50 ticks: x 0 to 49 and 50 to 99 at zoom 3.
        data.AddLayerBlock(Group(1, 0.0f, {50.0f, 50.0f}, QStringLiteral("walk")));
        data.AddLayerBlock(Group(2, 100.0f, {100.0f}, QStringLiteral("bow")));
        data.AddLayerBlock(Group(3, 200.0f, {100.0f}, QStringLiteral("r"), "analysisRecoup"));
        f.manage(&data, 2, 0);
        // Tick 70 is x 70, inside the second frame, so x 75 is highlighted and x 25 is not.
        f.view()->SetCursorTicks(70); // second frame of group 1
        f.view()->ReDrawAll();
        const QImage image = f.image();
        const int wave = f.view()->GetRulerHeight() + 20;
        const int row = f.view()->GetRulerHeight() + f.view()->GetWaveAreaHeight() + 3;
        QCOMPARE(At(image, 20, row), QColor("#304865"));                         // group 1
        QCOMPARE(At(image, 120, row), QColor("#406189"));                        // group 2, current
        QCOMPARE(At(image, 220, row), QColor(120, 80, 100));                     // recoup group
        QCOMPARE(At(image, 75, wave), QColor("#406189"));                        // the frame under the cursor
        QVERIFY(At(image, 25, wave) != QColor("#406189"));                       // the frame before it
        // The top edge of the ruler-height line over group 2 is drawn in the band colour.
        QCOMPARE(At(image, 150, f.view()->GetRulerHeight()), QColor("#404040")); // outline of group 2
    }

    void markLinesShareTheCursorScale_data()
    {
        QTest::addColumn<int>("zoom");
        for (int z = 0; z < 9; ++z)
            QTest::addRow("zoom %d", z) << z;
    }

    void markLinesShareTheCursorScale()
    {
        QFETCH(int, zoom);
        ViewFixture f(8);
        f.view()->SetZoomIndex(zoom);
        // A cell is 100 px at every zoom, so 7.6 cells is x 760 whatever the ms per cell.
        const double ms = TimelineScale::cellsToMs(7.6, zoom); // near the right edge
        f.view()->GetMarkLines()->AddMarkLine(Constants::eMarkLineFrame, ms, f.view());
        // Ticks are ms / 10, so the cursor lies exactly under the mark.
        f.view()->SetCursorTicks(ms / 10.0);
        f.view()->ReDrawAll();
        const QImage image = f.image();
        const int y = f.view()->GetRulerHeight() + 60;
        int blue = -1;
        // Keeps the rightmost pixel of the mark colour on the probe row.
        for (int x = 0; x < image.width(); ++x) {
            if (At(image, x, y) == QColor(0x33, 0x99, 0xff))
                blue = x;
        }
        // The line covers the cursor drawn beneath it, at 7.6 cells.
        QVERIFY(qAbs(f.view()->GetCursorX() - 760.0) < 1e-6);
        // One pixel of slack allows for rounding between ms and pixels.
        QVERIFY2(qAbs(blue - 760) <= 1, qPrintable(QStringLiteral("mark drawn at x = %1").arg(blue)));
    }

    // A partial refresh (groups redrawn, or the play cursor moved) composes
    // the picture again: the mark lines stay on it.
    void markLinesSurvivePartialRefreshes_data()
    {
        QTest::addColumn<bool>("playRepaint");
        QTest::newRow("groups redrawn") << false;
        QTest::newRow("play position") << true;
    }
    void markLinesSurvivePartialRefreshes()
    {
        QFETCH(bool, playRepaint);
        ViewFixture f(8);
        f.view()->GetMarkLines()->AddMarkLine(Constants::eMarkLineFrame,
                                              TimelineScale::cellsToMs(5.0, f.view()->GetZoomIndex()), f.view());
        f.view()->ReDrawAll();
        if (playRepaint) {
            // Waits until the coalesced repaint has run, so the checked image comes from that
            // partial refresh.
            f.view()->OnPositionChanged(1000);        // not playing: the cursor moves alone
            QTRY_COMPARE(f.host.positions.size(), 1); // the coalesced repaint ran
        } else {
            f.view()->OnReDrawTimeAndAction();
        }
        const QImage image = f.image();
        const int y = f.view()->GetRulerHeight() + 60;
        int blue = 0;
        // Counts the mark colour on the row; a line at 5 cells (x 500) must still be there.
        for (int x = 0; x < image.width(); ++x)
            blue += At(image, x, y) == QColor(0x33, 0x99, 0xff) ? 1 : 0;
        QVERIFY(blue > 0);
    }

    // ------------------------------------------------------- context menus

    void groupMenuRules_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("copyMode");
        QTest::addColumn<QStringList>("enabled");
        // The full list in menu order, enabled when one current group is under the menu and
        // nothing is copied.
        const QStringList all = {"Copy",   "Cut",      "Insert", "Mark Frame", "Mark Group", "Save to Template",
                                 "Rename", "Simulate", "Delete"};
        QTest::newRow("no current group") << -1 << QList<int>{} << 0 << QStringList{};
        QTest::newRow("no current group, copied") << -1 << QList<int>{} << 1 << QStringList{"Paste"};
        QTest::newRow("one group") << 1 << QList<int>{1} << 0 << all;
        QStringList withPaste = all;
        // With something cut, Paste is enabled too, fourth in menu order after Insert.
        withPaste.insert(3, "Paste");
        QTest::newRow("one group, cut") << 1 << QList<int>{1} << 2 << withPaste;
        QTest::newRow("three selected") << 1 << QList<int>{1, 2, 3} << 1 << QStringList{"Merge Group"};
    }

    void groupMenuRules()
    {
        QFETCH(int, current);
        QFETCH(QList<int>, selected);
        QFETCH(int, copyMode);
        QFETCH(QStringList, enabled);
        ViewFixture f(8);
        CActionBlockDataManager data;
        for (int id = 1; id <= 3; ++id)
            data.AddLayerBlock(Group(id, float((id - 1) * 100), {100.0f}));
        MenuScript script;
        f.view()->SetMenuRunner(script.runner());
        // Copy mode 1 comes from choosing Copy and 2 from Cut in an earlier menu on group 1.
        if (copyMode > 0) { // Copy or Cut chosen from an earlier menu
            script.choose = copyMode == 1 ? "Copy" : "Cut";
            f.manage(&data, 1, 0);
            f.view()->ShowGroupMenu();
            QCOMPARE(f.view()->GetCopyMode(), copyMode);
        }
        // Selections are made after any copy, and the current group is set last, so the menu under
        // test sees both.
        for (int id : selected)
            data.setGroupIDSelected(id, true);
        f.manage(&data, current, 0);
        // An empty choice shows the menu without acting, so only its enabled items are recorded.
        script.choose.clear();
        f.view()->ShowGroupMenu();
        QCOMPARE(script.enabled, enabled);
    }

    void groupMenuCodes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("code");
        QTest::newRow("Copy") << "Copy" << 12;
        QTest::newRow("Cut") << "Cut" << 14;
        QTest::newRow("Insert") << "Insert" << 18;
        QTest::newRow("Mark Frame") << "Mark Frame" << 4;
        QTest::newRow("Mark Group") << "Mark Group" << 9;
        QTest::newRow("Save to Template") << "Save to Template" << 19;
        QTest::newRow("Rename") << "Rename" << 20;
        QTest::newRow("Simulate") << "Simulate" << 16;
        QTest::newRow("Delete") << "Delete" << 15;
        QTest::newRow("nothing chosen") << "" << 0;
    }

    void groupMenuCodes()
    {
        QFETCH(QString, item);
        QFETCH(int, code);
        ViewFixture f(8);
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {100.0f}));
        f.manage(&data, 1, 0);
        MenuScript script;
        script.choose = item;
        f.view()->SetMenuRunner(script.runner());
        const int row = f.view()->GetRulerHeight() + f.view()->GetWaveAreaHeight() + 5;
        // A right press in the group row at x 60 is over group 1 (0 to 99); the cursor moves
        // there, reported as 60 ticks.
        QTest::mousePress(f.view(), Qt::RightButton, Qt::NoModifier, QPoint(60, row));
        QCOMPARE(f.host.menus.size(), 1);
        QCOMPARE(f.host.menus.last().code, code);
        QCOMPARE(f.host.menus.last().time, 60);
    }

    void playbackDisablesTheGroupMenu()
    {
        ViewFixture f(8);
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {100.0f}));
        data.AddLayerBlock(Group(2, 100.0f, {100.0f}));
        data.setGroupIDSelected(1, true);
        data.setGroupIDSelected(2, true);
        f.manage(&data, 1, 0);
        MenuScript script;
        f.view()->SetMenuRunner(script.runner());
        script.choose = "Merge Group";
        // Two groups selected: only Merge Group is enabled.
        f.view()->ShowGroupMenu();
        QCOMPARE(script.enabled, QStringList{"Merge Group"});
        f.view()->OnCopy();
        // With something copied, motion playback turns off even Merge while groups are selected.
        f.view()->SetMotionPlaying(true); // motion playback: only Paste stays
        f.view()->ShowGroupMenu();
        QCOMPARE(script.enabled, QStringList{});
        data.clearAllGroupIDSelect();
        f.view()->ShowGroupMenu();
        QCOMPARE(script.enabled, QStringList{"Paste"});
        f.view()->SetPlaying(true); // any playback: not even Paste
        f.view()->ShowGroupMenu();
        QVERIFY(script.enabled.isEmpty());
        f.view()->SetPlaying(false);
        f.view()->SetMotionPlaying(false);
        f.view()->SetCursorTicks(50);
        f.view()->ShowFrameMenu();
        // With playback stopped and the cursor on a frame, Modify is enabled.
        QVERIFY(script.enabled.contains("Modify"));
        f.view()->SetMotionPlaying(true);
        f.view()->ShowFrameMenu();
        QCOMPARE(script.enabled, (QStringList{"Mark Frame", "Mark Group"}));
    }

    void cutPastesOnceCopyPastesAgain()
    {
        ViewFixture f(8);
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {100.0f}));
        f.manage(&data, 1, 0);
        MenuScript script;
        f.view()->SetMenuRunner(script.runner());
        const int row = f.view()->GetRulerHeight() + f.view()->GetWaveAreaHeight() + 5;
        // Each pair is the item chosen and the code the host must receive; the empty choice must
        // report 0.
        const QList<QPair<QString, int>> steps = {{"Cut", 14},  {"Paste", 13}, {"", 0},
                                                  {"Copy", 12}, {"Paste", 13}, {"Paste", 13}};
        for (const auto &step : steps) {
            script.choose = step.first;
            QTest::mousePress(f.view(), Qt::RightButton, Qt::NoModifier, QPoint(40, row));
            QTest::mouseRelease(f.view(), Qt::RightButton, Qt::NoModifier, QPoint(40, row));
            QCOMPARE(f.host.menus.last().code, step.second);
            QCOMPARE(f.host.menus.last().time, 40); // the right click placed the cursor
        }
        QCOMPARE(f.host.rightClicks.size(), steps.size());
        // The last copying step was Copy, so the mode ends at 1.
        QCOMPARE(f.view()->GetCopyMode(), 1);
    }

    void frameAndEmptyMenus_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("copyData");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("enabled");
        const QStringList frameItems = {"Modify",     "Insert",     "Split Insert", "Copy",
                                        "Mark Frame", "Mark Group", "Delete"};
        // Cursor 50 lies inside group 1 (0 to 100 ticks) and gives the frame menu; cursor 300 lies
        // past its end and gives the empty-area menu.
        QTest::newRow("frame: modify") << 50 << false << "Modify" << 1 << frameItems;
        QTest::newRow("frame: insert") << 50 << false << "Insert" << 2 << frameItems;
        QTest::newRow("frame: split insert") << 50 << false << "Split Insert" << 3 << frameItems;
        QTest::newRow("frame: copy") << 50 << false << "Copy" << 5 << frameItems;
        QStringList withPaste = frameItems;
        // Paste, when the host reports copied data, follows Copy in the frame menu.
        withPaste.insert(4, "Paste");
        QTest::newRow("frame: paste") << 50 << true << "Paste" << 6 << withPaste;
        QTest::newRow("frame: delete") << 50 << false << "Delete" << 8 << frameItems;
        QTest::newRow("frame: nothing chosen") << 50 << false << "" << 0 << frameItems;
        const QStringList emptyItems = {"Add New Frame to Previous Block", "Create New Frame in New Block",
                                        "Mark Frame", "Mark Group"};
        QTest::newRow("empty: add to previous")
            << 300 << false << "Add New Frame to Previous Block" << 10 << emptyItems;
        QTest::newRow("empty: new block") << 300 << false << "Create New Frame in New Block" << 11 << emptyItems;
        QStringList emptyWithPaste = emptyItems;
        // In the empty-area menu Paste sits before the two mark items.
        emptyWithPaste.insert(2, "Paste");
        QTest::newRow("empty: paste") << 300 << true << "Paste" << 7 << emptyWithPaste;
    }

    void frameAndEmptyMenus()
    {
        QFETCH(int, cursor);
        QFETCH(bool, copyData);
        QFETCH(QString, choose);
        QFETCH(int, code);
        QFETCH(QStringList, enabled);
        ViewFixture f(8);
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {100.0f}));
        f.manage(&data, 1, 0);
        f.view()->SetCursorTicks(cursor);
        f.host.copyData = copyData;
        MenuScript script;
        script.choose = choose;
        f.view()->SetMenuRunner(script.runner());
        QTest::mousePress(f.view(), Qt::RightButton, Qt::NoModifier, QPoint(600, f.view()->GetRulerHeight() + 30));
        QCOMPARE(script.enabled, enabled);
        QCOMPARE(f.host.menus.size(), 1);
        QCOMPARE(f.host.menus.last().code, code);
        QCOMPARE(f.host.menus.last().time, cursor); // the menu acts at the cursor
        QCOMPARE(f.view()->GetCursorX(), double(cursor));
    }

    void emptyProjectCannotAddToAPreviousBlock()
    {
        ViewFixture f(8);
        CActionBlockDataManager data;
        // No groups and no current group or frame, so there is no previous block to add to.
        f.manage(&data, -1, -1);
        MenuScript script;
        f.view()->SetMenuRunner(script.runner());
        f.view()->ShowEmptyMenu();
        QVERIFY(!script.enabled.contains("Add New Frame to Previous Block"));
        QVERIFY(script.enabled.contains("Create New Frame in New Block"));
    }

    void markItemsAddALineAtTheRightClick()
    {
        ViewFixture f(8);
        CActionBlockDataManager data;
        data.AddLayerBlock(Group(1, 0.0f, {100.0f}));
        f.manage(&data, 1, 0);
        f.view()->SetCursorTicks(50);
        MenuScript script;
        f.view()->SetMenuRunner(script.runner());
        const QList<QPair<QString, int>> marks = {{"Mark Frame", 4}, {"Mark Group", 9}};
        for (const auto &mark : marks) {
            script.choose = mark.first;
            // Each mark choice comes from a right click at x 600, which is 6000 ms at zoom 3.
            QTest::mousePress(f.view(), Qt::RightButton, Qt::NoModifier, QPoint(600, f.view()->GetRulerHeight() + 30));
            QCOMPARE(f.host.menus.last().code, mark.second);
        }
        // Both lines lie at the click (6 s), not at the cursor (0.5 s).
        QVERIFY(f.view()->GetMarkLines()->HitTest(6000.0, f.view()->GetPixelsPerMs()));
        QVERIFY(!f.view()->GetMarkLines()->HitTest(500.0, f.view()->GetPixelsPerMs()));
    }

    void rightClickInTheRulerReportsNothingChosen()
    {
        ViewFixture f(8);
        MenuScript script;
        f.view()->SetMenuRunner(script.runner());
        // y 3 lies in the ruler band: a menu event is reported with code 0 and time 0, and no
        // items are offered.
        QTest::mousePress(f.view(), Qt::RightButton, Qt::NoModifier, QPoint(300, 3));
        QCOMPARE(f.host.menus.size(), 1);
        QCOMPARE(f.host.menus.last().code, 0);
        QCOMPARE(f.host.menus.last().time, 0);
        QVERIFY(script.items.isEmpty());
    }
};

QTEST_MAIN(TestTimelineView)
#include "tst_timelineview.moc"
