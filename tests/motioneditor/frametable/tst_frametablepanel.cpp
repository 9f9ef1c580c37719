// The frame table panel inside the real editor: what it shows, the cell rules
// and their undo steps, angle colours and the check way, the row header
// preview, the time field, the group list and the play controls.
#include "FrameTableTestKit.h"
#include "KVXBase.h"
#include "LayerSharedFlags.h"
#include "kmoObserver.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QtEndian>
#include <QtTest>
#include <algorithm>

using namespace frametabletest;

// Drives the frame table panel of a loaded editor through Qt Test slots. Each slot builds a fresh
// Editor from a LayerOfGroups description, picks a time to bring a group into the table, then acts
// on cells, the time field, the group list or observer notifications. Cell edits go through
// setCell followed by modifyItemData, or through onItemCommitData on the current cell. Results are
// read back as shown text, stored frame values, the layer's ToBytes image and the static undo
// stack size. Rejected or undone edits are proved harmless by comparing that byte image with a
// snapshot taken before the edit.
class TestFrameTablePanel : public FrameTableTestCase
{
    Q_OBJECT
private slots:
    void showsTheGroupsAndFramesOfTheLayer()
    {
        Editor e;
        // Each inner pair is run and total time in ticks, and frames of a group follow one
        // another. Group 1 holds two frames totalling 50 + 30 = 80 ticks, and group 2 holds one
        // frame of 40.
        QVERIFY(e.load(LayerOfGroups({{{20.0f, 50.0f}, {30.0f, 30.0f}}, {{40.0f, 40.0f}}})));
        QCOMPARE(e.servos(), 16);
        // Sixteen servo columns plus the run and total columns give 18.
        QCOMPARE(e.table()->columnCount(), 18);
        QCOMPARE(e.table()->horizontalHeaderItem(0)->text(), QStringLiteral("ID1"));
        QCOMPARE(e.table()->horizontalHeaderItem(15)->text(), QStringLiteral("ID16"));
        QCOMPARE(e.table()->horizontalHeaderItem(16)->text(), QStringLiteral("runTime(ms)"));
        QCOMPARE(e.table()->horizontalHeaderItem(17)->text(), QStringLiteral("TotalTime(ms)"));
        QCOMPARE(e.panel()->findChild<QPushButton *>("pbInsertSplit")->text(), QStringLiteral("InsertSplit"));

        // Time 10 lies inside group 1's first 80 ticks, so the table shows that group's two
        // frames.
        e.pick(10);
        QCOMPARE(e.panel()->GroupList()->count(), 2);
        QCOMPARE(e.panel()->GroupList()->item(1)->text(), QStringLiteral("G2"));
        QCOMPARE(e.panel()->CurrentGroupId(), 1);
        QCOMPARE(e.table()->rowCount(), 2);
        QCOMPARE(e.cell(0, 0), QStringLiteral("90"));
        QCOMPARE(e.cell(0, e.runColumn()), QStringLiteral("200")); // 20 ticks at 10 ms
        QCOMPARE(e.cell(0, e.totalColumn()), QStringLiteral("500"));
        // Rows are tied to frames by the id stored under kFrameIdRole, not by row index alone.
        QCOMPARE(e.table()->item(1, 0)->data(COptionsMotionWidget::kFrameIdRole).toInt(),
                 e.group(1)->GetAt(1)->GetID());
        QCOMPARE(e.table()->rowHeight(0), 42);
        QVERIFY(e.panel()->findChild<QLineEdit *>("leBeatValue")->isEnabled());

        // Time 85 is past group 1's 80 ticks, which selects group 2.
        e.pick(85); // group 2, its only frame
        QCOMPARE(e.panel()->CurrentGroupId(), 2);
        QCOMPARE(e.table()->rowCount(), 1);
    }

