// Mark lines: add, select, pick, move, delete and undo; drawing positions;
// the rubber band outline.
#include "CMarkLine.h"
#include "CMarkLineAdm.h"
#include "CMarkLineContainer.h"
#include "CRectSelectDrawer.h"
#include "KVXUndoRedoManager.h"
#include "TestSupport.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

using namespace mirvo::test;

namespace {

// Hands restored mark lines back, as the music panel does on undo and redo.
class RestoreOnUndo : public kmoObserverBaseEx
{
public:
    explicit RestoreOnUndo(CMarkLineAdm &adm) : m_adm(adm)
    {
        // Subscribes to the undo and redo messages and turns receiving on; the destructor turns it
        // off again.
        AddSubscribe({WM_MSG_EXECUTE_UNDO, WM_MSG_EXECUTE_REDO});
        EnableRecvNotify(1);
    }
    ~RestoreOnUndo() override { EnableRecvNotify(0); }
    void OnNotify(int, DWORD context, WPARAM, LPARAM lParam) override
    {
        // Only the mark-line operation is handled; the lines to restore are taken out of lParam.
        if (int(context) == Constants::eOperateMarkLines)
            m_adm.RestoreLines(KVXUndoRedoManager::markLinesOf(lParam));
    }

private:
    CMarkLineAdm &m_adm;
};

// Positions in container order, which follows the order of adding, not of time: lines added at
// 1500 then 700 read back as {1500, 700}.
QList<double> positions(const CMarkLineAdm &adm)
{
    QList<double> out;
    for (const CMarkLine *line : adm.GetContainer()->getLines())
        out << line->getPos();
    return out;
}

QList<int> states(const CMarkLineAdm &adm)
{
    QList<int> out;
    for (const CMarkLine *line : adm.GetContainer()->getLines())
        out << line->m_nState;
    return out;
}

KVXUndoRedoManager *undo()
{
    return KVXUndoRedoManager::getInstance();
}

} // namespace

class TestMarkLineAdm : public QObject
{
    Q_OBJECT
private:
    TempHome m_home;

private slots:
    // The undo manager is one shared instance, so each test empties its lists first; without this,
    // step counts would carry over from earlier tests.
    void init() { undo()->clearAllList(); }

