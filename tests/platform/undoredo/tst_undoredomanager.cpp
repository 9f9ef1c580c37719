// The undo/redo manager: the five operation codes, what undo and redo
// broadcast, the lifetime of the broadcast states, the bounded list, and the
// mark-line and file-list containers the operations record.
#include "CActionBlockDataManager.h"
#include "CActionLayerState.h"
#include "CIniConfig.h"
#include "CMarkLineContainer.h"
#include "CStringListContainer.h"
#include "KVXUndoRedoManager.h"
#include "TestSupport.h"
#include "kmoEvent.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// A bus observer that behaves like the program's panels: OnNotify posts a
// kmoEvent to itself, customEvent reads the restored data from lParam.
class Receiver : public QObject, public kmoObserverBaseEx
{
public:
    // What one handled event carried. Only the fields for that event's operation code are filled.
    struct Seen
    {
        int msgId = 0;
        // Stays -1 unless customEvent sets it from the event context.
        int code = -1;
        int value = 0;
        QByteArray layer;         // code 0
        QList<QByteArray> groups; // code 0: the group records, sharing the state's bytes
        QList<double> lines;      // code 1
        QByteArray path;          // code 3
        QStringList files;        // code 4
    };

    Receiver()
    {
        // Listens only for the undo and redo broadcasts.
        AddSubscribe({WM_MSG_EXECUTE_UNDO, WM_MSG_EXECUTE_REDO});
        EnableRecvNotify(1);
    }
    ~Receiver() override { EnableRecvNotify(0); }

    void OnNotify(int msgId, DWORD context, WPARAM wParam, LPARAM lParam) override
    {
        ++posted;
        // Defers reading the state to the event loop, as the panels do. This is why tests call
        // flush before checking received.
        kmoEvent::post(this, msgId, context, wParam, lParam);
    }

    void customEvent(QEvent *e) override
    {
        // Decodes lParam according to the operation code carried in dwContext.
        auto *event = static_cast<kmoEvent *>(e);
        Seen seen;
        seen.msgId = event->nMsgID;
        seen.code = int(event->dwContext);
        switch (event->dwContext) {
        case Constants::eOperateActionData: {
            const KVXUndoActionState *state = KVXUndoRedoManager::actionStateOf(event->lParam);
            seen.value = state->nValue;
            QCOMPARE(state->nCode, 0);
            char *data = nullptr;
            int length = 0;
            // GetData allocates the buffer, which this code frees with delete[] after copying it.
            state->pLayerState->GetData(&data, length);
            seen.layer = QByteArray(data, length);
            delete[] data;
            for (int i = 0; i < state->pLayerState->GroupCount(); ++i)
                seen.groups << state->pLayerState->GroupRecord(i);
            break;
        }
        case Constants::eOperateMarkLines:
            for (const CMarkLine *line : KVXUndoRedoManager::markLinesOf(event->lParam)->getLines())
                seen.lines << line->getPos();
            break;
        case Constants::eOperateFrameTime:
            seen.value = KVXUndoRedoManager::frameTimeOf(event->lParam);
            break;
        case Constants::eOperateMusicFile:
            seen.path = KVXUndoRedoManager::musicPathOf(event->lParam);
            break;
        case Constants::eOperateTemplateList:
            seen.files = KVXUndoRedoManager::templateListOf(event->lParam)->getFiles();
            break;
        }
        received << seen;
    }

    int posted = 0;
    QList<Seen> received;
};

// Builds a layer of count groups; group i spans 10i to 10i + 10, e.g. three groups span 0–10,
// 10–20 and 20–30. The caller owns it.
CActionBlockDataManager *layerWithGroups(int count)
{
    auto *manager = new CActionBlockDataManager;
    for (int i = 0; i < count; ++i) {
        CActionBlockGroupManager *group = manager->createDefaultGroupMgr();
        group->SetStartTime(float(i * 10));
        group->SetEndTime(float(i * 10 + 10));
        manager->AddLayerBlock(group);
    }
    return manager;
}

} // namespace

class TestUndoRedoManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void actionDataUndoAndRedo();
    void restoredStateOutlivesTheOperation();
    void stepsShareTheGroupsTheyDoNotChange();
    void markLinesUndoAndRedo();
    void frameTimeUndoAndRedo();
    void musicFileUndoAndRedo();
    void templateListUndoAndRedo();
    void bothNamesRecordTheSameStates();
    void operationJoinsOnlyWithItsAfterState();
    void newStepEmptiesTheRedoList();
    void depthIsBounded();
    void unknownCodeGivesNoOperation();

    void markLineGeometry();
    void markLineContainerOwnsAndClones();
    void stringList();

private:
    KVXUndoRedoManager *manager() { return KVXUndoRedoManager::getInstance(); }
    void flush() { QCoreApplication::sendPostedEvents(); }

    // Created once for the whole test case in initTestCase and kept until the test object is
    // destroyed.
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

void TestUndoRedoManager::initTestCase()
{
    m_home = std::make_unique<mirvo::test::TempHome>();
}

void TestUndoRedoManager::init()
{
    // Each test starts with a depth of 100 and empty lists, whatever the test before it set.
    CIniConfig::getInstance()->setValueUndoDepth(100);
    manager()->clearAllList();
    // Runs events posted by an earlier test, so its pending broadcast states are released before
    // new counts are taken.
    flush();
}

void TestUndoRedoManager::actionDataUndoAndRedo()
{
    Receiver receiver;
    std::unique_ptr<CActionBlockDataManager> layer(layerWithGroups(1));
    const QByteArray before = layer->ToBytes();

    IOperation *op = manager()->createOperation(Constants::eOperateActionData);
    QVERIFY(op);
    op->RecordBefore(layer.get(), 120);
    layer->AddLayerBlock(layer->createDefaultGroupMgr());
    const QByteArray after = layer->ToBytes();
    // A step joins the undo list only once its after-state is recorded.
    QCOMPARE(manager()->getUndoListSize(), 0); // not yet a step
    op->RecordAfter(layer.get(), 340);
    QCOMPARE(manager()->getUndoListSize(), 1);

    QVERIFY(manager()->executeUndoOperation());
    flush();
    QCOMPARE(receiver.received.size(), 1);
    QCOMPARE(receiver.received[0].msgId, int(WM_MSG_EXECUTE_UNDO));
    QCOMPARE(receiver.received[0].code, 0);
    // Undo broadcasts the before-state together with the value given to RecordBefore; redo then
    // broadcasts the after-state and its value.
    QCOMPARE(receiver.received[0].value, 120);
    QCOMPARE(receiver.received[0].layer, before);

    QVERIFY(manager()->executeRedoOperation());
    flush();
    QCOMPARE(receiver.received.size(), 2);
    QCOMPARE(receiver.received[1].msgId, int(WM_MSG_EXECUTE_REDO));
    QCOMPARE(receiver.received[1].value, 340);
    QCOMPARE(receiver.received[1].layer, after);
    // The redo list is empty again after the single redo, so a second redo fails.
    QVERIFY(!manager()->executeRedoOperation());
    QCOMPARE(manager()->pendingBroadcastCount(), 0);
}