    void cellRules_data()
    {
        QTest::addColumn<int>("column"); // -1 run time, -2 total time, else the angle column
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored"); // angle, or ms of the edited column
        QTest::addColumn<int>("steps");
        // The upper angle bound is read per servo, here servo 1, so the rows follow whatever the
        // base reports.
        const int max = KVXBase::getInstance()->getDefaultActAngleValueMax(1);
        // The frame holds 90 degrees, 300 ms run and 500 ms total.
        QTest::newRow("angle emptied") << 0 << ""
                                       << "0" << 0 << 1;
        QTest::newRow("angle 0") << 0 << "0"
                                 << "0" << 0 << 1;
        QTest::newRow("angle max") << 0 << QString::number(max) << QString::number(max) << max << 1;
        // Rejected inputs (too large, leading zeros, negative, trailing space, letters) fall back
        // to the held 90 and add no undo step.
        QTest::newRow("angle max + 1") << 0 << QString::number(max + 1) << "90" << 90 << 0;
        QTest::newRow("angle 007") << 0 << "007"
                                   << "90" << 90 << 0;
        QTest::newRow("angle -5") << 0 << "-5"
                                  << "90" << 90 << 0;
        QTest::newRow("angle '5 '") << 0 << "5 "
                                    << "90" << 90 << 0;
        QTest::newRow("angle 12a") << 0 << "12a"
                                   << "90" << 90 << 0;
        // Re-entering the held value is accepted, but it changes nothing and records no step.
        QTest::newRow("angle unchanged") << 0 << "90"
                                         << "90" << 90 << 0;
        QTest::newRow("last servo") << 15 << "45"
                                    << "45" << 45 << 1;
        // Run and total times must lie between 200 and 600000 ms. Anything outside, or
        // non-numeric, shows the held value again.
        QTest::newRow("run 199") << -1 << "199"
                                 << "300" << 300 << 0;
        QTest::newRow("run 600001") << -1 << "600001"
                                    << "300" << 300 << 0;
        QTest::newRow("run 200") << -1 << "200"
                                 << "200" << 200 << 1;
        QTest::newRow("run text") << -1 << "abc"
                                  << "300" << 300 << 0;
        QTest::newRow("total 600000") << -2 << "600000"
                                      << "600000" << 600000 << 1;
        QTest::newRow("total 199") << -2 << "199"
                                   << "500" << 500 << 0;
        // An emptied total takes the 200 ms lower bound rather than being rejected, and it counts
        // as one step.
        QTest::newRow("total emptied") << -2 << ""
                                       << "200" << 200 << 1;
    }
    void cellRules()
    {
        QFETCH(int, column);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        QFETCH(int, steps);
        Editor e;
        // The first frame holds 30 ticks of run and 50 of total, which are the 300 ms and 500 ms
        // the data rows assume.
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{40.0f, 40.0f}}})));
        e.pick(10);
        // Maps the -1 and -2 sentinels onto the run and total columns, whose positions come from
        // the editor.
        const int col = column == -1 ? e.runColumn() : column == -2 ? e.totalColumn() : column;
        // The byte snapshot lets both branches below prove the layer ends exactly as before.
        const QByteArray before = e.data()->ToBytes();
        e.setCell(0, col, input);
        e.panel()->modifyItemData(0, col, true);
        QCOMPARE(e.cell(0, col), shown);
        const CActionBlockData *frame = e.group(1)->GetAt(0);
        // Stored times are in ticks, so they are scaled by 10 to compare with the ms in the data
        // table. For example, 20 ticks becomes 200.
        if (column >= 0)
            QCOMPARE(AngleOf(frame, column), stored);
        else if (column == -1)
            QCOMPARE(qRound(frame->GetRunTime() * 10), stored);
        else
            QCOMPARE(qRound(frame->GetAllTime() * 10), stored);
        QCOMPARE(Editor::undoSize(), steps);
        // A rejected edit must leave the bytes untouched. An accepted one must undo back to the
        // same bytes.
        if (steps == 0) {
            QCOMPARE(e.data()->ToBytes(), before);
        } else {
            QVERIFY(Editor::undo());
            QCOMPARE(e.data()->ToBytes(), before);
        }
    }

    // A value put back tells the range it has to lie in, on the cell itself
    // (its tooltip, shown at once) and without a dialog; an accepted value
    // clears the hint again.
    void putBackValueShowsAllowedRange_data()
    {
        // The sentinel columns mean the same as in cellRules.
        QTest::addColumn<int>("column"); // -1 run time, -2 total time, else the angle column
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("hint"); // texts the hint names; empty: no hint
        const QString max = QString::number(KVXBase::getInstance()->getDefaultActAngleValueMax(1));
        QTest::newRow("angle 999") << 0 << "999" << QStringList{"0", max};
        QTest::newRow("angle -5") << 0 << "-5" << QStringList{"0", max};
        QTest::newRow("angle 12a") << 0 << "12a" << QStringList{"0", max};
        QTest::newRow("run 199") << -1 << "199" << QStringList{"200", "600000"};
        QTest::newRow("total 600001") << -2 << "600001" << QStringList{"200", "600000"};
        QTest::newRow("angle 45 accepted") << 0 << "45" << QStringList{};
        QTest::newRow("run 400 accepted") << -1 << "400" << QStringList{};
        QTest::newRow("total below run follows") << -2 << "250" << QStringList{};
    }
    void putBackValueShowsAllowedRange()
    {
        QFETCH(int, column);
        QFETCH(QString, input);
        QFETCH(QStringList, hint);
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{40.0f, 40.0f}}})));
        e.pick(10);
        const int col = column == -1 ? e.runColumn() : column == -2 ? e.totalColumn() : column;
        // An earlier put-back leaves its hint; the edit under test replaces it.
        e.setCell(0, col, "abc");
        e.panel()->modifyItemData(0, col, true);
        QVERIFY(!e.table()->item(0, col)->toolTip().isEmpty());
        e.setCell(0, col, input);
        e.panel()->modifyItemData(0, col, true);
        const QString tip = e.table()->item(0, col)->toolTip();
        if (hint.isEmpty()) {
            QVERIFY2(tip.isEmpty(), qPrintable(tip));
            return;
        }
        // The hint must name both bounds of the allowed range for the edited column.
        for (const QString &text : hint)
            QVERIFY2(tip.contains(text), qPrintable(tip));
        // The range is shown only on the cell, so no modal dialog may be open.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void runAndTotalStayCoupled_data()
    {
        QTest::addColumn<bool>("runEdited");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("runMs");
        QTest::addColumn<int>("totalMs");
        // Lowering total below run pulls run down with it. Raising run above total pushes total
        // up. Lowering run leaves total alone.
        QTest::newRow("total below run") << false << "250" << 250 << 250;
        QTest::newRow("run above total") << true << "800" << 800 << 800;
        QTest::newRow("run below total") << true << "250" << 250 << 500;
    }
    void runAndTotalStayCoupled()
    {
        QFETCH(bool, runEdited);
        QFETCH(QString, input);
        QFETCH(int, runMs);
        QFETCH(int, totalMs);
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{40.0f, 40.0f}}})));
        e.pick(10);
        const int col = runEdited ? e.runColumn() : e.totalColumn();
        e.setCell(0, col, input);
        e.panel()->modifyItemData(0, col, true);
        QCOMPARE(e.cell(0, e.runColumn()), QString::number(runMs));
        QCOMPARE(e.cell(0, e.totalColumn()), QString::number(totalMs));
        const CActionBlockData *frame = e.group(1)->GetAt(0);
        // The frame stores ticks, so 250 ms must be held as 25.0.
        QCOMPARE(frame->GetRunTime(), runMs / 10.0f);
        QCOMPARE(frame->GetAllTime(), totalMs / 10.0f);
        // The group's end and the next group move by the change of the total.
        const float delta = totalMs / 10.0f - 50.0f;
        // For the "total below run" row, total goes from 50 to 25 ticks, so delta is -25 and group
        // 1's end and group 2's start both move to 25.
        QCOMPARE(e.group(1)->GetEndTime(), 50.0f + delta);
        QCOMPARE(e.group(2)->GetStartTime(), 50.0f + delta);
        // Even when both run and total change, the edit counts as one undo step.
        QCOMPARE(Editor::undoSize(), 1);
    }

    void editorCommitGoesThroughTheRules()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}})));
        e.pick(10);
        // Column 3 is the angle of the fourth servo.
        QTableWidgetItem *item = e.table()->item(0, 3);
        e.table()->setCurrentItem(item);
        e.table()->editItem(item);
        // editItem opens the delegate's line edit inside the viewport, and the test types into it
        // the way a user would.
        auto *editor = e.table()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("120"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(AngleOf(e.group(1)->GetAt(0), 3), 120); // the delegate commits queued
        // A commit through the real delegate records one undo step, just as the direct call does.
        QCOMPARE(Editor::undoSize(), 1);
    }

    void outOfRangeAnglesShowRed()
    {
        Editor e;
        // Servo 1 gets 200 and every other servo gets 90. The red foreground shows that 200 counts
        // as out of range.
        const QByteArray pose = FakeRobot3DView::MakePose([](int id) { return id == 1 ? 200 : 90; });
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f, pose}}})));
        e.pick(10);
        QCOMPARE(e.table()->item(0, 0)->foreground().color(), QColor(Qt::red));
        QCOMPARE(e.table()->item(0, 1)->foreground().color(), QColor(Qt::white));
        // A commit of the cell keeps the mark while the value stays out of range.
        e.setCell(0, 0, QStringLiteral("300"));
        // The current cell is set before the commit call so that the commit applies to cell (0,
        // 0).
        e.table()->setCurrentCell(0, 0);
        e.panel()->onItemCommitData(new QLineEdit(e.panel()));
        // The out-of-range 300 is refused, and the cell shows the stored 200 again.
        QCOMPARE(e.cell(0, 0), QStringLiteral("200"));
        QCOMPARE(e.table()->item(0, 0)->foreground().color(), QColor(Qt::red));
    }

    void loadingAGroupFillsEveryRowAndMarksItOnce()
    {
        Editor e;
        // Servo 3 at 500 and servo 16 at -1 give one bad angle in two different frames.
        const QByteArray third = FakeRobot3DView::MakePose([](int id) { return id == 3 ? 500 : 90; });
        const QByteArray last = FakeRobot3DView::MakePose([](int id) { return id == 16 ? -1 : 45; });
        QVERIFY(e.load(LayerOfGroups({{{20.0f, 50.0f},
                                       {30.0f, 30.0f, QByteArray()}, // no pose: no row
                                       {40.0f, 40.0f, third},
                                       {10.0f, 60.0f, last}},
                                      {{30.0f, 30.0f}}})));
        // Blue marks of a clamp on the second group are pending: loading a
        // group turns them back.
        e.pick(190);
        // Group 2 starts after group 1's 50 + 30 + 40 + 60 = 180 ticks, so time 190 selects it.
        emit KVXBase::getInstance()->sigAngleValueCheckWay(eAngleCheckWayClamp);
        e.pick(10);

        const CActionBlockGroupManager *group = e.group(1);
        // Frame 1 has no pose and so no row. Rows 0, 1 and 2 therefore show frames 0, 2 and 3.
        const int frameOfRow[] = {0, 2, 3};
        QCOMPARE(e.table()->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            const CActionBlockData *frame = group->GetAt(frameOfRow[row]);
            QCOMPARE(e.table()->item(row, 0)->data(COptionsMotionWidget::kFrameIdRole).toInt(), frame->GetID());
            // Ticks times 10 give ms. For example, 20 ticks show as "200".
            QCOMPARE(e.cell(row, e.runColumn()), QString::number(frame->GetRunTime() * 10));
            QCOMPARE(e.cell(row, e.totalColumn()), QString::number(frame->GetAllTime() * 10));
            QCOMPARE(e.table()->rowHeight(row), 42);
            for (int column = 0; column < e.servos(); ++column) {
                QCOMPARE(e.cell(row, column), QString::number(AngleOf(frame, column)));
                // Servo 3 sits in column 2 and servo 16 in column 15. Every other cell must be
                // plain white, which shows that the clamp's pending blue did not carry over.
                const bool red = (row == 1 && column == 2) || (row == 2 && column == 15);
                QCOMPARE(e.table()->item(row, column)->foreground().color(), QColor(red ? Qt::red : Qt::white));
            }
        }
    }

    void checkWayClampsOrMarks()
    {
        Editor e;
        // Servo 1 lies below zero and servo 2 above its maximum, so there is one bad value on each
        // side.
        const QByteArray pose = FakeRobot3DView::MakePose([](int id) { return id == 1 ? -5 : id == 2 ? 500 : 90; });
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f, pose}}})));
        e.pick(10);

        // Mark only colours the cells. It changes no value and records no step.
        emit KVXBase::getInstance()->sigAngleValueCheckWay(eAngleCheckWayMark);
        QCOMPARE(e.cell(0, 0), QStringLiteral("-5")); // values stay
        QCOMPARE(e.table()->item(0, 0)->foreground().color(), QColor(Qt::red));
        QCOMPARE(Editor::undoSize(), 0);

        emit KVXBase::getInstance()->sigAngleValueCheckWay(eAngleCheckWayClamp);
        // The maximum is read for servo 2, whose value 500 gets clamped down to it.
        const int max = KVXBase::getInstance()->getDefaultActAngleValueMax(2);
        QCOMPARE(e.cell(0, 0), QStringLiteral("0"));
        QCOMPARE(e.cell(0, 1), QString::number(max));
        QCOMPARE(e.table()->item(0, 0)->foreground().color(), QColor(0x4d, 0xa6, 0xff)); // the corrected blue
        QCOMPARE(AngleOf(e.group(1)->GetAt(0), 0), 0);
        QCOMPARE(AngleOf(e.group(1)->GetAt(0), 1), max);
        // The two clamped cells produce two separate steps rather than one combined step.
        QCOMPARE(Editor::undoSize(), 2); // one step per corrected cell

        // The next committed edit turns the marks white again.
        e.setCell(0, 5, QStringLiteral("10"));
        e.table()->setCurrentCell(0, 5);
        // A commit on an unrelated cell (servo 6) is enough to clear the blue correction marks.
        e.panel()->onItemCommitData(new QLineEdit(e.panel()));
        QCOMPARE(e.table()->item(0, 0)->foreground().color(), QColor(Qt::white));
    }

    void aPoseShorterThanTheTableIsNeverWrittenPastItsEnd()
    {
        Editor e;
        // The pose covers only eight servos, so the table has items for columns 0 to 7 only.
        const QByteArray shortPose = FakeRobot3DView::UniformPose(70, 8);
        // A pose whose length field claims sixteen servos but whose bytes hold eight.
        QByteArray lying = shortPose;
        // Overwrites the first four bytes with a little-endian length for sixteen servos, while
        // the data stays eight servos long.
        qToLittleEndian<qint32>(MotorDataBuffer::ByteLength(16), lying.data());
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f, shortPose}, {30.0f, 50.0f, lying}}})));
        e.pick(10);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(e.cell(row, 7), QStringLiteral("70"));
            // Neither row gets an item past column 7, even the one whose length field claims
            // sixteen servos.
            QVERIFY(!e.table()->item(row, 8));
            QCOMPARE(e.cell(row, e.runColumn()), QStringLiteral("300"));
        }
        const QByteArray before = e.data()->ToBytes();
        for (int row = 0; row < 2; ++row) {
            // Column 10 lies past both poses. The edit must write nothing, grow no pose and record
            // no step.
            e.setCell(row, 10, QStringLiteral("50"));
            e.panel()->modifyItemData(row, 10, true);
            QCOMPARE(e.cell(row, 10), QString());
            // The frame's extra-data length stays at the short pose's size, so nothing was
            // appended.
            QCOMPARE(e.group(1)->GetAt(row)->GetExtBlockDataLength(), shortPose.size());
        }
        QCOMPARE(e.data()->ToBytes(), before);
        QCOMPARE(Editor::undoSize(), 0);
    }

    void rowHeaderClickPreviewsAfterHalfASecond()
    {
        Editor e;
        const QByteArray second = FakeRobot3DView::UniformPose(33);
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}, {30.0f, 50.0f, second}}})));
        e.pick(10);
        QHeaderView *header = e.table()->verticalHeader();
        // Showing the panel lays out the header, so sectionViewportPosition gives a real click
        // point.
        e.panel()->show();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, header->sectionViewportPosition(1) + 5));
        // At 250 ms the half-second delay has not run out, so no preview may have been sent yet.
        QTest::qWait(250);
        QVERIFY(e.view.manual.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(e.view.manual.size(), 1, 2000);
        QCOMPARE(e.view.manual.first(), second);
        // The preview goes out with time 0.
        QCOMPARE(e.view.manualTimes.first(), 0);
        // Row 1's frame starts after the first frame's 50 ticks, and the timeline jumps there
        // without waiting for the delay.
        QCOMPARE(e.h.manager()->GetMusicTime(), 50); // the timeline went to the frame at once
    }

    void rowHeaderDoubleClickPlaysTheFrameInstead()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}, {30.0f, 50.0f}}})));
        e.pick(10);
        const int sentBefore = e.h.view.sentCount();
        // A single click followed by a double click imitates the event order of a real double
        // click.
        e.panel()->onSectionClicked(1);
        e.panel()->onSectionDoubleClicked(1);
        QTRY_VERIFY(e.h.view.sentCount() > sentBefore); // played through the layer manager
        // Waiting 700 ms passes the half-second delay, which proves the double click cancelled the
        // pending single-click preview.
        QTest::qWait(700);
        QVERIFY(e.view.manual.isEmpty());
    }

    void timeFieldStepsFollowUndo()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}})));
        e.pick(10);
        auto *field = e.panel()->findChild<QLineEdit *>("leBeatValue");
        // The field starts at 200 in this fixture.
        QCOMPARE(field->text(), QStringLiteral("200"));
        field->setText(QStringLiteral("300"));
        emit field->editingFinished();
        QCOMPARE(Editor::undoSize(), 1);
        // The remembered text is the value that the next step starts from.
        QCOMPARE(e.panel()->RememberedTimeText(), QStringLiteral("300"));
        emit field->editingFinished(); // unchanged, still a step
        QCOMPARE(Editor::undoSize(), 2);

        // Two undos remove both steps and must restore the field and the remembered text together.
        QVERIFY(Editor::undo());
        QVERIFY(Editor::undo());
        QCOMPARE(field->text(), QStringLiteral("200"));
        QCOMPARE(e.panel()->RememberedTimeText(), QStringLiteral("200"));
        // The next step starts from the restored value, not from 300.
        field->setText(QStringLiteral("400"));
        emit field->editingFinished();
        // Undoing the 400 step returns to 200. This shows the step captured the restored value.
        QVERIFY(Editor::undo());
        QCOMPARE(field->text(), QStringLiteral("200"));
    }

    void groupListPresses_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifier");
        QTest::addColumn<QList<int>>("selected");
        // A middle press leaves the selection alone. A plain left press selects only group 3. Ctrl
        // adds group 3 to the already selected group 1.
        QTest::newRow("middle does nothing") << int(Qt::MiddleButton) << int(Qt::NoModifier) << QList<int>{1};
        QTest::newRow("left alone") << int(Qt::LeftButton) << int(Qt::NoModifier) << QList<int>{3};
        QTest::newRow("ctrl adds") << int(Qt::LeftButton) << int(Qt::ControlModifier) << QList<int>{1, 3};
    }
    void groupListPresses()
    {
        QFETCH(int, button);
        QFETCH(int, modifier);
        QFETCH(QList<int>, selected);
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{30.0f, 50.0f}}, {{30.0f, 50.0f}}})));
        e.pick(10);
        QListWidget *list = e.panel()->GroupList();
        // The host window must be exposed before synthetic mouse events reach the list viewport.
        e.h.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.h.host));
        QTest::mousePress(list->viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifier),
                          list->visualItemRect(list->item(2)).center());
        QCoreApplication::processEvents(); // the press is handled queued
        QTest::mouseRelease(list->viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifier),
                            list->visualItemRect(list->item(2)).center());
        QList<int> marks;
        for (int id : e.data()->getGroupIDSelected())
            marks << id;
        // For the middle button, only the unchanged current group is checked.
        if (button == Qt::MiddleButton) {
            QCOMPARE(e.panel()->CurrentGroupId(), 1);
            return;
        }
        // Sorting removes any dependence on the order in which the selected ids are returned.
        std::sort(marks.begin(), marks.end());
        QCOMPARE(marks, selected);
        QCOMPARE(e.panel()->CurrentGroupId(), 3);
        QCOMPARE(e.table()->rowCount(), 1);
    }

    void unchangedGroupCountKeepsTheNames()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{30.0f, 50.0f}}})));
        e.pick(10);
        e.group(1)->SetDescription(QStringLiteral("renamed"));
        // Time 60 lies in group 2, since group 1 spans 50 ticks. With an unchanged group count the
        // list keeps its old names.
        e.pick(60);
        QCOMPARE(e.panel()->GroupList()->item(0)->text(), QStringLiteral("G1"));
        // Setting the edited flag forces the list to rebuild its names on the next pick. The
        // rebuild also clears the flag.
        g_bGroupDataEdited = true;
        e.pick(10);
        QCOMPARE(e.panel()->GroupList()->item(0)->text(), QStringLiteral("renamed"));
        QVERIFY(!g_bGroupDataEdited);
    }

    // After a merge, its undo and its redo every entry of the group list shows
    // its group's name and id, in the layer's order.
    void groupListFollowsUndoAndRedo()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{30.0f, 50.0f}}, {{30.0f, 50.0f}}, {{30.0f, 50.0f}}})));
        e.pick(10);
        // Each entry is formatted as shown name and group id, with the id read from Qt::UserRole +
        // 1.
        const auto entries = [&e] {
            QStringList shown;
            QListWidget *list = e.panel()->GroupList();
            for (int row = 0; row < list->count(); ++row)
                shown << QStringLiteral("%1:%2")
                             .arg(list->item(row)->text())
                             .arg(list->item(row)->data(Qt::UserRole + 1).toInt());
            return shown;
        };
        QCOMPARE(entries(), (QStringList{"G1:1", "G2:2", "G3:3", "G4:4"}));
        e.data()->clearAllGroupIDSelect();
        // Groups 2 and 3 are selected, so the merge keeps G2 and drops G3 from the list.
        e.data()->setGroupIDSelected(2, true);
        e.data()->setGroupIDSelected(3, true);
        e.panel()->MergeGroups();
        QCOMPARE(entries(), (QStringList{"G1:1", "G2:2", "G4:4"}));
        QVERIFY(Editor::undo());
        QCOMPARE(entries(), (QStringList{"G1:1", "G2:2", "G3:3", "G4:4"}));
        // Redo is run on the manager directly, and posted events are flushed before the list is
        // read.
        QVERIFY(KVXUndoRedoManager::getInstance()->executeRedoOperation());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(entries(), (QStringList{"G1:1", "G2:2", "G4:4"}));
    }

    void musicTexts()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}})));
        // The music length is given in seconds: 3725 s is 1 h 2 min 5 s.
        e.panel()->SetMusicInfo(QStringLiteral("song"), 3725);
        auto *time = e.panel()->findChild<QLabel *>("labelMusicTime");
        auto *slider = e.panel()->findChild<QSlider *>("musicSlider");
        QCOMPARE(time->text(), QStringLiteral("01:02:05"));
        // The position is given in ms: 61000 ms shows as 00:01:01, and the slider moves in
        // seconds, to 61.
        e.panel()->SetMusicPosition(61000);
        QCOMPARE(time->text(), QStringLiteral("00:01:01/01:02:05"));
        QCOMPARE(slider->value(), 61);
    }

    void playNotificationsSwitchTheEditButtons()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}})));
        auto *add = e.panel()->findChild<QPushButton *>("pbAdd");
        auto *stop = e.panel()->findChild<QPushButton *>("btnStop");
        // Music playback alone leaves the edit buttons as they were, and the panel does not count
        // as playing.
        kmoLib::NotifyObservers(NOTIFY_MSG_PLAY_MUSIC, 0, 0, ePlayStatusPlaying);
        // The notification is handled through posted events, so they are flushed before each
        // check.
        QCoreApplication::sendPostedEvents();
        QVERIFY(add->isEnabled());
        QVERIFY(!stop->isEnabled());
        QVERIFY(!e.panel()->IsPlaying());
        // Motion playback disables editing and marks the panel as playing.
        kmoLib::NotifyObservers(NOTIFY_MSG_PLAY_MOTION, 0, 0, ePlayStatusPlaying);
        QCoreApplication::sendPostedEvents();
        QVERIFY(!add->isEnabled());
        QVERIFY(e.panel()->IsPlaying());
        // Finishing the motion re-enables both add and stop.
        kmoLib::NotifyObservers(NOTIFY_MSG_PLAY_MOTION, 0, 0, ePlayStatusFinished);
        QCoreApplication::sendPostedEvents();
        QVERIFY(add->isEnabled());
        QVERIFY(stop->isEnabled());
        QVERIFY(!e.panel()->IsPlaying());
    }
};

// Generates main, which creates the application object and runs every private slot above.
QTEST_MAIN(TestFrameTablePanel)
#include "tst_frametablepanel.moc"