    void addsLinesOfTheSetSizeAsUndoableSteps()
    {
        CMarkLineAdm adm;
        QCOMPARE(adm.GetLineWidth(), 1);
        QCOMPARE(adm.GetLineHeight(), 20);
        adm.SetLineWidth(16);
        adm.SetLineHeight(526);
        QVERIFY(adm.AddMarkLine(Constants::eMarkLineFrame, 1500.0, this));
        QVERIFY(adm.AddMarkLine(Constants::eMarkLineGroup, 700.0, this));
        // Each added line is one undo step.
        QCOMPARE(undo()->getUndoListSize(), 2);
        const QList<CMarkLine *> &lines = adm.GetContainer()->getLines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0]->getType(), int(Constants::eMarkLineFrame));
        QCOMPARE(lines[1]->getType(), int(Constants::eMarkLineGroup));
        QCOMPARE(lines[0]->getWidth(), 16);
        QCOMPARE(lines[0]->getHeight(), 526);
        QVERIFY(lines[0]->getPixmap()); // initialised
        QCOMPARE(positions(adm), QList<double>({1500.0, 700.0}));
    }

    // The whole cycle the view drives: select, pick, drag, delete, undo, redo.
    void selectMoveDeleteUndo()
    {
        CMarkLineAdm adm;
        adm.SetLineWidth(16);
        RestoreOnUndo restorer(adm);
        for (double t : {1000.0, 2000.0, 5000.0, 8000.0})
            QVERIFY(adm.AddMarkLine(Constants::eMarkLineFrame, t, this));
        adm.GetContainer()->getLines()[3]->m_nState = CMarkLine::eStateSelected; // from an earlier band

        adm.SelectLines(1500.0, 5000.0); // a line at the band's end is inside
        // SelectLines adds to the selection. 2000 and 5000 join it, 8000 keeps its earlier state
        // 2, and 1000 lies outside the band and stays 0.
        QCOMPARE(states(adm), QList<int>({0, 2, 2, 2}));
        QVERIFY(!adm.HasPressedLine());

        // 0.1 px per ms: half a 16 px line is 80 ms.
        QVERIFY(!adm.HitTest(1081.0, 0.1));
        // 1079 ms is 79 ms from the line at 1000, inside its 80 ms half-width, so the line is hit;
        // 1081 is 81 ms away and misses.
        CMarkLine *picked = adm.HitTest(1079.0, 0.1);
        QCOMPARE(picked, adm.GetContainer()->getLines()[0]);
        picked->m_nState = CMarkLine::eStatePressed;
        QVERIFY(adm.HasPressedLine());

        // A move of 0.5 leaves every position as it was, while -1.0 shifts the pressed line and
        // the three selected ones alike.
        adm.MoveLines(0.5);
        QCOMPARE(positions(adm), QList<double>({1000.0, 2000.0, 5000.0, 8000.0}));
        adm.MoveLines(-1.0);
        QCOMPARE(positions(adm), QList<double>({999.0, 1999.0, 4999.0, 7999.0}));

        adm.GetContainer()->getLines()[0]->m_nState = CMarkLine::eStateNormal;
        const int steps = undo()->getUndoListSize();
        adm.DeleteSelectedLines();
        QCOMPARE(undo()->getUndoListSize(), steps + 1);
        QCOMPARE(positions(adm), QList<double>({999.0}));

        // Undo sends the snapshot to RestoreOnUndo, which brings the three deleted lines back;
        // redo removes them again.
        QVERIFY(undo()->executeUndoOperation());
        QCOMPARE(positions(adm), QList<double>({999.0, 1999.0, 4999.0, 7999.0}));
        QVERIFY(undo()->executeRedoOperation());
        QCOMPARE(positions(adm), QList<double>({999.0}));

        adm.ClearLineStates();
        QCOMPARE(states(adm), QList<int>({0}));
    }

    void deletingWithoutSelectionIsStillOneStep()
    {
        CMarkLineAdm adm;
        QVERIFY(adm.AddMarkLine(Constants::eMarkLineFrame, 10.0, this));
        const int steps = undo()->getUndoListSize();
        adm.DeleteSelectedLines();
        // Even with nothing selected, a delete records one undo step and keeps the line.
        QCOMPARE(undo()->getUndoListSize(), steps + 1);
        QCOMPARE(positions(adm), QList<double>({10.0}));
    }

    void restoreFromNothingKeepsTheLines()
    {
        CMarkLineAdm adm;
        QVERIFY(adm.AddMarkLine(Constants::eMarkLineGroup, 42.0, this));
        // A null snapshot leaves the current lines in place.
        adm.RestoreLines(nullptr);
        QCOMPARE(positions(adm), QList<double>({42.0}));

        CMarkLineContainer other;
        other.addLine(new CMarkLine(Constants::eMarkLineFrame, 7.0, 16, 100));
        adm.RestoreLines(&other);
        // Restoring from other replaces the 42 ms line rather than adding to it.
        QCOMPARE(positions(adm), QList<double>({7.0}));
        QCOMPARE(other.count(), 1); // the source keeps its own
    }

    // A snapshot taken while a line was held brings the line back free; a
    // rubber-band selection comes back as it was.
    void restoredLinesAreNeverPressed()
    {
        CMarkLineAdm adm;
        CMarkLineContainer source;
        for (double t : {100.0, 200.0, 300.0})
            source.addLine(new CMarkLine(Constants::eMarkLineFrame, t, 16, 100));
        source.getLines()[0]->m_nState = CMarkLine::eStatePressed;
        source.getLines()[1]->m_nState = CMarkLine::eStateSelected;
        adm.RestoreLines(&source);
        // The pressed first line comes back as 0, the selected second line keeps 2.
        QCOMPARE(states(adm), QList<int>({0, 2, 0}));
        QVERIFY(!adm.HasPressedLine());
    }

    // A line's centre lies at width x (pos - start) / (range + 1).
    void drawsVisibleLinesAtTheirTime_data()
    {
        QTest::addColumn<double>("pos");
        QTest::addColumn<int>("centreX");
        QTest::newRow("at the range start") << 1000.0 << 0;
        // With start 1000 and end 10999 the divisor is 10000: 6000 gives 1000 x 5000 / 10000 =
        // 500, and 10999 gives 999.9, drawn at 999.
        QTest::newRow("inside") << 6000.0 << 500;
        QTest::newRow("at the range end, just left of the edge") << 10999.0 << 999;
    }
    void drawsVisibleLinesAtTheirTime()
    {
        QFETCH(double, pos);
        QFETCH(int, centreX);
        CMarkLineAdm adm;
        adm.SetLineWidth(16);
        adm.SetLineHeight(200);
        QVERIFY(adm.AddMarkLine(Constants::eMarkLineFrame, pos, this));
        QPixmap pixmap(1000, 300);
        pixmap.fill(Qt::transparent);
        adm.DrawLines(1000.0, 10999.0, &pixmap);
        const QImage image = pixmap.toImage();
        // The mark is one column wide on the pixmap although the line width is 16; both neighbours
        // stay transparent.
        QVERIFY(qAlpha(image.pixel(centreX, 100)) > 0);
        if (centreX > 0)
            QCOMPARE(qAlpha(image.pixel(centreX - 1, 100)), 0);
        if (centreX < 999)
            QCOMPARE(qAlpha(image.pixel(centreX + 1, 100)), 0);
        QCOMPARE(qAlpha(image.pixel(centreX, 250)), 0); // the line's own height
    }

    void linesOutsideTheRangeAreNotDrawn()
    {
        CMarkLineAdm adm;
        adm.SetLineWidth(16);
        adm.SetLineHeight(200);
        // 999 and 11000 each lie 1 ms outside the range 1000..10999, so no pixel near either edge
        // is painted.
        QVERIFY(adm.AddMarkLine(Constants::eMarkLineFrame, 999.0, this));
        QVERIFY(adm.AddMarkLine(Constants::eMarkLineFrame, 11000.0, this));
        QPixmap pixmap(1000, 300);
        pixmap.fill(Qt::transparent);
        adm.DrawLines(1000.0, 10999.0, &pixmap);
        const QImage image = pixmap.toImage();
        for (int x : {0, 1, 2, 995, 998, 999})
            QCOMPARE(qAlpha(image.pixel(x, 2)), 0);
    }

    void rubberBandOutline()
    {
        CRectSelectDrawer drawer;
        QCOMPARE(drawer.GetLineColor(), QColor("#000000"));
        QCOMPARE(drawer.GetFillColor().alpha(), 0);
        // Without an image DrawRect draws nothing and returns false.
        QVERIFY(!drawer.DrawRect(QRect(0, 0, 5, 5), nullptr));
        drawer.SetLineColor(QColor("#FFBB77"));
        drawer.SetFillColor(QColor("#FFBB77"));
        QImage image(50, 50, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QVERIFY(drawer.DrawRect(QRect(10, 10, 20, 20), &image));
        QCOMPARE(image.pixelColor(10, 20), QColor("#FFBB77"));
        // For a rect starting at x 10 with width 20, the outline is painted at x 30, one pixel
        // past the rect's right() of 29.
        QCOMPARE(image.pixelColor(30, 20), QColor("#FFBB77"));
        QCOMPARE(image.pixelColor(20, 20).alpha(), 0); // no fill
    }
};

QTEST_MAIN(TestMarkLineAdm)
#include "tst_marklineadm.moc"