void TestUndoRedoManager::stepsShareTheGroupsTheyDoNotChange()
{
    // What a step keeps is in proportion to what it changed: the groups an
    // edit leaves alone are the same bytes in every state.
    Receiver receiver;
    std::unique_ptr<CActionBlockDataManager> layer(layerWithGroups(3));
    const QByteArray original = layer->ToBytes();
    QByteArray afterFirst;
    for (int step = 0; step < 2; ++step) {
        IOperation *op = manager()->createOperation(Constants::eOperateActionData);
        op->RecordBefore(layer.get(), step);
        // Both steps change only group 1, setting its end time to 25 and then to 26.
        layer->GetAt(1)->SetEndTime(float(25 + step));
        op->RecordAfter(layer.get(), step);
        if (step == 0)
            afterFirst = layer->ToBytes();
    }
    // Broadcasts arrive in call order: the second step's before-state, the first step's
    // before-state, then the first step's after-state.
    QVERIFY(manager()->executeUndoOperation()); // second step: its before-state
    QVERIFY(manager()->executeUndoOperation()); // first step
    QVERIFY(manager()->executeRedoOperation()); // first step: its after-state
    flush();
    QCOMPARE(receiver.received.size(), 3);
    const Receiver::Seen &secondBefore = receiver.received[0];
    const Receiver::Seen &firstBefore = receiver.received[1];
    const Receiver::Seen &firstAfter = receiver.received[2];
    QCOMPARE(firstBefore.layer, original);
    QCOMPARE(secondBefore.layer, afterFirst);
    QCOMPARE(firstAfter.layer, afterFirst);
    for (int group : {0, 2}) {
        // Pointer equality, not byte equality: unchanged groups share one stored copy across all
        // three states.
        QCOMPARE(firstBefore.groups[group].constData(), secondBefore.groups[group].constData());
        QCOMPARE(firstAfter.groups[group].constData(), secondBefore.groups[group].constData());
    }
    // Group 1 differs, ending at 20 in the original and at 25 after the first step.
    QVERIFY(firstBefore.groups[1] != secondBefore.groups[1]);
    // The state between the two steps is kept once.
    QCOMPARE(firstAfter.groups[1].constData(), secondBefore.groups[1].constData());
}

void TestUndoRedoManager::restoredStateOutlivesTheOperation()
{
    // The receivers read lParam only when their posted events are handled. By
    // then the operation itself may be gone: here a new step empties the redo
    // list and the lists are cleared before the events run.
    Receiver receiver;
    std::unique_ptr<CActionBlockDataManager> layer(layerWithGroups(2));
    const QByteArray before = layer->ToBytes();
    // Codes are passed as plain numbers here: 0 for action data, 1 for mark lines and 3 for music.
    IOperation *op = manager()->createOperation(0);
    op->RecordBefore(layer.get(), 1);
    layer->DeleteLayerBlock(1);
    op->RecordAfter(layer.get(), 2);

    CMarkLineContainer lines;
    lines.addLine(new CMarkLine(1, 1500.0, 16, 526));
    IOperation *markOp = manager()->createOperation(1);
    markOp->SetBeforeData(&lines, 0);
    lines.addLine(new CMarkLine(2, 2500.0, 16, 526));
    markOp->SetAfterData(&lines, 0);

    IOperation *musicOp = manager()->createOperation(3);
    musicOp->SetBeforeData("/music/old.mp3", 0);
    musicOp->SetAfterData("", 0);

    // Undo pops the newest step first, so the steps come back in reverse order of recording.
    QVERIFY(manager()->executeUndoOperation()); // music
    QVERIFY(manager()->executeUndoOperation()); // mark lines
    QVERIFY(manager()->executeUndoOperation()); // action data
    // All three are posted but none has been read yet.
    QCOMPARE(receiver.posted, 3);
    IOperation *next = manager()->createOperation(0);
    next->RecordBefore(layer.get(), 0);
    next->RecordAfter(layer.get(), 0); // empties the redo list: the three operations are deleted
    manager()->clearAllList();
    // The three broadcast states are still held, even though their operations and both lists are
    // gone.
    QCOMPARE(manager()->pendingBroadcastCount(), 3);

    flush();
    QCOMPARE(receiver.received.size(), 3);
    QCOMPARE(receiver.received[0].path, QByteArray("/music/old.mp3"));
    QCOMPARE(receiver.received[1].lines, (QList<double>{1500.0}));
    // Events run in posting order: music, then mark lines, then the layer that had two groups.
    QCOMPARE(receiver.received[2].layer, before);
    QCOMPARE(manager()->pendingBroadcastCount(), 0); // released once the events have run
}

