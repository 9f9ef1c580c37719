// The frame table's edit commands against the real editor core: the effect of
// each on the action data, its single undo step, copy and paste of frames and
// cells, the insert-split refusals and the context menus.
#include "FrameTableTestKit.h"
#include "KVXBase.h"
#include "kmoObserver.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QtTest>
#include <set>

using namespace frametabletest;

namespace {

// Collects frame ids in table order, so tests can check that pasted or merged frames got distinct
// ids by comparing the list size with the size of a std::set built from it.
QList<int> FrameIds(const CActionBlockGroupManager *group)
{
    QList<int> ids;
    for (const CActionBlockData *frame : group->GetAllBlockData())
        ids << frame->GetID();
    return ids;
}

// Reads pair 0 of each frame, the pair PoseWithFirst marks, so the list shows frame order; a frame
// that cannot be read yields -9999 through AngleOf.
QList<int> FirstAngles(const CActionBlockGroupManager *group)
{
    QList<int> angles;
    for (const CActionBlockData *frame : group->GetAllBlockData())
        angles << AngleOf(frame, 0);
    return angles;
}

// Gives servo id 1 the marker angle and every other servo 90, so frames can be told apart by their
// first pair alone.
QByteArray PoseWithFirst(int first)
{
    return FakeRobot3DView::MakePose([first](int id) { return id == 1 ? first : 90; });
}

// The group's extra block data holds the tag that BuildGroup stored ("motion" by default), read
// back as Latin-1 text.
QString Tag(const CActionBlockGroupManager *group)
{
    return QString::fromLatin1(group->ExtBlockData());
}

// Returns false both for a disabled action and for text that matches no action, so a renamed menu
// entry makes the positive checks fail instead of passing.
bool Enabled(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action->isEnabled();
    }
    return false;
}

// Two groups with a gap between them: [0, 50) and [80, 120) ticks.
QByteArray LayerWithAGap()
{
    CActionBlockDataManager manager;
    // Group 1 holds one 50-tick frame and ends at 50; group 2 starts at 80, so ticks 50..80 belong
    // to no group.
    manager.AddLayerBlock(BuildGroup(1, 0.0f, {{50.0f, 50.0f}}));
    manager.AddLayerBlock(BuildGroup(2, 80.0f, {{40.0f, 40.0f}}));
    return manager.ToBytes();
}

// Moves the timeline's cursor to ticks and clicks the timeline there, as a
// click on the music timeline does.
void ClickTimelineAt(Editor &e, int ticks)
{
    // Setting the cursor does not select anything by itself; pick then clicks at the same ticks,
    // and that click selects nothing when the ticks lie outside every group.
    e.h.timeline()->SetCursorTicks(ticks);
    e.pick(ticks);
}

QLineEdit *TimeField(const Editor &e)
{
    // findChild returns null when the panel has no child with that object name, so a renamed field
    // makes the calling test crash rather than fail cleanly.
    return e.panel()->findChild<QLineEdit *>("leBeatValue");
}

} // namespace

