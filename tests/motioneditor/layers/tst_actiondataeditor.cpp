// The data editor on the action data alone: merges with groups side by side
// and with gaps, refused merges that leave the data and the undo list alone,
// undo and redo of a merge restoring the data byte for byte, and the group
// edit (span and name) with its refusals, and the frame edits (add, insert,
// insert-split, paste, delete) and the group paste with their refusals,
// undo and redo; the frame edits of the frame table (modify, cells), group
// deletes, a pose as a new group and template groups likewise.
#include "ActionDataEditor.h"
#include "CActionBlockDataManager.h"
#include "CActionLayerState.h"
#include "Constants.h"
#include "KVXUndoRedoManager.h"
#include "MotorDataBuffer.h"
#include "TestSupport.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

using FrameCell = ActionDataEditor::FrameCell;
Q_DECLARE_METATYPE(FrameCell)

namespace {

// Puts the state an undo or redo broadcasts back into the data, as the layer
// manager does for the program.
class Restorer : public kmoObserverBaseEx
{
public:
    // Subscribes to both undo and redo messages and turns notification on. The destructor turns it
    // off again before the observer goes away.
    explicit Restorer(CActionBlockDataManager *data) : m_data(data)
    {
        AddSubscribe({WM_MSG_EXECUTE_UNDO, WM_MSG_EXECUTE_REDO});
        EnableRecvNotify(1);
    }
    ~Restorer() override { EnableRecvNotify(0); }

    void OnNotify(int, DWORD context, WPARAM, LPARAM lParam) override
    {
        // Only the action-data context is handled; other undo contexts are ignored.
        if (context != Constants::eOperateActionData)
            return;
        const CActionLayerState *state = KVXUndoRedoManager::layerStateOf(lParam);
        // GetData hands back a buffer that is freed here after SetData. When there is no state or
        // GetData fails, bytes is still nullptr and delete[] does nothing.
        char *bytes = nullptr;
        int length = 0;
        if (state && state->GetData(&bytes, length))
            m_data->SetData(bytes, length);
        delete[] bytes;
    }

private:
    CActionBlockDataManager *m_data;
};

// A group over [start, end) ticks with one frame per entry of frameTicks.
void addGroup(CActionBlockDataManager &data, int id, float start, float end, const QList<float> &frameTicks)
{
    // The group's span is set as given, not computed from its frames, so a test can build a span
    // longer than its frames. Each frame is created with id -1 and equal run and total time.
    auto *group = new CActionBlockGroupManager;
    group->SetID(id);
    group->SetStartTime(start);
    group->SetEndTime(end);
    for (float ticks : frameTicks) {
        auto *frame = new CActionBlockData;
        frame->SetID(-1);
        frame->SetRunTime(ticks);
        frame->SetAllTime(ticks);
        group->AddLayerBlock(frame);
    }
    data.AddLayerBlock(group);
}

// Gives one (start, end) point per group in data order. This is the form every span expectation
// below uses.
QList<QPointF> spans(const CActionBlockDataManager &data)
{
    QList<QPointF> out;
    for (int i = 0; i < data.GetCount(); ++i)
        out << QPointF(data.GetAt(i)->GetStartTime(), data.GetAt(i)->GetEndTime());
    return out;
}

int undoSize()
{
    return KVXUndoRedoManager::getInstance()->getUndoListSize();
}

// Run time and total time are both set to the tick count. The default id of -1 marks the frame as
// having no id.
std::unique_ptr<CActionBlockData> newFrame(float ticks, int id = -1)
{
    auto frame = std::make_unique<CActionBlockData>();
    frame->SetID(id);
    frame->SetRunTime(ticks);
    frame->SetAllTime(ticks);
    return frame;
}

// Reads each frame's total time (GetAllTime), not its run time.
QList<float> frameTimes(const CActionBlockGroupManager *group)
{
    QList<float> out;
    for (const CActionBlockData *frame : group->GetAllBlockData())
        out << frame->GetAllTime();
    return out;
}

// Three groups: 1 [0,30) with frames of 10 and 20 ticks (ids 1, 2),
// 2 [30,40) with one frame, 3 [50,60) after a gap.
void threeGroups(CActionBlockDataManager &data)
{
    // The groups end at 30, 40 and 60. The gap between 40 and 50 lets tests check that edits move
    // later groups while keeping that gap.
    addGroup(data, 1, 0, 30, {10, 20});
    addGroup(data, 2, 30, 40, {10});
    addGroup(data, 3, 50, 60, {10});
}

// A pose of two servos (ids 1 and 2) at the given angles.
QByteArray pose(int first, int second)
{
    return MotorDataBuffer::Encode({{1, first}, {2, second}});
}

// The angles of every frame of a group, frame after frame.
QList<int> angles(const CActionBlockGroupManager *group)
{
    QList<int> out;
    // Angles are flattened frame by frame. For threeGroupsWithPoses, group 1 reads 90, 90, 10, 20.
    for (const CActionBlockData *frame : group->GetAllBlockData()) {
        for (const __stMotorInfo &pair :
             MotorDataBuffer::Decode(frame->GetExtBlockDataPtr(), frame->GetExtBlockDataLength()))
            out << pair.angle;
    }
    return out;
}

// threeGroups with the two frames of group 1 at poses (90, 90) and (10, 20).
void threeGroupsWithPoses(CActionBlockDataManager &data)
{
    threeGroups(data);
    const QByteArray first = pose(90, 90);
    const QByteArray second = pose(10, 20);
    // Only group 1 gets poses. Groups 2 and 3 keep frames without pairs, which the "pose without
    // pairs" row relies on.
    data.GetAt(0)->GetAt(0)->SetExtBlockData(first.size(), first.constData());
    data.GetAt(0)->GetAt(1)->SetExtBlockData(second.size(), second.constData());
}

// The three groups (with poses when asked), restored on undo and redo, and
// their bytes before the edit.
struct Layer
{
    // data is declared before restorer, so the restorer is built on live data and destroyed before
    // it. before is taken after the groups are built.
    explicit Layer(bool withPoses = false)
    {
        if (withPoses)
            threeGroupsWithPoses(data);
        else
            threeGroups(data);
        before = data.ToBytes();
    }
    CActionBlockDataManager data;
    Restorer restorer{&data};
    QByteArray before;
};

// A done edit is one undo step; undo gives back `before` and redo the state
// the edit left, byte for byte. A refused one leaves data and undo list.
void checkStep(CActionBlockDataManager &data, const QByteArray &before, bool done)
{
    // A done edit must leave exactly one undo step, and a refused one none. This relies on cleanup
    // clearing the list after each test.
    QCOMPARE(undoSize(), done ? 1 : 0);
    if (!done) {
        QCOMPARE(data.ToBytes(), before);
        return;
    }
    const QByteArray after = data.ToBytes();
    QVERIFY(after != before);
    // Undo and redo work only through the Restorer, which writes the broadcast state back into
    // data. Without one, the byte comparisons would fail.
    QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
    QCOMPARE(data.ToBytes(), before);
    QVERIFY(KVXUndoRedoManager::getInstance()->executeRedoOperation());
    QCOMPARE(data.ToBytes(), after);
}

} // namespace