void TestUndoRedoManager::markLinesUndoAndRedo()
{
    Receiver receiver;
    CMarkLineContainer lines;
    lines.addLine(new CMarkLine(1, 100.0, 16, 526));
    IOperation *op = manager()->createOperation(1);
    op->SetBeforeData(&lines, 0);
    // The first line moves from 100 to 150, and a second line at 900 is added.
    lines.getLines().first()->move(50);
    lines.addLine(new CMarkLine(2, 900.0, 16, 526));
    op->SetAfterData(&lines, 0);
    lines.clear(); // the operation keeps its own copies

    manager()->executeUndoOperation();
    manager()->executeRedoOperation();
    flush();
    QCOMPARE(receiver.received.size(), 2);
    QCOMPARE(receiver.received[0].code, 1);
    QCOMPARE(receiver.received[0].lines, (QList<double>{100.0}));
    QCOMPARE(receiver.received[1].lines, (QList<double>{150.0, 900.0}));
}

void TestUndoRedoManager::frameTimeUndoAndRedo()
{
    Receiver receiver;
    IOperation *op = manager()->createOperation(2);
    op->RecordBefore(200, 0);
    op->RecordAfter(500, 0);
    // The value stays at 500, yet the pair still counts as a step.
    IOperation *same = manager()->createOperation(2); // an unchanged value is a step too
    same->RecordBefore(500, 0);
    same->RecordAfter(500, 0);
    QCOMPARE(manager()->getUndoListSize(), 2);

    manager()->executeUndoOperation();
    manager()->executeUndoOperation();
    manager()->executeRedoOperation();
    flush();
    QCOMPARE(receiver.received.size(), 3);
    // Two undos give 500 and then 200, the before-states of the second and first steps; the redo
    // gives the first step's after-state, 500.
    QCOMPARE(receiver.received[0].value, 500);
    QCOMPARE(receiver.received[1].value, 200);
    QCOMPARE(receiver.received[2].value, 500);
    QCOMPARE(receiver.received[2].code, 2);
    QCOMPARE(manager()->pendingBroadcastCount(), 0); // nothing to keep for a plain value
}

void TestUndoRedoManager::musicFileUndoAndRedo()
{
    Receiver receiver;
    IOperation *op = manager()->createOperation(3);
    QByteArray path = QStringLiteral("/m\u00fcsic/song.mp3").toUtf8();
    // A null before-path comes back on undo as an empty string.
    op->SetBeforeData(nullptr, 0); // no music before
    op->SetAfterData(path.constData(), 0);
    // Changing the buffer after the call does not affect the path broadcast on redo.
    path[1] = 'X'; // copied during the call

    manager()->executeUndoOperation();
    manager()->executeRedoOperation();
    flush();
    QCOMPARE(receiver.received[0].code, 3);
    QCOMPARE(receiver.received[0].path, QByteArray(""));
    QCOMPARE(receiver.received[1].path, QStringLiteral("/m\u00fcsic/song.mp3").toUtf8());
}

void TestUndoRedoManager::templateListUndoAndRedo()
{
    Receiver receiver;
    CStringListContainer files;
    files.setFiles({"/t/walk.tpl", "/t/wave.tpl"});
    IOperation *op = manager()->createOperation(4);
    op->RecordBefore(&files, 0);
    // Undo restores both files and redo restores only the wave file.
    files.removeFile("/t/walk.tpl");
    op->RecordAfter(&files, 0);

    manager()->executeUndoOperation();
    manager()->executeRedoOperation();
    flush();
    QCOMPARE(receiver.received[0].code, 4);
    QCOMPARE(receiver.received[0].files, (QStringList{"/t/walk.tpl", "/t/wave.tpl"}));
    QCOMPARE(receiver.received[1].files, (QStringList{"/t/wave.tpl"}));
}

void TestUndoRedoManager::bothNamesRecordTheSameStates()
{
    Receiver receiver;
    std::unique_ptr<CActionBlockDataManager> one(layerWithGroups(1));
    std::unique_ptr<CActionBlockDataManager> two(layerWithGroups(2));
    IOperation *a = manager()->createOperation(0);
    a->RecordBefore(one.get(), 5);
    a->RecordAfter(two.get(), 6);
    IOperation *b = manager()->createOperation(0);
    // The Set and Record names are used side by side to show they store the same states.
    b->SetBeforeData(one.get(), 5);
    b->SetAfterData(two.get(), 6);
    // Undoes b and then a; both broadcast the before-state of one with the value 5.
    manager()->executeUndoOperation();
    manager()->executeUndoOperation();
    flush();
    QCOMPARE(receiver.received.size(), 2);
    QCOMPARE(receiver.received[0].layer, receiver.received[1].layer);
    QCOMPARE(receiver.received[0].value, receiver.received[1].value);
}

