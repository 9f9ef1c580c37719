// The data editor on the action data alone: merges with groups side by side
// and with gaps, refused merges that leave the data and the undo list alone,
// undo and redo of a merge restoring the data byte for byte, and the group
// edit (span and name) with its refusals.
#include "ActionDataEditor.h"
#include "CActionBlockDataManager.h"
#include "CActionLayerState.h"
#include "Constants.h"
#include "KVXUndoRedoManager.h"
#include "TestSupport.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"

#include <QtTest>
#include <memory>

namespace {

// Puts the state an undo or redo broadcasts back into the data, as the layer
// manager does for the program.
class Restorer : public kmoObserverBaseEx
{
public:
    explicit Restorer(CActionBlockDataManager *data) : m_data(data)
    {
        AddSubscribe({WM_MSG_EXECUTE_UNDO, WM_MSG_EXECUTE_REDO});
        EnableRecvNotify(1);
    }
    ~Restorer() override { EnableRecvNotify(0); }

    void OnNotify(int, DWORD context, WPARAM, LPARAM lParam) override
    {
        if (context != Constants::eOperateActionData)
            return;
        const CActionLayerState *state = KVXUndoRedoManager::layerStateOf(lParam);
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

} // namespace

class TestActionDataEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }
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
        QCOMPARE(data.GetAt(0)->GetActionCount(), 3);
        QVERIFY(!data.FindBlockData(2));
        QCOMPARE(undoSize(), 1);
    }

    void refusedMergeLeavesEverything_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<std::vector<int>>("sources");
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
        QCOMPARE(data.GetAt(1)->GetDescriptionText(), name);
        QCOMPARE(spans(data).at(1), QPointF(start, end));
        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        QCOMPARE(data.ToBytes(), before);
    }

private:
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

QTEST_MAIN(TestActionDataEditor)
#include "tst_actiondataeditor.moc"
