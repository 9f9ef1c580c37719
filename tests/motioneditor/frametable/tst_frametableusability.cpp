// What a user sees and does in the frame table inside the styled editor: the
// angle text reads against its background, headers are whole, a quick click
// on the group list selects the group, undo keeps a group shown.
#include "FrameTableTestKit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QtTest>

using namespace frametabletest;

namespace {

// Relative luminance (sRGB) and the contrast ratio of two colours.
double Luminance(const QColor &c)
{
    // Each 0..1 channel is linearised first: dark values are divided by 12.92 and the rest go
    // through the 2.4 power curve. The weighted sum then runs from 0 for black to 1 for white.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Adding 0.05 to both sides keeps the ratio finite for black and puts the lighter colour on top,
// so the result is at least 1 and the argument order does not matter. Black against white gives
// 1.05 / 0.05 = 21.
double Contrast(const QColor &a, const QColor &b)
{
    const double la = Luminance(a) + 0.05;
    const double lb = Luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// The cell's background is its most common colour; the text is the pixel that
// stands out most from it. Returns their contrast ratio.
double TextContrastInCell(const QImage &image, const QRect &cell)
{
    // The loops start one pixel inside the left and top edges and stop before right() and
    // bottom(), so the cell's outer ring of pixels is never counted.
    QHash<QRgb, int> counts;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            ++counts[image.pixel(x, y)];
    // On a tie in count, the colour reached first in hash order becomes the background; that order
    // is unspecified.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    // Starting at 1.0 means a cell of a single colour scores 1.0, which fails the 3.0 threshold in
    // the caller.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, Contrast(QColor(it.key()), QColor(background)));
    return best;
}

// Returns the item only when exactly one item is selected. No selection and a multiple selection
// both give nullptr, so a QVERIFY on the result checks for a single selected group.
QListWidgetItem *SelectedGroupItem(QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.size() == 1 ? selected.first() : nullptr;
}

} // namespace

class TestFrameTableUsability : public FrameTableTestCase
{
    Q_OBJECT
private slots:
    // The third frame's pose puts servo 2 at 500 and every other servo at 90, which the probes
    // call the invalid angle.
    void angleTextReadsOnEveryRow()
    {
        Editor e;
        const QByteArray bad = FakeRobot3DView::MakePose([](int id) { return id == 2 ? 500 : 90; });
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 30.0f}, {30.0f, 30.0f}, {30.0f, 30.0f, bad}}})));
        e.pick(10);
        e.h.host.resize(1000, 500);
        e.h.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.h.host));
        QCOMPARE(e.table()->rowCount(), 3);
        // Row 2 is made current and selected, and events are processed, before any grab. The
        // selected-row probes then measure the selection colours rather than the plain row
        // colours.
        e.table()->setCurrentCell(2, 0);
        e.table()->selectRow(2);
        QCoreApplication::processEvents();

        struct Probe
        {
            int row, column;
            const char *what;
        };
        const Probe probes[] = {
            {0, 0, "first row, normal angle"},    {1, 0, "second row, normal angle"},
            {2, 0, "selected row, normal angle"}, {2, 1, "selected row, invalid angle"},
            {0, 1, "first row, second servo"},    {0, e.runColumn(), "run time"},
        };
        // Each probe scrolls its cell into view and grabs the viewport. visualRect is in viewport
        // coordinates, so it indexes the grabbed image directly.
        for (const Probe &p : probes) {
            const QModelIndex index = e.table()->model()->index(p.row, p.column);
            e.table()->scrollTo(index);
            const QImage shot = e.table()->viewport()->grab().toImage();
            const QRect cell = e.table()->visualRect(index);
            // An empty rect means the cell has no visible area in the viewport, and there would be
            // nothing to measure.
            QVERIFY2(!cell.isEmpty(), p.what);
            const double contrast = TextContrastInCell(shot, cell);
            QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1: contrast %2").arg(p.what).arg(contrast)));
        }

        // The time headers show their whole text.
        QHeaderView *header = e.table()->horizontalHeader();
        // Each time header must be at least as wide as its text advance plus 8 pixels.
        for (int column : {e.runColumn(), e.totalColumn()}) {
            const QString text = e.table()->horizontalHeaderItem(column)->text();
            QVERIFY2(header->sectionSize(column) >= header->fontMetrics().horizontalAdvance(text) + 8,
                     qPrintable(text));
        }
    }

    // Servo 1 is at 500 here, so cell (0, 0) holds the out-of-range angle. It must stay readable
    // against the palette's Base colour under both check ways.
    void correctedAndInvalidColoursReadOnTheTable()
    {
        Editor e;
        const QByteArray pose = FakeRobot3DView::MakePose([](int id) { return id == 1 ? 500 : 90; });
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f, pose}}})));
        e.pick(10);
        e.h.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.h.host));
        const QColor background = e.table()->palette().color(QPalette::Base);
        // The signal changes how out-of-range angles are shown. Each emit is followed by a read of
        // the item's foreground brush.
        emit KVXBase::getInstance()->sigAngleValueCheckWay(eAngleCheckWayMark);
        QVERIFY(Contrast(e.table()->item(0, 0)->foreground().color(), background) >= 3.0);
        emit KVXBase::getInstance()->sigAngleValueCheckWay(eAngleCheckWayClamp);
        QVERIFY(Contrast(e.table()->item(0, 0)->foreground().color(), background) >= 3.0);
        // The in-range neighbour cell is held to the stricter ratio of 4.5.
        QVERIFY(Contrast(e.table()->item(0, 1)->foreground().color(), background) >= 4.5);
    }

    // A press and its release arrive before the queued press handler runs.
    void quickClickOnTheGroupList_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
    }
    // The middle list item is a group with two frames. After the click it must be the current
    // group (id 2), it must be the only selection, and the table must show its two rows.
    void quickClickOnTheGroupList()
    {
        QFETCH(int, button);
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{30.0f, 50.0f}, {30.0f, 30.0f}}, {{30.0f, 50.0f}}})));
        e.pick(10);
        QListWidget *list = e.panel()->GroupList();
        e.h.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.h.host));
        const QPoint at = list->visualItemRect(list->item(1)).center();
        // Press and release are sent back to back with no event processing in between. The release
        // is therefore already handled when the queued press handler runs.
        QTest::mousePress(list->viewport(), Qt::MouseButton(button), Qt::NoModifier, at);
        QTest::mouseRelease(list->viewport(), Qt::MouseButton(button), Qt::NoModifier, at);
        QMenu *menu = nullptr;
        if (button == Qt::RightButton) {
            // A right click opens a popup menu. The check polls until that menu is the active
            // popup, then closes it before the checks.
            QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
            menu->close();
        } else {
            // For a left click, one pass of the event loop lets the queued handler run.
            QCoreApplication::processEvents();
        }
        QCOMPARE(e.panel()->CurrentGroupId(), 2);
        QCOMPARE(e.table()->rowCount(), 2);
        QCOMPARE(SelectedGroupItem(list), list->item(1));
    }

    // New project; add; change a servo; add; edit a cell; insert; three undos;
    // then redo: a group stays selected and its frames shown throughout.
    void undoAndRedoKeepAGroupShown()
    {
        // The layer starts with no groups. Each add takes the start pose set just before it, so
        // the two frames differ in servo 3.
        Editor e;
        QVERIFY(e.load(LayerOfGroups({})));
        e.h.host.show();
        e.view.setStartPose(FakeRobot3DView::UniformPose(90));
        e.panel()->on_pbAdd_clicked();
        e.view.setStartPose(FakeRobot3DView::MakePose([](int id) { return id == 3 ? 40 : 90; }));
        e.panel()->on_pbAdd_clicked();
        QCOMPARE(e.table()->rowCount(), 2);
        // The cell is edited and then committed through the panel's commit handler, with a line
        // edit parented to the panel. This creates one undo step.
        e.setCell(1, 5, QStringLiteral("70"));
        e.table()->setCurrentCell(1, 5);
        e.panel()->onItemCommitData(new QLineEdit(e.panel()));
        e.table()->setCurrentCell(0, 0);
        e.panel()->on_pbInsert_clicked();
        QCOMPARE(e.table()->rowCount(), 3);
        const int groupId = e.panel()->CurrentGroupId();
        QVERIFY(groupId > 0);

        // Undo steps back through insert, cell edit and second add, so the rows go from 3 to 2, 2,
        // then 1. The redo loop walks forward again: 2, 2, 3.
        const int expectedRows[] = {2, 2, 1};
        for (int rows : expectedRows) {
            QVERIFY(Editor::undo());
            QCoreApplication::processEvents();
            QCOMPARE(e.panel()->CurrentGroupId(), groupId);
            QCOMPARE(e.table()->rowCount(), rows);
            QVERIFY(SelectedGroupItem(e.panel()->GroupList()));
        }
        for (int rows : {2, 2, 3}) {
            QVERIFY(KVXUndoRedoManager::getInstance()->executeRedoOperation());
            // Posted events are delivered before the next processEvents pass, so deferred list and
            // table updates have landed before the checks.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCOMPARE(e.panel()->CurrentGroupId(), groupId);
            QCOMPARE(e.table()->rowCount(), rows);
            QVERIFY(SelectedGroupItem(e.panel()->GroupList()));
        }
    }

    // Ctrl+C, Ctrl+V and Delete in the table run the frame menu's commands.
    void standardEditKeysInTheTable()
    {
        Editor e;
        const QByteArray first = FakeRobot3DView::MakePose([](int id) { return id == 1 ? 10 : 90; });
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 30.0f, first}, {30.0f, 30.0f}, {30.0f, 30.0f}}})));
        e.pick(10);
        e.h.host.show();
        e.h.host.activateWindow();
        // The window is made active and the table given focus before any key is sent.
        QVERIFY(QTest::qWaitForWindowActive(&e.h.host));
        e.table()->setFocus();
        QCOMPARE(e.table()->rowCount(), 3);

        e.selectRows(0, 0);
        // Copy adds no undo step. Pasting over row 2 gives four frames and exactly one undo step.
        QTest::keyClick(e.table(), Qt::Key_C, Qt::ControlModifier);
        e.selectRows(2, 2);
        QTest::keyClick(e.table(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e.group(1)->GetActionCount(), 4);
        QCOMPARE(Editor::undoSize(), 1);

        e.selectRows(1, 1);
        // Delete on row 1 takes the group back to three frames and adds the second undo step.
        QTest::keyClick(e.table(), Qt::Key_Delete);
        QCOMPARE(e.group(1)->GetActionCount(), 3);
        QCOMPARE(Editor::undoSize(), 2);

        // While a cell is edited the keys belong to the editor.
        e.table()->setCurrentCell(0, 3);
        // editItem opens a QLineEdit inside the table. A Delete sent to that editor must not
        // remove a frame, so the count stays at 3.
        e.table()->editItem(e.table()->item(0, 3));
        QLineEdit *editor = e.table()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(e.group(1)->GetActionCount(), 3);
    }
};

QTEST_MAIN(TestFrameTableUsability)
#include "tst_frametableusability.moc"