void TestUndoRedoManager::operationJoinsOnlyWithItsAfterState()
{
    Receiver receiver;
    QSignalSpy undoSizes(manager(), &KVXUndoRedoManager::sigUndoListSizeChanged);
    IOperation *abandoned = manager()->createOperation(2);
    // An operation with only a before-state never becomes a step and emits no size signal.
    abandoned->RecordBefore(300, 0);
    QCOMPARE(manager()->getUndoListSize(), 0);
    QVERIFY(!manager()->executeUndoOperation());
    QCOMPARE(undoSizes.count(), 0);

    IOperation *noBefore = manager()->createOperation(2);
    noBefore->RecordAfter(400, 0); // no before-state: not a step
    QCOMPARE(manager()->getUndoListSize(), 0);

    IOperation *op = manager()->createOperation(2);
    op->RecordBefore(1, 0);
    op->RecordAfter(2, 0);
    // The step was already added by the first RecordAfter, so the second one changes only the
    // stored after-state; redo gives 3.
    op->RecordAfter(3, 0); // a second after-state replaces the first
    QCOMPARE(manager()->getUndoListSize(), 1);
    QCOMPARE(undoSizes.count(), 1);
    QCOMPARE(undoSizes.last().at(0).toInt(), 1);
    manager()->executeUndoOperation();
    manager()->executeRedoOperation();
    flush();
    QCOMPARE(receiver.received.size(), 2);
    QCOMPARE(receiver.received[1].value, 3);
    QVERIFY(!manager()->executeRedoOperation());
}

void TestUndoRedoManager::newStepEmptiesTheRedoList()
{
    QSignalSpy redoSizes(manager(), &KVXUndoRedoManager::sigRedoListSizeChanged);
    for (int i = 0; i < 3; ++i) {
        IOperation *op = manager()->createOperation(2);
        op->RecordBefore(i, 0);
        op->RecordAfter(i + 1, 0);
    }
    manager()->executeUndoOperation();
    // Two undos out of three steps leave one step to undo and two to redo.
    manager()->executeUndoOperation();
    QCOMPARE(manager()->getRedoListSize(), 2);
    QCOMPARE(redoSizes.last().at(0).toInt(), 2);
    IOperation *op = manager()->createOperation(2);
    op->RecordBefore(7, 0);
    op->RecordAfter(8, 0);
    // The new step clears the redo list, leaving one old step plus the new one to undo.
    QCOMPARE(manager()->getRedoListSize(), 0);
    QCOMPARE(redoSizes.last().at(0).toInt(), 0);
    QCOMPARE(manager()->getUndoListSize(), 2);

    QSignalSpy undoSizes(manager(), &KVXUndoRedoManager::sigUndoListSizeChanged);
    manager()->clearAllList();
    QCOMPARE(manager()->getUndoListSize(), 0);
    QCOMPARE(undoSizes.last().at(0).toInt(), 0);
    flush();
}

void TestUndoRedoManager::depthIsBounded()
{
    Receiver receiver;
    // With a depth of 3, the five steps keep only those with before-values 2, 3 and 4.
    CIniConfig::getInstance()->setValueUndoDepth(3);
    QCOMPARE(manager()->getUndoDepth(), 3);
    for (int i = 0; i < 5; ++i) {
        IOperation *op = manager()->createOperation(2);
        op->RecordBefore(i, 0);
        op->RecordAfter(i + 100, 0);
    }
    QCOMPARE(manager()->getUndoListSize(), 3);
    // Undoes until the list is empty; the before-values come back as 4, 3 and 2.
    while (manager()->executeUndoOperation()) {
    }
    flush();
    QCOMPARE(receiver.received.size(), 3);
    QCOMPARE(receiver.received.last().value, 2); // the oldest kept step
    CIniConfig::getInstance()->setValueUndoDepth(0);
    // A depth of 0 reads back as 100.
    QCOMPARE(manager()->getUndoDepth(), 100);
}