// The private home, the sixteen-servo motor file and the undo list cleared after each test all
// come from FrameTableTestCase.
class TestFrameTableCommands : public FrameTableTestCase
{
    Q_OBJECT
private slots:
    void addAppendsToTheShownGroup_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<float>("ticks");
        // At the default time scale of 10 ms per tick, 300 ms becomes 30 ticks, and 5 ms, below
        // the 10 ms minimum, is raised to one tick.
        QTest::newRow("below the minimum of 10 ms") << "5" << 1.0f;
        QTest::newRow("300 ms") << "300" << 30.0f;
    }
    void addAppendsToTheShownGroup()
    {
        QFETCH(QString, field);
        QFETCH(float, ticks);
        Editor e;
        // Group 1 is one frame with a run of 30 and a total of 50 ticks, spanning 0..50; group 2
        // follows at 50..90, so the shifts checked below are measured from 50.
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{40.0f, 40.0f}}})));
        e.pick(10);
        // The new frame takes the fake view's current pose, so its first angle must read 12.
        e.view.setStartPose(FakeRobot3DView::UniformPose(12));
        e.panel()->findChild<QLineEdit *>("leBeatValue")->setText(field);
        const QByteArray before = e.data()->ToBytes();
        e.panel()->on_pbAdd_clicked();
        CActionBlockGroupManager *group = e.group(1);
        QCOMPARE(group->GetActionCount(), 2);
        QCOMPARE(group->GetAt(1)->GetAllTime(), ticks);
        QCOMPARE(AngleOf(group->GetAt(1), 0), 12);
        QCOMPARE(group->GetEndTime(), 50.0f + ticks);
        // Group 2 moves by the added ticks, so the layer's groups stay end to end.
        QCOMPARE(e.group(2)->GetStartTime(), 50.0f + ticks);
        QCOMPARE(e.table()->rowCount(), 2);
        QCOMPARE(e.table()->currentRow(), 1);
        // One command makes exactly one undo step, and undoing it must restore the layer byte for
        // byte, not just the frame count.
        QCOMPARE(Editor::undoSize(), 1);
        QVERIFY(Editor::undo());
        QCOMPARE(e.data()->ToBytes(), before);
    }

    // With no group selected, Add makes a new block at the layer's end whose
    // frame spans the gap up to the cursor (200 .. 600000 ms), and the
    // disabled time field shows that length; nothing when the cursor lies
    // before the layer's end.
    void addAsNewBlockMakesWhatTheFieldShows_data()
    {
        QTest::addColumn<QByteArray>("layer");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("field");
        QTest::addColumn<float>("ticks"); // of the new block's frame, 0 for none

        // At 10 ms per tick: cursor 165 is 45 ticks past 120, giving 450 ms. Cursor 70120 is 70000
        // ticks past, or 700000 ms, capped at 600000 ms = 60000 ticks. Cursors 125 and 120 give 50
        // ms and 0 ms, both raised to 200 ms = 20 ticks.
        const QByteArray gap = LayerWithAGap(); // ends at 120
        QTest::newRow("450 ms past the end") << gap << 165 << "450" << 45.0f;
        QTest::newRow("far past the end") << gap << 70120 << "600000" << 60000.0f;
        QTest::newRow("50 ms past the end") << gap << 125 << "200" << 20.0f;
        QTest::newRow("on the end") << gap << 120 << "200" << 20.0f;
        // Cursor 60 lies in the gap between the groups, so no group is picked, yet it is before
        // the layer's end: the field is empty and Add makes nothing.
        QTest::newRow("before the end") << gap << 60 << "" << 0.0f;
        // An empty layer ends at 0, so cursor 45 gives 450 ms.
        QTest::newRow("empty layer") << LayerOfGroups({}) << 45 << "450" << 45.0f;
    }
    void addAsNewBlockMakesWhatTheFieldShows()
    {
        QFETCH(QByteArray, layer);
        QFETCH(int, cursor);
        QFETCH(QString, field);
        QFETCH(float, ticks);
        Editor e;
        QVERIFY(e.load(layer));
        const int groups = e.data()->GetCount();
        // The new block must start where the last group ended, which is 0 for an empty layer.
        const float end = groups > 0 ? e.data()->GetAt(groups - 1)->GetEndTime() : 0.0f;
        ClickTimelineAt(e, cursor);
        // -1 confirms that the click selected no group, so the disabled field holds the gap length
        // rather than a group value.
        QCOMPARE(e.panel()->CurrentGroupRow(), -1);
        QVERIFY(!TimeField(e)->isEnabled());
        QCOMPARE(TimeField(e)->text(), field);

        e.panel()->on_pbAdd_clicked();
        // A row with zero ticks marks the refusal: no group is added and no undo step is recorded.
        if (ticks == 0.0f) {
            QCOMPARE(e.data()->GetCount(), groups);
            QCOMPARE(Editor::undoSize(), 0);
            return;
        }
        QCOMPARE(e.data()->GetCount(), groups + 1);
        const CActionBlockGroupManager *added = e.data()->GetAt(groups);
        QCOMPARE(added->GetStartTime(), end);
        QCOMPARE(added->GetActionCount(), 1);
        QCOMPARE(added->GetAt(0)->GetAllTime(), ticks);
        // The new block's single frame has a run time equal to its total time.
        QCOMPARE(added->GetAt(0)->GetRunTime(), ticks);
    }

    void timeFieldFollowsTheCursorWhileNoGroupIsSelected()
    {
        Editor e;
        QVERIFY(e.load(LayerWithAGap()));
        ClickTimelineAt(e, 165);
        QCOMPARE(TimeField(e)->text(), QStringLiteral("450"));
        // The cursor moves (a key, the play position) without a new selection.
        const struct
        {
            int cursor;
            const char *field;
        } steps[] = {{200, "800"}, {125, "200"}, {100, ""}, {120, "200"}, {70120, "600000"}};
        for (const auto &step : steps) {
            e.h.timeline()->SetCursorTicks(step.cursor);
            QCOMPARE(TimeField(e)->text(), QString::fromLatin1(step.field));
        }
        // A new block made there selects it: the field shows the group value again.
        e.h.timeline()->SetCursorTicks(165);
        e.panel()->on_pbAdd_clicked();
        // The new block is the third group; since the field was never edited, the group value it
        // shows is 200.
        QCOMPARE(e.data()->GetCount(), 3);
        QVERIFY(TimeField(e)->isEnabled());
        QCOMPARE(TimeField(e)->text(), QStringLiteral("200"));
    }

    void groupTimeComesBackWhenAGroupIsSelectedAgain()
    {
        Editor e;
        QVERIFY(e.load(LayerWithAGap()));
        e.pick(10);
        QLineEdit *field = TimeField(e);
        QVERIFY(field->isEnabled());
        // editingFinished, not setText, is what records the field change as an undo step.
        field->setText(QStringLiteral("300"));
        emit field->editingFinished();
        QCOMPARE(Editor::undoSize(), 1);
        e.panel()->on_pbAdd_clicked();
        QCOMPARE(e.group(1)->GetActionCount(), 2);
        QCOMPARE(e.group(1)->GetAt(1)->GetAllTime(), 30.0f);

        // Index 1 is the last group, so end is the layer's end after the frame was added.
        const int end = int(e.data()->GetAt(1)->GetEndTime());
        ClickTimelineAt(e, end + 45); // past the end: nothing selected
        QVERIFY(!field->isEnabled());
        QCOMPARE(field->text(), QStringLiteral("450"));
        // The cursor's 450 is only displayed: the remembered group value stays 300 and comes back
        // on the next pick.
        QCOMPARE(e.panel()->RememberedTimeText(), QStringLiteral("300"));
        e.pick(10);
        QVERIFY(field->isEnabled());
        QCOMPARE(field->text(), QStringLiteral("300"));
        QCOMPARE(Editor::undoSize(), 2); // the field's own step and the add, no more

        // The timeline menu's new block takes the gap up to the cursor, also
        // while a group is selected; the field keeps the group value.
        e.h.timeline()->SetCursorTicks(end + 45);
        // The new group is the third, at index 2, and its frame spans the 45-tick gap to the
        // cursor, so the remembered 300 does not set its length.
        e.h.motion()->OnMenuAction(11, end + 45);
        QCOMPARE(e.data()->GetCount(), 3);
        QCOMPARE(e.data()->GetAt(2)->GetAt(0)->GetAllTime(), 45.0f);
        QVERIFY(field->isEnabled());
        QCOMPARE(field->text(), QStringLiteral("300"));
    }

    void undoOfTheFieldWhileNoGroupIsSelected()
    {
        Editor e;
        QVERIFY(e.load(LayerWithAGap()));
        e.pick(10);
        QLineEdit *field = TimeField(e);
        field->setText(QStringLiteral("300"));
        // Changing the field to 300 is one undo step; undoing it later, while no group is
        // selected, changes the remembered value without touching the gap length shown.
        emit field->editingFinished();
        ClickTimelineAt(e, 165);
        QVERIFY(Editor::undo()); // back to 200, shown once a group is selected
        // The field still shows the cursor's gap, 165 - 120 = 45 ticks, not the undone group
        // value.
        QCOMPARE(field->text(), QStringLiteral("450"));
        e.pick(10);
        QCOMPARE(field->text(), QStringLiteral("200"));
    }

    void insertGoesBeforeTheCurrentRow()
    {
        Editor e;
        // Group 1 has two frames with totals of 50 and 30 ticks, ending at 80; inserting 300 ms
        // (30 ticks) makes it end at 110.
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f, PoseWithFirst(1)}, {30.0f, 30.0f, PoseWithFirst(2)}}})));
        e.pick(10);
        // The selected row is the insert position: the new frame lands before frame 2 and becomes
        // row 1 itself.
        e.selectRows(1, 1);
        e.view.setStartPose(PoseWithFirst(7));
        e.panel()->findChild<QLineEdit *>("leBeatValue")->setText(QStringLiteral("300"));
        const QByteArray before = e.data()->ToBytes();
        e.panel()->InsertFrame();
        QCOMPARE(FirstAngles(e.group(1)), (QList<int>{1, 7, 2}));
        QCOMPARE(e.group(1)->GetEndTime(), 110.0f);
        QCOMPARE(e.table()->rowCount(), 3);
        QCOMPARE(e.table()->currentRow(), 1);
        // Column 0 shows the first servo's angle, so the inserted frame's row reads 7.
        QCOMPARE(e.cell(1, 0), QStringLiteral("7"));
        QCOMPARE(Editor::undoSize(), 1);
        QVERIFY(Editor::undo());
        QCOMPARE(e.data()->ToBytes(), before);
    }

    void insertSplitRefusesHalvesBelow200ms_data()
    {
        QTest::addColumn<float>("run");
        QTest::addColumn<float>("total");
        QTest::addColumn<QString>("warning");
        // Splitting halves both times. A 30-tick total gives two 150 ms totals and the total
        // warning. A 30-tick run under a 100-tick total leaves 500 ms totals but 150 ms runs,
        // hence the run warning. In the first row both halves fall short, yet only one warning,
        // the total one, is shown.
        QTest::newRow("total 300 ms") << 30.0f << 30.0f << "Average All Time can't less than 200 ms!";
        QTest::newRow("run 300 ms") << 30.0f << 100.0f << "Average Run Time can't less than 200 ms!";
    }
    void insertSplitRefusesHalvesBelow200ms()
    {
        QFETCH(float, run);
        QFETCH(float, total);
        QFETCH(QString, warning);
        // The scripted prompts answer Ok and record each call, so the warning's kind, title and
        // text can be checked.
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{run, total}}})));
        e.pick(10);
        e.selectRows(0, 0);
        const QByteArray before = e.data()->ToBytes();
        e.panel()->InsertSplitFrame();
        QCOMPARE(prompts.calls().size(), 1);
        QCOMPARE(prompts.calls().first().kind, QStringLiteral("warning"));
        QCOMPARE(prompts.calls().first().title, QString());
        QCOMPARE(prompts.calls().first().text, warning);
        QCOMPARE(e.data()->ToBytes(), before);
        // A refused split leaves the data unchanged byte for byte and records no undo step.
        QCOMPARE(Editor::undoSize(), 0);
    }

    void insertSplitHalvesTheFrame()
    {
        Editor e;
        // One frame with a run of 80 and a total of 100 ticks splits into two frames with a run of
        // 40 and a total of 50, so the group still ends at 100 and group 2 does not move.
        QVERIFY(e.load(LayerOfGroups({{{80.0f, 100.0f, PoseWithFirst(1)}}, {{40.0f, 40.0f}}})));
        e.pick(10);
        e.selectRows(0, 0);
        e.view.setStartPose(PoseWithFirst(5));
        const QByteArray before = e.data()->ToBytes();
        e.panel()->InsertSplitFrame();
        const CActionBlockGroupManager *group = e.group(1);
        QCOMPARE(group->GetActionCount(), 2);
        QCOMPARE(group->GetAt(0)->GetAllTime(), 50.0f);
        QCOMPARE(group->GetAt(0)->GetRunTime(), 40.0f);
        QCOMPARE(group->GetAt(1)->GetAllTime(), 50.0f);
        QCOMPARE(group->GetAt(1)->GetRunTime(), 40.0f);
        // The original pose stays on the first half, and the view's current pose goes to the
        // second.
        QCOMPARE(FirstAngles(group), (QList<int>{1, 5}));
        QCOMPARE(group->GetEndTime(), 100.0f);
        QCOMPARE(e.group(2)->GetStartTime(), 100.0f);
        // BuildGroup tagged the group "motion"; after the split it reads "analysis".
        QCOMPARE(Tag(group), QStringLiteral("analysis"));
        QCOMPARE(e.table()->currentRow(), 1);
        QCOMPARE(Editor::undoSize(), 1);
        QVERIFY(Editor::undo());
        QCOMPARE(e.data()->ToBytes(), before);
    }

    void modifyTakesTheCurrentPose()
    {
        Editor e;
        // Three frames with totals of 50 ticks end at 150; the end is checked to stay there after
        // Modify.
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}, {30.0f, 50.0f}, {30.0f, 50.0f}}})));
        e.pick(10);
        e.selectRows(0, 1);
        e.view.setStartPose(FakeRobot3DView::UniformPose(33));
        const QByteArray before = e.data()->ToBytes();
        e.panel()->ModifyFrames();
        QCOMPARE(FirstAngles(e.group(1)), (QList<int>{33, 33, 90}));
        // Column 15 is the last of the sixteen servos, so these cells show that the uniform pose
        // reached the whole of row 1 and none of row 2.
        QCOMPARE(e.cell(1, 15), QStringLiteral("33"));
        QCOMPARE(e.cell(2, 15), QStringLiteral("90"));
        QCOMPARE(e.group(1)->GetEndTime(), 150.0f);
        QCOMPARE(Editor::undoSize(), 1);
        QVERIFY(Editor::undo());
        QCOMPARE(e.data()->ToBytes(), before);
    }

    void commandsWithoutAPoseRecordNothing_data()
    {
        // Each number selects one panel command in the switch below.
        QTest::addColumn<int>("command");
        QTest::newRow("add") << 0;
        QTest::newRow("insert") << 1;
        QTest::newRow("insert-split") << 2;
        QTest::newRow("modify") << 3;
        QTest::newRow("pose as group") << 4;
    }
    void commandsWithoutAPoseRecordNothing()
    {
        QFETCH(int, command);
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{80.0f, 100.0f}, {30.0f, 50.0f}}})));
        e.pick(10);
        e.selectRows(0, 0);
        // The fake view is given an empty pose, and every command must then leave both the data
        // and the undo list as they were.
        e.view.setStartPose(QByteArray(), false);
        const QByteArray before = e.data()->ToBytes();
        switch (command) {
        case 0:
            e.panel()->on_pbAdd_clicked();
            break;
        case 1:
            e.panel()->InsertFrame();
            break;
        case 2:
            e.panel()->InsertSplitFrame();
            break;
        case 3:
            e.panel()->ModifyFrames();
            break;
        default:
            e.panel()->InsertPoseAsGroup(10);
            break;
        }
        QCOMPARE(e.data()->ToBytes(), before);
        QCOMPARE(Editor::undoSize(), 0);
    }

    void deleteRowsSelectsTheFollowingRow()
    {
        Editor e;
        // Frame totals of 10+20+30+40+50 put group 2 at 150; deleting rows 1 and 2 (20 and 30)
        // leaves 10+40+50 = 100.
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 10.0f, PoseWithFirst(1)},
                                       {30.0f, 20.0f, PoseWithFirst(2)},
                                       {30.0f, 30.0f, PoseWithFirst(3)},
                                       {30.0f, 40.0f, PoseWithFirst(4)},
                                       {30.0f, 50.0f, PoseWithFirst(5)}},
                                      {{40.0f, 40.0f}}})));
        e.pick(5);
        e.selectRows(1, 2);
        const QByteArray before = e.data()->ToBytes();
        e.panel()->DeleteFrames();
        QCOMPARE(FirstAngles(e.group(1)), (QList<int>{1, 4, 5}));
        QCOMPARE(e.group(1)->GetEndTime(), 100.0f);
        QCOMPARE(e.group(2)->GetStartTime(), 100.0f);
        QCOMPARE(e.table()->rowCount(), 3);
        // The frame after the deleted range, now at row 1, becomes current and selected.
        QCOMPARE(e.table()->currentRow(), 1);
        QVERIFY(e.table()->selectionModel()->isRowSelected(1, QModelIndex()));
        QCOMPARE(Editor::undoSize(), 1);
        QVERIFY(Editor::undo());
        QCOMPARE(e.data()->ToBytes(), before);
    }

    void emptyingAGroupDeletesThatGroupOnly()
    {
        Editor e;
        // Group 1 spans 0..100, group 2 spans 100..140 and group 3 spans 140..180; the shift-click
        // at 120 falls in group 2.
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}, {30.0f, 50.0f}}, {{40.0f, 40.0f}}, {{40.0f, 40.0f}}})));
        e.pick(10);
        e.h.motion()->OnShiftLButtonDown(120); // the layer now holds groups 1 and 2
        QCOMPARE(e.h.motion()->SelectedGroups(), (QList<int>{1, 2}));
        QCOMPARE(e.panel()->CurrentGroupId(), 1);
        e.selectRows(0, 1);
        const QByteArray before = e.data()->ToBytes();
        e.panel()->DeleteFrames();
        // Only the emptied group goes, though group 2 is selected too; groups 2 and 3 then close
        // up to 0..40 and 40..80, and the panel moves on to group 2.
        QCOMPARE(e.data()->GetCount(), 2);
        QVERIFY(!e.group(1));
        QVERIFY(e.group(2));
        QVERIFY(e.group(3));
        QCOMPARE(e.group(2)->GetStartTime(), 0.0f);
        QCOMPARE(e.group(3)->GetStartTime(), 40.0f);
        QCOMPARE(e.panel()->CurrentGroupId(), 2);
        QCOMPARE(Editor::undoSize(), 1);
        QVERIFY(Editor::undo());
        QCOMPARE(e.data()->ToBytes(), before);
    }

    void deletingRecoupFramesRewritesTheTag_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("after");
        // The frame described as "recoup" sits at row 1. Deleting it strips the "Recoup" ending
        // from a 14- or 12-byte tag; deleting row 0 instead leaves a recoup frame, so the tag
        // stays.
        QTest::newRow("14-byte tag, Recoup deleted") << QByteArray("analysisRecoup") << 1 << "analysis";
        QTest::newRow("12-byte tag, Recoup deleted") << QByteArray("motionRecoup") << 1 << "motion";
        QTest::newRow("a Recoup frame remains") << QByteArray("analysisRecoup") << 0 << "analysisRecoup";
    }
    void deletingRecoupFramesRewritesTheTag()
    {
        QFETCH(QByteArray, tag);
        QFETCH(int, row);
        QFETCH(QString, after);
        Editor e;
        FrameDef recoup{30.0f, 50.0f};
        recoup.description = QStringLiteral("recoup");
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}, recoup, {30.0f, 50.0f}}}, {tag})));
        e.pick(10);
        e.selectRows(row, row);
        e.panel()->DeleteFrames();
        QCOMPARE(Tag(e.group(1)), after);
    }

    void mergeAppendsTheSecondGroup()
    {
        Editor e;
        // Group 1 has one 50-tick frame and group 2 has frames of 30 and 20, so the merged group
        // ends at 50 + 50 = 100, where group 3 already starts.
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f, PoseWithFirst(1)}},
                                      {{30.0f, 30.0f, PoseWithFirst(2)}, {20.0f, 20.0f, PoseWithFirst(3)}},
                                      {{40.0f, 40.0f}}})));
        e.pick(10);
        // The selection is set directly on the data, so the merge acts on ids 1 and 2 whatever the
        // panel shows.
        e.data()->clearAllGroupIDSelect();
        e.data()->setGroupIDSelected(1, true);
        e.data()->setGroupIDSelected(2, true);
        const QByteArray before = e.data()->ToBytes();
        e.panel()->MergeGroups();
        QCOMPARE(e.data()->GetCount(), 2);
        QVERIFY(!e.group(2));
        QCOMPARE(FirstAngles(e.group(1)), (QList<int>{1, 2, 3}));
        const QList<int> ids = FrameIds(e.group(1));
        // The three frames in the merged group must end up with three distinct ids.
        QCOMPARE(int(std::set<int>(ids.begin(), ids.end()).size()), 3);
        QCOMPARE(e.group(1)->GetEndTime(), 100.0f);
        QCOMPARE(e.group(3)->GetStartTime(), 100.0f);
        // The group list drops to two entries: the merged group and group 3.
        QCOMPARE(e.panel()->GroupList()->count(), 2);
        QCOMPARE(Editor::undoSize(), 1);
        QVERIFY(Editor::undo());
        QCOMPARE(e.data()->ToBytes(), before);
    }

    void mergeWithAStaleSelectionDoesNothing_data()
    {
        // Each row marks ids for a merge that must be refused: id 99 belongs to no group, and a
        // single id leaves nothing to merge with.
        QTest::addColumn<QList<int>>("marks");
        QTest::newRow("target gone") << QList<int>{99, 2};
        QTest::newRow("only stale others") << QList<int>{1, 99};
        QTest::newRow("one group") << QList<int>{1};
    }
    void mergeWithAStaleSelectionDoesNothing()
    {
        QFETCH(QList<int>, marks);
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{30.0f, 30.0f}}})));
        e.pick(10);
        e.data()->clearAllGroupIDSelect();
        for (int id : marks)
            e.data()->setGroupIDSelected(id, true);
        const QByteArray before = e.data()->ToBytes();
        e.panel()->MergeGroups();
        QCOMPARE(e.data()->ToBytes(), before);
        QCOMPARE(Editor::undoSize(), 0);
    }

    void mergeNeedsATargetWithFrames()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{30.0f, 30.0f}}})));
        e.pick(10);
        // The frame is removed straight from the data, with no undo step, leaving group 1 empty as
        // the merge target.
        e.group(1)->DeleteLayerBlock(e.group(1)->GetAt(0)->GetID());
        e.data()->clearAllGroupIDSelect();
        e.data()->setGroupIDSelected(1, true);
        e.data()->setGroupIDSelected(2, true);
        const QByteArray before = e.data()->ToBytes();
        e.panel()->MergeGroups();
        QCOMPARE(e.data()->ToBytes(), before);
        QCOMPARE(Editor::undoSize(), 0);
    }

    void copyAndPasteWholeFrames()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups(
            {{{30.0f, 10.0f, PoseWithFirst(1)}, {30.0f, 20.0f, PoseWithFirst(2)}, {30.0f, 30.0f, PoseWithFirst(3)}},
             {{40.0f, 40.0f}}})));
        // Frame totals of 10, 20 and 30 put group 2 at 60 before anything is pasted.
        e.pick(5);
        QVERIFY(!e.panel()->HasCopyData());
        e.selectRows(0, 1);
        e.panel()->CopyFrames();
        QVERIFY(e.panel()->HasCopyData());
        // A whole-row copy keeps no cell rectangle, so CellCopy reports zero rows.
        QCOMPARE(e.panel()->CellCopy().rows, 0);

        e.selectRows(2, 2);
        const QByteArray before = e.data()->ToBytes();
        e.panel()->PasteFrames();
        // Pasted frames go after the selected row, here row 2, adding 10 + 20 ticks for an end of
        // 90.
        QCOMPARE(FirstAngles(e.group(1)), (QList<int>{1, 2, 3, 1, 2}));
        QCOMPARE(e.group(1)->GetEndTime(), 90.0f);
        QCOMPARE(e.group(2)->GetStartTime(), 90.0f);
        QCOMPARE(Editor::undoSize(), 1);

        // Pasted frames always get ids of their own, also when pasted again.
        e.selectRows(0, 0);
        e.panel()->PasteFrames();
        const QList<int> ids = FrameIds(e.group(1));
        QCOMPARE(ids.size(), 7);
        QCOMPARE(int(std::set<int>(ids.begin(), ids.end()).size()), 7);
        // Pasting after row 0 puts the copied frames 1 and 2 in second and third place.
        QCOMPARE(FirstAngles(e.group(1)), (QList<int>{1, 1, 2, 2, 3, 1, 2}));

        QVERIFY(Editor::undo());
        QVERIFY(Editor::undo());
        // before was captured ahead of the first paste, so two undos must bring the layer back to
        // it.
        QCOMPARE(e.data()->ToBytes(), before);
    }

    void copyAndPasteCells()
    {
        Editor e;
        // Pose a gives servos 1..3 the angles 10, 20 and 30; pose b gives 41, 42, and 500 for
        // servo 3.
        const QByteArray a = FakeRobot3DView::MakePose([](int id) { return id * 10; });
        const QByteArray b = FakeRobot3DView::MakePose([](int id) { return id == 3 ? 500 : 40 + id; });
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f, a}, {30.0f, 50.0f, b}, {30.0f, 50.0f}, {30.0f, 50.0f}}})));
        e.pick(10);
        // Rows 0..1 by columns 0..2 make a cell copy of 2 rows by 3 columns.
        e.selectCells(0, 0, 1, 2);
        e.panel()->CopyFrames();
        QCOMPARE(e.panel()->CellCopy().rows, 2);
        QCOMPARE(e.panel()->CellCopy().cols, 3);
        QVERIFY(e.panel()->HasCopyData());

        // A rectangle of another size takes nothing.
        e.selectCells(1, 0, 3, 2);
        const QByteArray before = e.data()->ToBytes();
        e.panel()->PasteFrames();
        QCOMPARE(e.data()->ToBytes(), before);
        QCOMPARE(Editor::undoSize(), 0);

        // The target over rows 2..3 and columns 0..2 matches the copied 2 by 3 shape, so the
        // angles land cell for cell.
        e.selectCells(2, 0, 3, 2);
        e.panel()->PasteFrames();
        const CActionBlockGroupManager *group = e.group(1);
        QCOMPARE(AngleOf(group->GetAt(2), 0), 10);
        QCOMPARE(AngleOf(group->GetAt(2), 1), 20);
        QCOMPARE(AngleOf(group->GetAt(2), 2), 30);
        QCOMPARE(AngleOf(group->GetAt(3), 0), 41);
        QCOMPARE(AngleOf(group->GetAt(3), 1), 42);
        QCOMPARE(AngleOf(group->GetAt(3), 2), 90); // 500 is out of range: put back
        QCOMPARE(e.cell(3, 2), QStringLiteral("90"));
        QCOMPARE(Editor::undoSize(), 1);
        QVERIFY(Editor::undo());
        QCOMPARE(e.data()->ToBytes(), before);
    }

    void twoCellRangesCopyNothing()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}, {30.0f, 50.0f}, {30.0f, 50.0f}}})));
        e.pick(10);
        e.selectCells(0, 0, 0, 1);
        // clear=false keeps the first range, leaving two separate rectangles selected, which Copy
        // refuses.
        e.selectCells(2, 3, 2, 4, false);
        e.panel()->CopyFrames();
        QVERIFY(!e.panel()->HasCopyData());
        QCOMPARE(e.panel()->CellCopy().rows, 0);
    }

    void framesMenuFollowsSelectionCopyAndPlay()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}, {30.0f, 50.0f}}})));
        e.pick(10);
        e.selectRows(0, 0);
        std::unique_ptr<QMenu> menu(e.panel()->createFramesMenu());
        // Enabled matches actions by their text, so these checks depend on the menu's exact
        // labels.
        QVERIFY(Enabled(menu.get(), "Copy"));
        QVERIFY(!Enabled(menu.get(), "Paste")); // nothing copied
        QVERIFY(Enabled(menu.get(), "Delete"));

        e.panel()->CopyFrames();
        menu.reset(e.panel()->createFramesMenu());
        QVERIFY(Enabled(menu.get(), "Paste"));

        e.selectCells(0, 0, 0, 0);
        menu.reset(e.panel()->createFramesMenu());
        QVERIFY(!Enabled(menu.get(), "Copy")); // the current row is not a whole row

        e.selectRows(0, 0);
        // Posted events are flushed so the panel has handled the playing status before the menu is
        // built; while playing, Copy and Delete are disabled.
        kmoLib::NotifyObservers(NOTIFY_MSG_PLAY_MOTION, 0, 0, ePlayStatusPlaying);
        QCoreApplication::sendPostedEvents();
        menu.reset(e.panel()->createFramesMenu());
        QVERIFY(!Enabled(menu.get(), "Copy"));
        QVERIFY(!Enabled(menu.get(), "Delete"));
        // Returns the play status to stop before the test ends.
        kmoLib::NotifyObservers(NOTIFY_MSG_PLAY_MOTION, 0, 0, ePlayStatusStop);
        QCoreApplication::sendPostedEvents();
    }

    void groupMenuOffersMergeForSeveralGroups()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{30.0f, 50.0f}}})));
        e.pick(10);
        e.data()->clearAllGroupIDSelect();
        e.data()->setGroupIDSelected(1, true);
        std::unique_ptr<QMenu> menu(e.panel()->createGroupMenu());
        // With one group selected Merge is off; with two, Merge turns on while Delete and renaming
        // turn off.
        QVERIFY(!Enabled(menu.get(), "Merge"));
        QVERIFY(Enabled(menu.get(), "Delete"));
        e.data()->setGroupIDSelected(2, true);
        menu.reset(e.panel()->createGroupMenu());
        QVERIFY(Enabled(menu.get(), "Merge"));
        QVERIFY(!Enabled(menu.get(), "Delete"));
        QVERIFY(!Enabled(menu.get(), "Modify group name"));
    }

    void groupMenuDeleteRemovesTheListedGroup()
    {
        Editor e;
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{30.0f, 50.0f}}, {{30.0f, 50.0f}}})));
        // Time 60 picks group 2 (50..100), and list row 1 is also group 2; once it is removed,
        // group 3 closes up from 100 to 50.
        e.pick(60);
        e.panel()->GroupList()->setCurrentRow(1);
        e.panel()->onGroupListDelete();
        QCOMPARE(e.data()->GetCount(), 2);
        QVERIFY(!e.group(2));
        QCOMPARE(e.group(3)->GetStartTime(), 50.0f);
        QCOMPARE(e.panel()->GroupList()->count(), 2);
        QCOMPARE(Editor::undoSize(), 1);
    }

    // After every change of the data the table shows, the model stands at the
    // pose of the selected frame, as after a click on its row header.
    void modelFollowsTheSelectedFrameAfterAnEdit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("undo") << QStringLiteral("undo");
        QTest::newRow("redo") << QStringLiteral("redo");
        QTest::newRow("paste frames") << QStringLiteral("paste frames");
        QTest::newRow("paste cells") << QStringLiteral("paste cells");
        QTest::newRow("merge") << QStringLiteral("merge");
        QTest::newRow("template drop") << QStringLiteral("template drop");
    }
    void modelFollowsTheSelectedFrameAfterAnEdit()
    {
        QFETCH(QString, edit);
        Editor e;
        // Group 1 holds frames with first angles 1 and 2 and spans 0..60; group 2 holds one frame
        // with 3 and spans 60..90.
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 30.0f, PoseWithFirst(1)}, {30.0f, 30.0f, PoseWithFirst(2)}},
                                      {{30.0f, 30.0f, PoseWithFirst(3)}}})));
        e.pick(5);
        if (edit == QLatin1String("undo") || edit == QLatin1String("redo")) {
            e.selectRows(1, 1);
            e.setCell(1, 0, QStringLiteral("77"));
            e.panel()->modifyItemData(1, 0, true);
            QCOMPARE(AngleOf(e.group(1)->GetAt(1), 0), 77);
            // The view's record is cleared right before the edit under test, so only poses put by
            // that edit count.
            e.view.manual.clear();
            QVERIFY(Editor::undo());
            if (edit == QLatin1String("redo")) {
                e.view.manual.clear();
                QVERIFY(KVXUndoRedoManager::getInstance()->executeRedoOperation());
                QCoreApplication::sendPostedEvents();
            }
        } else if (edit == QLatin1String("paste frames")) {
            e.selectRows(1, 1);
            e.panel()->CopyFrames();
            e.selectRows(0, 0);
            e.view.manual.clear();
            e.panel()->PasteFrames();
            QCOMPARE(e.group(1)->GetActionCount(), 3);
        } else if (edit == QLatin1String("paste cells")) {
            e.selectCells(1, 0, 1, 0);
            e.panel()->CopyFrames();
            e.selectCells(0, 0, 0, 0);
            e.view.manual.clear();
            e.panel()->PasteFrames();
            QCOMPARE(AngleOf(e.group(1)->GetAt(0), 0), 2);
        } else if (edit == QLatin1String("merge")) {
            e.data()->clearAllGroupIDSelect();
            e.data()->setGroupIDSelected(2, true);
            e.data()->setGroupIDSelected(1, true);
            e.view.manual.clear();
            e.panel()->MergeGroups();
            QCOMPARE(e.data()->GetCount(), 1);
        } else {
            CActionBlockGroupManager *tpl = BuildGroup(1, 0.0f, {{20.0f, 20.0f, PoseWithFirst(9)}});
            // BuildGroup allocates with new, so the template is serialized and then deleted here;
            // only its bytes are dropped on the music timeline at 100.
            QByteArray bytes = tpl->ToBytes();
            delete tpl;
            e.view.manual.clear();
            e.h.music()->OnTemplateDropped(bytes.data(), bytes.size(), 100, QStringLiteral("Bow"));
            QCOMPARE(e.data()->GetCount(), 3);
        }
        QVERIFY2(!e.view.manual.isEmpty(), "no pose put on the model");
        const QList<QTableWidgetSelectionRange> ranges = e.table()->selectedRanges();
        QVERIFY(!ranges.isEmpty());
        // The top row of the first selected range is the frame whose pose the model must show.
        const int row = ranges.first().topRow();
        const QByteArray &shown = e.view.manual.last();
        // For each servo, the pair in the last pose put must match that row's cell text, column by
        // column.
        for (int c = 0; c < e.servos(); ++c) {
            __stMotorInfo pair;
            QVERIFY(MotorDataBuffer::ReadPair(shown.constData(), shown.size(), c, &pair));
            QCOMPARE(QString::number(pair.angle), e.cell(row, c));
        }
        QCOMPARE(e.view.manualTimes.last(), 0);
    }

    void poseAsGroupGoesBeforeTheGroupUnderTheTime()
    {
        Editor e;
        // No group is picked first, so the target comes only from the time passed to
        // InsertCurrentPoseAt.
        QVERIFY(e.load(LayerOfGroups({{{30.0f, 50.0f}}, {{30.0f, 50.0f}}})));
        e.view.setStartPose(FakeRobot3DView::UniformPose(11));
        e.panel()->findChild<QLineEdit *>("leBeatValue")->setText(QStringLiteral("300"));
        // Time 60 falls in group 2 (50..100), so the new group takes its start of 50 with a 300 ms
        // (30-tick) frame and pushes group 2 to 80.
        e.h.motion()->InsertCurrentPoseAt(60);
        QCOMPARE(e.data()->GetCount(), 3);
        const CActionBlockGroupManager *inserted = e.data()->GetAt(1);
        QCOMPARE(inserted->GetStartTime(), 50.0f);
        QCOMPARE(inserted->GetAt(0)->GetAllTime(), 30.0f);
        QCOMPARE(AngleOf(inserted->GetAt(0), 0), 11);
        QCOMPARE(e.group(2)->GetStartTime(), 80.0f);
        QCOMPARE(Editor::undoSize(), 1);
    }
};

// QTEST_MAIN provides a full application object, which the widgets, menus and table need.
QTEST_MAIN(TestFrameTableCommands)
#include "tst_frametablecommands.moc"