class TestActionDataEditor : public QObject
{
    Q_OBJECT
private slots:
    // One temporary home directory is made for the whole run and kept in m_home.
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }
    // Clearing the undo list after each test function and data row keeps every undoSize check
    // starting from zero.
    void cleanup() { KVXUndoRedoManager::getInstance()->clearAllList(); }

    void mergeClosesUpTheTimeline_data()
    {
        QTest::addColumn<float>("sourceStart");
        QTest::addColumn<QList<QPointF>>("expected");
        // Target [0,10) with one frame, source of 10 ticks, a later group at 30.
        QTest::newRow("side by side") << 10.0f << QList<QPointF>{{0, 20}, {30, 40}};
        QTest::newRow("gap before the source") << 15.0f << QList<QPointF>{{0, 20}, {30, 40}};
    }
    void mergeClosesUpTheTimeline()
    {
        QFETCH(float, sourceStart);
        QFETCH(QList<QPointF>, expected);
        CActionBlockDataManager data;
        addGroup(data, 1, 0, 10, {10});
        addGroup(data, 2, sourceStart, sourceStart + 10, {4, 6});
        addGroup(data, 3, 30, 40, {10});
        QVERIFY(ActionDataEditor(&data, nullptr).MergeGroups(1, {2}));
        QCOMPARE(spans(data), expected);
        // The target holds its own frame plus the source's two, and group 2 is gone.
        QCOMPARE(data.GetAt(0)->GetActionCount(), 3);
        QVERIFY(!data.FindBlockData(2));
        QCOMPARE(undoSize(), 1);
    }

    void refusedMergeLeavesEverything_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<std::vector<int>>("sources");
        // Rows cover a missing target, a target with no frames (group 3), sources that are all
        // missing, the target as its own source, and an empty source list.
        QTest::newRow("missing target") << 9 << std::vector<int>{2};
        QTest::newRow("target without frames") << 3 << std::vector<int>{1};
        QTest::newRow("only missing sources") << 1 << std::vector<int>{9, 8};
        QTest::newRow("target as its own source") << 1 << std::vector<int>{1};
        QTest::newRow("no sources") << 1 << std::vector<int>{};
    }
    void refusedMergeLeavesEverything()
    {
        QFETCH(int, target);
        QFETCH(std::vector<int>, sources);
        CActionBlockDataManager data;
        addGroup(data, 1, 0, 10, {10});
        addGroup(data, 2, 10, 20, {10});
        addGroup(data, 3, 20, 30, {});
        const QByteArray before = data.ToBytes();
        QVERIFY(!ActionDataEditor(&data, nullptr).MergeGroups(target, sources));
        QCOMPARE(data.ToBytes(), before);
        QCOMPARE(undoSize(), 0);
        // An editor over null data must refuse as well.
        QVERIFY(!ActionDataEditor(nullptr, nullptr).MergeGroups(1, {2}));
    }

    void undoAndRedoOfAMerge()
    {
        CActionBlockDataManager data;
        addGroup(data, 1, 0, 10, {10});
        addGroup(data, 2, 10, 30, {5, 15});
        addGroup(data, 3, 40, 50, {10});
        Restorer restorer(&data);
        const QByteArray before = data.ToBytes();
        // A repeated source id still gives a merge whose undo and redo restore the bytes exactly.
        QVERIFY(ActionDataEditor(&data, nullptr).MergeGroups(1, {2, 2}));
        const QByteArray after = data.ToBytes();
        QVERIFY(after != before);
        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        QCOMPARE(data.ToBytes(), before);
        QVERIFY(KVXUndoRedoManager::getInstance()->executeRedoOperation());
        QCOMPARE(data.ToBytes(), after);
    }

    void editGroup_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("end");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("done");
        // Only the first row succeeds. A missing id, an empty name and an end before its start are
        // each refused with no undo step.
        QTest::newRow("new span and name") << 2 << 12.0f << 25.0f << QStringLiteral("Wave") << true;
        QTest::newRow("missing group") << 9 << 12.0f << 25.0f << QStringLiteral("Wave") << false;
        QTest::newRow("empty name") << 2 << 12.0f << 25.0f << QString() << false;
        QTest::newRow("end before start") << 2 << 25.0f << 12.0f << QStringLiteral("Wave") << false;
    }
    void editGroup()
    {
        QFETCH(int, id);
        QFETCH(float, start);
        QFETCH(float, end);
        QFETCH(QString, name);
        QFETCH(bool, done);
        CActionBlockDataManager data;
        addGroup(data, 1, 0, 10, {10});
        addGroup(data, 2, 10, 20, {10});
        Restorer restorer(&data);
        const QByteArray before = data.ToBytes();
        QCOMPARE(ActionDataEditor(&data, nullptr).EditGroup(id, start, end, name), done);
        QCOMPARE(undoSize(), done ? 1 : 0);
        if (!done) {
            QCOMPARE(data.ToBytes(), before);
            return;
        }
        // The edit sets both the description and the span of group 2.
        QCOMPARE(data.GetAt(1)->GetDescriptionText(), name);
        QCOMPARE(spans(data).at(1), QPointF(start, end));
        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        QCOMPARE(data.ToBytes(), before);
    }

    void insertFrame_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("withFrame");
        QTest::addColumn<QList<float>>("times");
        QTest::addColumn<QList<QPointF>>("expected");
        const QList<QPointF> unchanged{{0, 30}, {30, 40}, {50, 60}};
        // Inserting a 5-tick frame before frame 2 gives times 10, 5, 20. Group 1 grows from 30 to
        // 35, and groups 2 and 3 move back by 5 with the gap kept.
        QTest::newRow("before the second frame")
            << 1 << 2 << true << QList<float>{10, 5, 20} << QList<QPointF>{{0, 35}, {35, 45}, {55, 65}};
        QTest::newRow("before the first frame")
            << 1 << 1 << true << QList<float>{5, 10, 20} << QList<QPointF>{{0, 35}, {35, 45}, {55, 65}};
        // In the last group only its own end moves, from 60 to 65.
        QTest::newRow("in the last group")
            << 3 << 1 << true << QList<float>{5, 10} << QList<QPointF>{{0, 30}, {30, 40}, {50, 65}};
        QTest::newRow("missing group") << 9 << 1 << true << QList<float>{10, 20} << unchanged;
        QTest::newRow("missing frame") << 1 << 9 << true << QList<float>{10, 20} << unchanged;
        QTest::newRow("no frame to insert") << 1 << 2 << false << QList<float>{10, 20} << unchanged;
    }
    void insertFrame()
    {
        QFETCH(int, group);
        QFETCH(int, before);
        QFETCH(bool, withFrame);
        QFETCH(QList<float>, times);
        QFETCH(QList<QPointF>, expected);
        CActionBlockDataManager data;
        threeGroups(data);
        Restorer restorer(&data);
        const QByteArray bytes = data.ToBytes();
        // The frame carries id 1, which group 1 already holds. The id check below proves the
        // editor gives it a new one.
        const bool done =
            ActionDataEditor(&data, nullptr).InsertFrame(group, before, withFrame ? newFrame(5, 1) : nullptr);
        // Success is read from the spans: every accepted insert here lengthens a group.
        QCOMPARE(done, spans(data) != (QList<QPointF>{{0, 30}, {30, 40}, {50, 60}}));
        QCOMPARE(spans(data), expected);
        // Refused rows still check group 1, whose times must be untouched.
        const CActionBlockGroupManager *edited = data.FindBlockData(group == 3 ? 3 : 1);
        QCOMPARE(frameTimes(edited), times);
        // The inserted frame takes an id of its own.
        QSet<int> ids;
        for (const CActionBlockData *frame : edited->GetAllBlockData())
            ids.insert(frame->GetID());
        QCOMPARE(ids.size(), edited->GetActionCount());
        checkStep(data, bytes, done);
    }

    void insertSplitFrame_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<float>("msPerTick");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<float>>("times");
        using R = ActionDataEditor::SplitResult;
        // Frame 2 (20 ticks) splits into two halves of 10. At 30 ms per tick a half is 300 ms; at
        // 20 ms it is exactly 200 ms, which is still accepted.
        QTest::newRow("splits the 20-tick frame") << 2 << 30.0f << int(R::Done) << QList<float>{10, 10, 10};
        QTest::newRow("halves of exactly 200 ms") << 2 << 20.0f << int(R::Done) << QList<float>{10, 10, 10};
        // Frame 1 has 10 ticks, so each half is 5 × 20 = 100 ms, below 200, and the split is
        // refused.
        QTest::newRow("halves below 200 ms") << 1 << 20.0f << int(R::AllTimeTooShort) << QList<float>{10, 20};
        QTest::newRow("missing frame") << 9 << 20.0f << int(R::Refused) << QList<float>{10, 20};
    }
    void insertSplitFrame()
    {
        QFETCH(int, frame);
        QFETCH(float, msPerTick);
        QFETCH(int, result);
        QFETCH(QList<float>, times);
        CActionBlockDataManager data;
        threeGroups(data);
        Restorer restorer(&data);
        const QByteArray bytes = data.ToBytes();
        QCOMPARE(int(ActionDataEditor(&data, nullptr).InsertSplitFrame(1, frame, newFrame(0), msPerTick)), result);
        QCOMPARE(frameTimes(data.GetAt(0)), times);
        const bool done = result == int(ActionDataEditor::SplitResult::Done);
        if (done) {
            // A done split sets the group's tag to "analysis" and leaves every group span as it
            // was.
            QCOMPARE(QString::fromLatin1(data.GetAt(0)->ExtBlockData()), QStringLiteral("analysis"));
            QCOMPARE(spans(data), (QList<QPointF>{{0, 30}, {30, 40}, {50, 60}}));
        }
        checkStep(data, bytes, done);
    }

    void insertSplitChecksTheRunTimeToo()
    {
        CActionBlockDataManager data;
        threeGroups(data);
        // Total time stays 20 but run time drops to 10. Half the run time at 30 ms per tick is 5 ×
        // 30 = 150 ms, so the run time alone triggers the refusal.
        data.GetAt(0)->GetAt(1)->SetRunTime(10);
        const QByteArray bytes = data.ToBytes();
        QCOMPARE(ActionDataEditor(&data, nullptr).InsertSplitFrame(1, 2, newFrame(0), 30.0f),
                 ActionDataEditor::SplitResult::RunTimeTooShort);
        checkStep(data, bytes, false);
    }

    void pasteFrames_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<float>>("times");
        QTest::addColumn<QList<QPointF>>("expected");
        // Two frames of 3 and 4 ticks go in after frame 1, giving times 10, 3, 4, 20. Group 1
        // grows by 7 and later groups move back by 7.
        QTest::newRow("after the first frame")
            << 1 << 1 << 2 << QList<float>{10, 3, 4, 20} << QList<QPointF>{{0, 37}, {37, 47}, {57, 67}};
        // With after = -1 the frame is appended at the end and the group grows by its 3 ticks.
        QTest::newRow("no frame selected: at the end")
            << 1 << -1 << 1 << QList<float>{10, 20, 3} << QList<QPointF>{{0, 33}, {33, 43}, {53, 63}};
        QTest::newRow("missing group") << 9 << 1 << 2 << QList<float>{10, 20}
                                       << QList<QPointF>{{0, 30}, {30, 40}, {50, 60}};
        QTest::newRow("nothing to paste")
            << 1 << 1 << 0 << QList<float>{10, 20} << QList<QPointF>{{0, 30}, {30, 40}, {50, 60}};
    }
    void pasteFrames()
    {
        QFETCH(int, group);
        QFETCH(int, after);
        QFETCH(int, count);
        QFETCH(QList<float>, times);
        QFETCH(QList<QPointF>, expected);
        CActionBlockDataManager data;
        threeGroups(data);
        Restorer restorer(&data);
        const QByteArray bytes = data.ToBytes();
        std::vector<std::unique_ptr<CActionBlockData>> frames;
        for (int i = 0; i < count; ++i)
            frames.push_back(newFrame(3.0f + i, 1)); // copied with an id the group holds
        const bool done = ActionDataEditor(&data, nullptr).PasteFrames(group, after, std::move(frames));
        // Paste is refused for a missing group and for an empty list.
        QCOMPARE(done, group == 1 && count > 0);
        QCOMPARE(frameTimes(data.GetAt(0)), times);
        QCOMPARE(spans(data), expected);
        QSet<int> ids;
        for (const CActionBlockData *frame : data.GetAt(0)->GetAllBlockData())
            ids.insert(frame->GetID());
        QCOMPARE(ids.size(), data.GetAt(0)->GetActionCount());
        checkStep(data, bytes, done);
    }

    void deleteFrames_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<std::vector<int>>("frames");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("next");
        QTest::addColumn<QList<QPointF>>("expected");
        const QList<QPointF> unchanged{{0, 30}, {30, 40}, {50, 60}};
        // Removing frame 2 (20 ticks) shortens group 1 to [0,10), and later groups move forward by
        // 20. In the next row, unknown id 9 is skipped and only frame 1 (10 ticks) goes.
        QTest::newRow("one frame") << 1 << std::vector<int>{2} << true << false << -1
                                   << QList<QPointF>{{0, 10}, {10, 20}, {30, 40}};
        QTest::newRow("missing ids skipped")
            << 1 << std::vector<int>{9, 1} << true << false << -1 << QList<QPointF>{{0, 20}, {20, 30}, {40, 50}};
        // Emptying group 1 removes the group and pulls the rest forward by its 30 ticks.
        // nextGroupId names the group after it, 2. Emptying the last group gives -1.
        QTest::newRow("every frame: the group goes")
            << 1 << std::vector<int>{2, 1} << true << true << 2 << QList<QPointF>{{0, 10}, {20, 30}};
        QTest::newRow("last group emptied")
            << 3 << std::vector<int>{1} << true << true << -1 << QList<QPointF>{{0, 30}, {30, 40}};
        QTest::newRow("only missing ids") << 1 << std::vector<int>{9} << false << false << -1 << unchanged;
        QTest::newRow("missing group") << 9 << std::vector<int>{1} << false << false << -1 << unchanged;
        QTest::newRow("no ids") << 1 << std::vector<int>{} << false << false << -1 << unchanged;
    }
    void deleteFrames()
    {
        QFETCH(int, group);
        QFETCH(std::vector<int>, frames);
        QFETCH(bool, done);
        QFETCH(bool, removed);
        QFETCH(int, next);
        QFETCH(QList<QPointF>, expected);
        CActionBlockDataManager data;
        threeGroups(data);
        Restorer restorer(&data);
        const QByteArray bytes = data.ToBytes();
        const ActionDataEditor::DeletedFrames result = ActionDataEditor(&data, nullptr).DeleteFrames(group, frames);
        QCOMPARE(result.done, done);
        QCOMPARE(result.groupRemoved, removed);
        QCOMPARE(result.nextGroupId, next);
        QCOMPARE(spans(data), expected);
        // The group is absent afterwards exactly when the edit removed it, or when it never
        // existed (id 9).
        QCOMPARE(!data.FindBlockData(group), removed || group == 9);
        checkStep(data, bytes, done);
    }

    void deletingTheLastRecoupFrameRewritesTheTag()
    {
        CActionBlockDataManager data;
        // The group spans 35 ticks over frames of 10, 20 and 5. The middle frame is the one
        // described as Recoup, and the group's tag is the 14-character "analysisRecoup".
        addGroup(data, 1, 0, 35, {10, 20, 5});
        CActionBlockGroupManager *group = data.GetAt(0);
        group->SetExtBlockData(14, "analysisRecoup");
        group->GetAt(1)->SetDescription(QStringLiteral("Recoup"));
        QVERIFY(ActionDataEditor(&data, nullptr).DeleteFrames(1, {1}).done);
        QCOMPARE(QString::fromLatin1(group->ExtBlockData()), QStringLiteral("analysisRecoup"));
        // Deleting frame 1 keeps the tag because the Recoup frame remains. Deleting frame 2, the
        // Recoup frame, drops the tag back to "analysis". The end then falls to 35 − 10 − 20 = 5.
        QVERIFY(ActionDataEditor(&data, nullptr).DeleteFrames(1, {2}).done);
        QCOMPARE(QString::fromLatin1(group->ExtBlockData()), QStringLiteral("analysis"));
        QCOMPARE(group->GetEndTime(), 5.0f);
    }

    void pasteGroup_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<float>("start");
        QTest::addColumn<bool>("withGroup");
        QTest::addColumn<QList<QPointF>>("expected");
        // Pasting a 5-tick group before group 2 places it at [30,35), and the later groups move
        // back by 5. With before = -1 it is appended at [60,65).
        QTest::newRow("before the second group")
            << 2 << 30.0f << true << QList<QPointF>{{0, 30}, {30, 35}, {35, 45}, {55, 65}};
        QTest::newRow("at the end") << -1 << 60.0f << true << QList<QPointF>{{0, 30}, {30, 40}, {50, 60}, {60, 65}};
        QTest::newRow("nothing to paste") << 2 << 30.0f << false << QList<QPointF>{{0, 30}, {30, 40}, {50, 60}};
    }
    void pasteGroup()
    {
        QFETCH(int, before);
        QFETCH(float, start);
        QFETCH(bool, withGroup);
        QFETCH(QList<QPointF>, expected);
        CActionBlockDataManager data;
        threeGroups(data);
        Restorer restorer(&data);
        const QByteArray bytes = data.ToBytes();
        std::unique_ptr<CActionBlockGroupManager> copy;
        if (withGroup) {
            // The copy has id 1, which group 1 already holds, and one 5-tick frame. Its span is
            // recomputed from its start and frames.
            copy.reset(data.createDefaultGroupMgr());
            copy->SetID(1); // copied with an id the data holds
            copy->AddLayerBlock(newFrame(5).release());
            copy->SetStartTime(start);
            copy->RecalculateTime();
        }
        const int id = ActionDataEditor(&data, nullptr).PasteGroup(std::move(copy), before);
        QCOMPARE(id != -1, withGroup);
        QCOMPARE(spans(data), expected);
        if (withGroup)
            QCOMPARE(data.GetIndexByID(id), before == -1 ? 3 : 1);
        checkStep(data, bytes, withGroup);
    }

    void addFrame_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("withFrame");
        QTest::addColumn<QList<QPointF>>("expected");
        const QList<QPointF> unchanged{{0, 30}, {30, 40}, {50, 60}};
        // The frame goes at the end of the group and takes the 7 ticks passed as the third
        // argument as both run and total time. Group 1 grows to 37 and later groups shift by 7; in
        // group 3 only its end moves.
        QTest::newRow("to the first group") << 1 << true << QList<QPointF>{{0, 37}, {37, 47}, {57, 67}};
        QTest::newRow("to the last group") << 3 << true << QList<QPointF>{{0, 30}, {30, 40}, {50, 67}};
        QTest::newRow("missing group") << 9 << true << unchanged;
        QTest::newRow("no frame") << 1 << false << unchanged;
    }
    void addFrame()
    {
        QFETCH(int, group);
        QFETCH(bool, withFrame);
        QFETCH(QList<QPointF>, expected);
        CActionBlockDataManager data;
        threeGroups(data);
        Restorer restorer(&data);
        const QByteArray bytes = data.ToBytes();
        const bool done = ActionDataEditor(&data, nullptr).AddFrame(group, withFrame ? newFrame(0, -1) : nullptr, 7.0f);
        QCOMPARE(done, withFrame && group != 9);
        QCOMPARE(spans(data), expected);
        if (done) {
            const CActionBlockGroupManager *edited = data.FindBlockData(group);
            const CActionBlockData *last = edited->GetAt(edited->GetActionCount() - 1);
            QCOMPARE(last->GetRunTime(), 7.0f);
            QCOMPARE(last->GetAllTime(), 7.0f);
        }
        checkStep(data, bytes, done);
    }

    void addFrameAsGroup()
    {
        CActionBlockDataManager data;
        threeGroups(data);
        Restorer restorer(&data);
        const QByteArray bytes = data.ToBytes();
        // A null frame is refused with -1 and leaves no undo step.
        QCOMPARE(ActionDataEditor(&data, nullptr).AddFrameAsGroup(nullptr, 60, 8, QStringLiteral("New")), -1);
        checkStep(data, bytes, false);
        const int id = ActionDataEditor(&data, nullptr).AddFrameAsGroup(newFrame(0), 60, 8, QStringLiteral("New"));
        // The new group takes id 4, after the three existing ones. It starts at 60 and runs the 8
        // ticks given, tagged "motion", with one 8-tick frame.
        QCOMPARE(id, 4);
        const CActionBlockGroupManager *added = data.FindBlockData(id);
        QCOMPARE(spans(data).last(), QPointF(60, 68));
        QCOMPARE(added->GetDescriptionText(), QStringLiteral("New"));
        QCOMPARE(added->ExtBlockData(), QByteArray("motion"));
        QCOMPARE(frameTimes(added), QList<float>{8});
        checkStep(data, bytes, true);
    }

    void modifyFrames_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<std::vector<int>>("frames");
        QTest::addColumn<QByteArray>("pose");
        QTest::addColumn<QList<int>>("expected");
        const QList<int> unchanged{90, 90, 10, 20};
        // The pose replaces the pose of each listed frame. Unknown ids are skipped. A missing
        // group, no known ids, no ids or an empty pose are refused.
        QTest::newRow("both frames") << 1 << std::vector<int>{1, 2} << pose(45, 46) << QList<int>{45, 46, 45, 46};
        QTest::newRow("missing ids skipped")
            << 1 << std::vector<int>{9, 2} << pose(45, 46) << QList<int>{90, 90, 45, 46};
        QTest::newRow("missing group") << 9 << std::vector<int>{1} << pose(45, 46) << unchanged;
        QTest::newRow("only missing ids") << 1 << std::vector<int>{9} << pose(45, 46) << unchanged;
        QTest::newRow("no ids") << 1 << std::vector<int>{} << pose(45, 46) << unchanged;
        QTest::newRow("empty pose") << 1 << std::vector<int>{1} << QByteArray() << unchanged;
    }
    void modifyFrames()
    {
        QFETCH(int, group);
        QFETCH(std::vector<int>, frames);
        QFETCH(QByteArray, pose);
        QFETCH(QList<int>, expected);
        Layer layer(true);
        CActionBlockDataManager &data = layer.data;
        const QByteArray &bytes = layer.before;
        const bool done = ActionDataEditor(&data, nullptr).ModifyFrames(group, frames, pose);
        // Success is read from the angles: every accepted row changes them, and no row changes any
        // span.
        QCOMPARE(done, expected != (QList<int>{90, 90, 10, 20}));
        QCOMPARE(angles(data.GetAt(0)), expected);
        QCOMPARE(spans(data), (QList<QPointF>{{0, 30}, {30, 40}, {50, 60}}));
        checkStep(data, bytes, done);
    }

    void editFrameCells_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<std::vector<FrameCell>>("cells");
        QTest::addColumn<QList<int>>("expectedAngles");
        QTest::addColumn<QList<float>>("expectedTimes");
        QTest::addColumn<QList<QPointF>>("expectedSpans");
        const QList<int> angles{90, 90, 10, 20};
        const QList<float> times{10, 20};
        const QList<QPointF> spans{{0, 30}, {30, 40}, {50, 60}};
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // Angle(frame, servo index, angle, largest): frame 2, second servo, set to 45. The angle
        // list becomes 90, 90, 10, 45.
        QTest::newRow("one angle") << 1 << std::vector<FrameCell>{FrameCell::Angle(2, 1, 45, 180)}
                                   << QList<int>{90, 90, 10, 45} << times << spans;
        QTest::newRow("angles 0 and the largest")
            << 1 << std::vector<FrameCell>{FrameCell::Angle(1, 0, 0, 180), FrameCell::Angle(2, 1, 180, 180)}
            << QList<int>{0, 90, 10, 180} << times << spans;
        // The third value of Times is the frame's total time, which frameTimes reads. Raising
        // frame 2 from 20 to 30 grows group 1 by 10, and later groups move back by 10.
        QTest::newRow("longer total: later groups move back")
            << 1 << std::vector<FrameCell>{FrameCell::Times(2, 5, 30)} << angles << QList<float>{10, 30}
            << QList<QPointF>{{0, 40}, {40, 50}, {60, 70}};
        QTest::newRow("shorter total in the last group")
            << 3 << std::vector<FrameCell>{FrameCell::Times(1, 4, 4)} << angles << times
            << QList<QPointF>{{0, 30}, {30, 40}, {50, 54}};
        // The first cell sets frame 2 to 25 and the second to 30. Each span change counts from the
        // value before it: +5 then +5, a total of 10.
        QTest::newRow("one frame twice: each change counts from the one before")
            << 1 << std::vector<FrameCell>{FrameCell::Times(2, 25, 25), FrameCell::Times(2, 10, 30)} << angles
            << QList<float>{10, 30} << QList<QPointF>{{0, 40}, {40, 50}, {60, 70}};
        // Setting frame 1's total to 5 shortens group 1 by 5, and later groups move forward by 5.
        QTest::newRow("angle and times") << 1
                                         << std::vector<FrameCell>{FrameCell::Angle(1, 1, 5, 180),
                                                                   FrameCell::Times(1, 5, 5)}
                                         << QList<int>{90, 5, 10, 20} << QList<float>{5, 20}
                                         << QList<QPointF>{{0, 25}, {25, 35}, {45, 55}};
        QTest::newRow("missing group") << 9 << std::vector<FrameCell>{FrameCell::Angle(1, 0, 45, 180)} << angles
                                       << times << spans;
        QTest::newRow("frame the group lacks")
            << 1 << std::vector<FrameCell>{FrameCell::Angle(9, 0, 45, 180)} << angles << times << spans;
        // Angles must lie within 0 to the largest given (180). Index 2 is outside the two-servo
        // pose. Group 2's frame has no pose pairs at all.
        QTest::newRow("angle above the largest")
            << 1 << std::vector<FrameCell>{FrameCell::Angle(1, 0, 181, 180)} << angles << times << spans;
        QTest::newRow("negative angle") << 1 << std::vector<FrameCell>{FrameCell::Angle(1, 0, -1, 180)} << angles
                                        << times << spans;
        QTest::newRow("servo the pose lacks")
            << 1 << std::vector<FrameCell>{FrameCell::Angle(1, 2, 45, 180)} << angles << times << spans;
        QTest::newRow("pose without pairs")
            << 2 << std::vector<FrameCell>{FrameCell::Angle(1, 0, 45, 180)} << angles << times << spans;
        QTest::newRow("negative time") << 1 << std::vector<FrameCell>{FrameCell::Times(1, -1, 10)} << angles << times
                                       << spans;
        QTest::newRow("time not a number")
            << 1 << std::vector<FrameCell>{FrameCell::Times(1, 10, nan)} << angles << times << spans;
        // Cells that restate the current values are refused, because done is checked against
        // whether the bytes changed.
        QTest::newRow("nothing changes") << 1
                                         << std::vector<FrameCell>{FrameCell::Angle(1, 0, 90, 180),
                                                                   FrameCell::Times(2, 20, 20)}
                                         << angles << times << spans;
        QTest::newRow("no cells") << 1 << std::vector<FrameCell>{} << angles << times << spans;
        // A valid time change followed by an out-of-range angle rejects the whole batch, and no
        // cell is applied.
        QTest::newRow("a good cell before a bad one changes nothing")
            << 1 << std::vector<FrameCell>{FrameCell::Times(2, 5, 30), FrameCell::Angle(1, 0, 999, 180)} << angles
            << times << spans;
    }
    void editFrameCells()
    {
        QFETCH(int, group);
        QFETCH(std::vector<FrameCell>, cells);
        QFETCH(QList<int>, expectedAngles);
        QFETCH(QList<float>, expectedTimes);
        QFETCH(QList<QPointF>, expectedSpans);
        Layer layer(true);
        CActionBlockDataManager &data = layer.data;
        const QByteArray &bytes = layer.before;
        const bool done = ActionDataEditor(&data, nullptr).EditFrameCells(group, cells);
        QCOMPARE(angles(data.GetAt(0)), expectedAngles);
        QCOMPARE(frameTimes(data.GetAt(0)), expectedTimes);
        QCOMPARE(spans(data), expectedSpans);
        QCOMPARE(done, data.ToBytes() != bytes);
        checkStep(data, bytes, done);
    }

    void deleteGroups_data()
    {
        QTest::addColumn<std::vector<int>>("groups");
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("next");
        QTest::addColumn<QList<QPointF>>("expected");
        const QList<QPointF> unchanged{{0, 30}, {30, 40}, {50, 60}};
        // Removing a group pulls every later group forward by the removed group's length. For
        // example, deleting the middle group (10 ticks) moves group 3 from 50 to 40.
        QTest::newRow("the first") << std::vector<int>{1} << true << 2 << QList<QPointF>{{0, 10}, {20, 30}};
        QTest::newRow("the middle") << std::vector<int>{2} << true << 3 << QList<QPointF>{{0, 30}, {40, 50}};
        QTest::newRow("the last") << std::vector<int>{3} << true << -1 << QList<QPointF>{{0, 30}, {30, 40}};
        // Deleting groups 1 and 2 moves group 3 forward by 30 + 10 = 40, to [10,20).
        QTest::newRow("two side by side") << std::vector<int>{1, 2} << true << 3 << QList<QPointF>{{10, 20}};
        // nextGroupId follows the last id in the list. Here that is 1, whose next group is 2.
        QTest::newRow("next of the last deleted") << std::vector<int>{3, 1} << true << 2 << QList<QPointF>{{0, 10}};
        QTest::newRow("missing ids skipped")
            << std::vector<int>{9, 2, 8} << true << 3 << QList<QPointF>{{0, 30}, {40, 50}};
        QTest::newRow("every group") << std::vector<int>{1, 2, 3} << true << -1 << QList<QPointF>{};
        QTest::newRow("only missing ids") << std::vector<int>{9} << false << -1 << unchanged;
        QTest::newRow("no ids") << std::vector<int>{} << false << -1 << unchanged;
    }
    void deleteGroups()
    {
        QFETCH(std::vector<int>, groups);
        QFETCH(bool, done);
        QFETCH(int, next);
        QFETCH(QList<QPointF>, expected);
        Layer layer;
        CActionBlockDataManager &data = layer.data;
        const QByteArray &bytes = layer.before;
        const ActionDataEditor::DeletedGroups result = ActionDataEditor(&data, nullptr).DeleteGroups(groups);
        QCOMPARE(result.done, done);
        QCOMPARE(result.nextGroupId, next);
        QCOMPARE(spans(data), expected);
        checkStep(data, bytes, done);
    }

    void editsWithoutAnUndoStep()
    {
        CActionBlockDataManager data;
        threeGroupsWithPoses(data);
        // With Undo::Skip the edits still apply but record nothing, so the undo list stays empty.
        ActionDataEditor editor(&data, nullptr, ActionDataEditor::Undo::Skip);
        QVERIFY(editor.EditFrameCells(1, {FrameCell::Angle(1, 0, 45, 180)}));
        QVERIFY(editor.DeleteGroups({2}).done);
        QCOMPARE(angles(data.GetAt(0)).first(), 45);
        QCOMPARE(data.GetCount(), 2);
        QCOMPARE(undoSize(), 0);
    }

    void insertFrameAsGroup_data()
    {
        QTest::addColumn<float>("time");
        QTest::addColumn<bool>("withFrame");
        QTest::addColumn<QList<QPointF>>("expected");
        QTest::addColumn<int>("index");
        // A time inside a group puts the new 5-tick group at that group's start and shifts it and
        // every later group back by 5. A time in the gap at 45 appends the new group after the
        // last one, at 60.
        QTest::newRow("in the middle group: before it")
            << 35.0f << true << QList<QPointF>{{0, 30}, {30, 35}, {35, 45}, {55, 65}} << 1;
        QTest::newRow("in the first group: at 0")
            << 5.0f << true << QList<QPointF>{{0, 5}, {5, 35}, {35, 45}, {55, 65}} << 0;
        QTest::newRow("in a gap: after the last group")
            << 45.0f << true << QList<QPointF>{{0, 30}, {30, 40}, {50, 60}, {60, 65}} << 3;
        // Without a frame, nothing is inserted. The id is then one that GetIndexByID reports as
        // index -1.
        QTest::newRow("no frame") << 35.0f << false << QList<QPointF>{{0, 30}, {30, 40}, {50, 60}} << -1;
    }
    void insertFrameAsGroup()
    {
        QFETCH(float, time);
        QFETCH(bool, withFrame);
        QFETCH(QList<QPointF>, expected);
        QFETCH(int, index);
        Layer layer;
        CActionBlockDataManager &data = layer.data;
        const QByteArray &bytes = layer.before;
        const int id = ActionDataEditor(&data, nullptr)
                           .InsertFrameAsGroup(withFrame ? newFrame(5) : nullptr, time, QStringLiteral("Pose"));
        QCOMPARE(spans(data), expected);
        QCOMPARE(data.GetIndexByID(id), index);
        if (withFrame) {
            const CActionBlockGroupManager *added = data.FindBlockData(id);
            QCOMPARE(added->GetDescriptionText(), QStringLiteral("Pose"));
            QCOMPARE(added->ExtBlockData(), QByteArray("motion"));
            QCOMPARE(frameTimes(added), QList<float>{5});
            // The frame added as a group is given an id of its own instead of -1.
            QVERIFY(added->GetAt(0)->GetID() != -1);
        }
        checkStep(data, bytes, withFrame);
    }

    void insertFrameAsGroupFitsEachGroupToItsFrames()
    {
        CActionBlockDataManager data;
        threeGroups(data);
        // Group 1 ends at 34 while its frames total 30.
        data.GetAt(0)->SetEndTime(34); // four ticks more than its frames
        QVERIFY(ActionDataEditor(&data, nullptr).InsertFrameAsGroup(newFrame(5), 35, QStringLiteral("Pose")) != -1);
        // The insert fits group 1 back to 30 first, and the new group starts there.
        QCOMPARE(spans(data), (QList<QPointF>{{0, 30}, {30, 35}, {35, 45}, {55, 65}}));
    }

    void addTemplateGroup_data()
    {
        QTest::addColumn<float>("time");
        QTest::addColumn<bool>("withGroup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QList<QPointF>>("expected");
        QTest::addColumn<int>("index");
        const QString wave = QStringLiteral("Wave");
        // The template is 4 + 6 = 10 ticks. A time inside group 1 places it right after group 1,
        // at [30,40), and groups 2 and 3 move back by 10.
        QTest::newRow("in the first group: right after it")
            << 5.0f << true << QString() << wave << QList<QPointF>{{0, 30}, {30, 40}, {40, 50}, {60, 70}} << 1;
        // A time in the last group or in a gap appends the template at 60. In these rows, a given
        // name replaces the template's own name, and an empty one keeps it.
        QTest::newRow("in the last group: appended")
            << 55.0f << true << QString() << wave << QList<QPointF>{{0, 30}, {30, 40}, {50, 60}, {60, 70}} << 3;
        QTest::newRow("in a gap: appended, named") << 45.0f << true << QStringLiteral("Bow") << QStringLiteral("Bow")
                                                   << QList<QPointF>{{0, 30}, {30, 40}, {50, 60}, {60, 70}} << 3;
        QTest::newRow("no group") << 5.0f << false << QString() << QString()
                                  << QList<QPointF>{{0, 30}, {30, 40}, {50, 60}} << -1;
    }
    void addTemplateGroup()
    {
        QFETCH(float, time);
        QFETCH(bool, withGroup);
        QFETCH(QString, name);
        QFETCH(QString, expectedName);
        QFETCH(QList<QPointF>, expected);
        QFETCH(int, index);
        Layer layer;
        CActionBlockDataManager &data = layer.data;
        const QByteArray &bytes = layer.before;
        std::unique_ptr<CActionBlockGroupManager> group;
        if (withGroup) {
            group = std::make_unique<CActionBlockGroupManager>();
            // The template arrives with id 1, already taken, and is given id 4.
            group->SetID(1); // as the template file has it: an id the data holds
            group->SetDescription(QStringLiteral("Wave"));
            group->AddLayerBlock(newFrame(4).release());
            group->AddLayerBlock(newFrame(6).release());
        }
        const int id = ActionDataEditor(&data, nullptr).AddTemplateGroup(std::move(group), time, name);
        QCOMPARE(spans(data), expected);
        QCOMPARE(data.GetIndexByID(id), index);
        if (withGroup) {
            QCOMPARE(id, 4);
            QCOMPARE(data.FindBlockData(id)->GetDescriptionText(), expectedName);
        }
        checkStep(data, bytes, withGroup);
    }

    // The moves of group times that the layers make to show a result: done
    // ones are one undo step when recorded, refused ones change nothing.
    void layoutMoves_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("group");
        QTest::addColumn<float>("delta");
        QTest::addColumn<QPointF>("grow"); // before the edit: the end of group x grows by y ticks
        QTest::addColumn<bool>("done");
        QTest::addColumn<QList<QPointF>>("expected");
        const QPointF none;
        const QList<QPointF> unchanged{{0, 30}, {30, 40}, {50, 60}};
        // Laying groups end to end closes the gap before group 3, moving it from 50 to 40.
        QTest::newRow("lay end to end") << "lay" << 0 << 0.0f << none << true
                                        << QList<QPointF>{{0, 30}, {30, 40}, {40, 50}};
        QTest::newRow("shift after the first")
            << "shift" << 1 << 5.0f << none << true << QList<QPointF>{{0, 30}, {35, 45}, {55, 65}};
        // Shift is refused after the last group, for a zero delta and for a missing id.
        QTest::newRow("shift after the last") << "shift" << 3 << 5.0f << none << false << unchanged;
        QTest::newRow("shift by nothing") << "shift" << 1 << 0.0f << none << false << unchanged;
        QTest::newRow("shift after a missing group") << "shift" << 9 << 5.0f << none << false << unchanged;
        // Stretching group 2 by −4 moves its end to 36, and group 3 moves forward by 4. Stretching
        // the last group moves only its own end.
        QTest::newRow("stretch the middle")
            << "stretch" << 2 << -4.0f << none << true << QList<QPointF>{{0, 30}, {30, 36}, {46, 56}};
        QTest::newRow("stretch the last")
            << "stretch" << 3 << 2.5f << none << true << QList<QPointF>{{0, 30}, {30, 40}, {50, 62.5}};
        QTest::newRow("stretch by nothing") << "stretch" << 2 << 0.0f << none << false << unchanged;
        QTest::newRow("stretch a missing group") << "stretch" << 9 << 1.0f << none << false << unchanged;
        // Group 2's end is first grown to 44. Fitting trims it back to its 10 ticks of frames, so
        // the spans return to the unchanged list and the edit counts as done.
        QTest::newRow("fit a longer group") << "fit" << 2 << 0.0f << QPointF(2, 4) << true << unchanged;
        // Fitting group 1 with delta 3 moves the later groups back by 3. Delta 0 on a group that
        // already fits, and any fit of the last group, are refused.
        QTest::newRow("fit and move the later")
            << "fit" << 1 << 3.0f << none << true << QList<QPointF>{{0, 30}, {33, 43}, {53, 63}};
        QTest::newRow("fit a fitting group by nothing") << "fit" << 1 << 0.0f << none << false << unchanged;
        QTest::newRow("fit the last group, nothing after") << "fit" << 3 << 3.0f << none << false << unchanged;
        QTest::newRow("fit a missing group") << "fit" << 9 << 3.0f << none << false << unchanged;
        // Deleting a music group pulls the later groups forward by its length. In the next row,
        // group 1 ends at 30.5, yet group 2 still lands at [0,10).
        QTest::newRow("delete a music group")
            << "music" << 1 << 0.0f << none << true << QList<QPointF>{{0, 10}, {20, 30}};
        QTest::newRow("delete a music group: whole ticks back")
            << "music" << 1 << 0.0f << QPointF(1, 0.5) << true << QList<QPointF>{{0, 10}, {20, 30}};
        QTest::newRow("delete the last music group")
            << "music" << 3 << 0.0f << none << true << QList<QPointF>{{0, 30}, {30, 40}};
        QTest::newRow("delete a missing music group") << "music" << 9 << 0.0f << none << false << unchanged;
    }
    void layoutMoves()
    {
        QFETCH(QString, edit);
        QFETCH(int, group);
        QFETCH(float, delta);
        QFETCH(QPointF, grow);
        QFETCH(bool, done);
        QFETCH(QList<QPointF>, expected);
        Layer layer;
        CActionBlockDataManager &data = layer.data;
        // The default grow point has x = 0, and no group has id 0 in these layers, so only rows
        // with a grow change the layer. Those rows retake before afterwards.
        if (CActionBlockGroupManager *grown = data.FindBlockData(int(grow.x()))) {
            grown->SetEndTime(grown->GetEndTime() + float(grow.y()));
            layer.before = data.ToBytes();
        }
        ActionDataEditor editor(&data, nullptr);
        bool result = false;
        if (edit == QLatin1String("lay"))
            result = editor.LayGroupsEndToEnd();
        else if (edit == QLatin1String("shift"))
            result = editor.ShiftGroupsAfter(group, delta);
        else if (edit == QLatin1String("stretch"))
            result = editor.StretchGroup(group, delta);
        else if (edit == QLatin1String("fit"))
            result = editor.FitGroupToFrames(group, delta);
        else
            result = editor.DeleteMusicGroup(group);
        QCOMPARE(result, done);
        QCOMPARE(spans(data), expected);
        checkStep(data, layer.before, done);
    }

    void layoutMovesOfAnEmptyLayerAreRefused()
    {
        CActionBlockDataManager data;
        ActionDataEditor editor(&data, nullptr);
        QVERIFY(!editor.LayGroupsEndToEnd());
        // An empty layer and an editor over null data both refuse, and leave the undo list empty.
        QVERIFY(!ActionDataEditor(nullptr, nullptr).LayGroupsEndToEnd());
        QVERIFY(!ActionDataEditor(nullptr, nullptr).DeleteMusicGroup(1));
        QCOMPARE(undoSize(), 0);
    }

private:
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

QTEST_MAIN(TestActionDataEditor)
#include "tst_actiondataeditor.moc"