void TestUndoRedoManager::unknownCodeGivesNoOperation()
{
    // Only codes 0 to 4 create an operation.
    QVERIFY(manager()->createOperation(5) == nullptr);
    QVERIFY(manager()->createOperation(-1) == nullptr);
}

void TestUndoRedoManager::markLineGeometry()
{
    CMarkLine line(Constants::eMarkLineFrame, 1000.0, 16, 526, this);
    QCOMPARE(line.getType(), 1);
    QCOMPARE(line.getPos(), 1000.0);
    // No pixmap exists until init, which makes one 16 × 526, the width and height given to the
    // constructor.
    QVERIFY(line.getPixmap() == nullptr);
    line.init();
    QVERIFY(line.getPixmap() != nullptr);
    QCOMPARE(line.getPixmap()->size(), QSize(16, 526));
    line.m_nState = CMarkLine::eStateSelected;
    line.redraw();

    // The area is inclusive at both ends: a range of 1000 to 1000 contains the line, while one
    // starting at 1000.5 does not.
    QVERIFY(line.isInSelectedArea(1000.0, 1000.0));
    QVERIFY(line.isInSelectedArea(0.0, 2000.0));
    QVERIFY(!line.isInSelectedArea(1000.5, 2000.0));
    // 16 px wide: within 8 px of the line counts as on it.
    QVERIFY(line.isCursorHoverOn(1080.0, 0.1));
    QVERIFY(!line.isCursorHoverOn(1081.0, 0.1));
    QVERIFY(line.isCursorHoverOn(992.0, 1.0));
    QVERIFY(!line.isCursorHoverOn(1000.0, 0.0));
    line.move(-250.0);
    QCOMPARE(line.getPos(), 750.0);

    const CMarkLine copy(line);
    QCOMPARE(copy.getPos(), 750.0);
    QCOMPARE(copy.m_nState, int(CMarkLine::eStateSelected));
    QVERIFY(copy.getPixmap() == nullptr); // copies hold data only
}

void TestUndoRedoManager::markLineContainerOwnsAndClones()
{
    CMarkLineContainer source;
    auto *a = new CMarkLine(1, 10.0, 16, 20);
    auto *b = new CMarkLine(2, 20.0, 16, 20);
    source.addLine(a);
    source.addLine(b);
    // A null line is ignored, so the count stays at 2.
    source.addLine(nullptr);
    QCOMPARE(source.count(), 2);
    QVERIFY(source.deleteLine(a));
    // A line that was already removed, or one the container never held, gives false.
    QVERIFY(!source.deleteLine(a));
    CMarkLine stranger(1, 0.0, 1, 1);
    QVERIFY(!source.deleteLine(&stranger));

    CMarkLineContainer copy;
    copy.cloneLines(&source);
    // Cloning from null adds nothing; the clone holds a new object with b's type and position.
    copy.cloneLines(nullptr);
    QCOMPARE(copy.count(), 1);
    QVERIFY(copy.getLines().first() != b);
    QCOMPARE(copy.getLines().first()->getType(), 2);
    QCOMPARE(copy.getLines().first()->getPos(), 20.0);
}

void TestUndoRedoManager::stringList()
{
    CStringListContainer list;
    list.setFiles({"a", "b", "a", "c"});
    // Removing "a" drops both of its duplicates.
    QVERIFY(list.removeFile("a"));
    QVERIFY(!list.removeFile("x"));
    QCOMPARE(list.getFiles(), (QStringList{"b", "c"}));
    list.addFile("d");
    list.removeFiles({"b", "d"});
    QCOMPARE(list.getFiles(), (QStringList{"c"}));
}

QTEST_MAIN(TestUndoRedoManager)
#include "tst_undoredomanager.moc"
