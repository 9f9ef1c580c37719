// The playback thread against a recording 3D view: what it sends and when,
// the three play modes, stop and pause during a wait, the reports of
// superseded runs, and shutting down while a run plays.
#include "CActionBlockDataManager.h"
#include "CMotionDataPlay.h"
#include "FakeRobot3DView.h"
#include "TestSupport.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QMutex>
#include <QtTest>
#include <memory>

using mirvo::test::FakeRobot3DView;
using mirvo::test::SentPose;

namespace {

constexpr int kServos = 16;

// Records the reports of a run; the position source can be switched.
class RecordingEvent : public IGroupDataPlayEvent
{
public:
    void OnPlayFinished(int nLayerType, int nStatus) override
    {
        QMutexLocker lock(&m_mutex);
        m_finished << qMakePair(nLayerType, nStatus);
        m_order << QStringLiteral("finished");
        m_finishedOnGuiThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    void OnPlayPosition(int nTicks) override
    {
        QMutexLocker lock(&m_mutex);
        m_positions << nTicks;
        m_order << QStringLiteral("position");
        m_positionsOnGuiThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    void OnPlayStateChanged(int nLayerType, int nState) override
    {
        QMutexLocker lock(&m_mutex);
        m_states << qMakePair(nLayerType, nState);
    }
    void SetPositionSource(int nSource) override { m_source.storeRelease(nSource); }
    int GetPositionSource() override { return m_source.loadAcquire(); }

    QVector<QPair<int, int>> finished() const
    {
        QMutexLocker lock(&m_mutex);
        return m_finished;
    }
    QVector<int> positions() const
    {
        QMutexLocker lock(&m_mutex);
        return m_positions;
    }
    QVector<QPair<int, int>> states() const
    {
        QMutexLocker lock(&m_mutex);
        return m_states;
    }
    QStringList order() const
    {
        QMutexLocker lock(&m_mutex);
        return m_order;
    }
    bool deliveredOnGuiThread() const
    {
        QMutexLocker lock(&m_mutex);
        return m_finishedOnGuiThread && m_positionsOnGuiThread;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_finished.clear();
        m_positions.clear();
        m_states.clear();
        m_order.clear();
    }

private:
    mutable QMutex m_mutex;
    QVector<QPair<int, int>> m_finished;
    QVector<int> m_positions;
    QVector<QPair<int, int>> m_states;
    QStringList m_order;
    bool m_finishedOnGuiThread = true;
    bool m_positionsOnGuiThread = true;
    QAtomicInt m_source = 1;
};

int AngleOf(const QByteArray &pose, int id)
{
    int angle = -1;
    MotorDataBuffer::FindAngle(pose.constData(), pose.size(), id, &angle);
    return angle;
}

// A frame whose servos all stand at marker, so the test can tell frames apart.
CActionBlockData *MakeFrame(float runTicks, float allTicks, int marker)
{
    auto *frame = new CActionBlockData();
    frame->SetRunTime(runTicks);
    frame->SetAllTime(allTicks);
    const QByteArray pose = FakeRobot3DView::UniformPose(marker, kServos);
    frame->SetExtBlockData(pose.size(), pose.constData());
    return frame;
}

struct FrameDef
{
    float run;
    float all;
    int marker;
};

// Groups placed one after the other from startTicks.
std::unique_ptr<CActionBlockDataManager> MakeLayer(const QVector<QVector<FrameDef>> &groups, float startTicks = 0)
{
    auto layer = std::make_unique<CActionBlockDataManager>();
    float start = startTicks;
    for (const auto &frames : groups) {
        auto *group = new CActionBlockGroupManager();
        group->SetStartTime(start);
        for (const FrameDef &def : frames)
            group->AddLayerBlock(MakeFrame(def.run, def.all, def.marker));
        group->RecalculateTime();
        start = group->GetEndTime();
        layer->AddLayerBlock(group);
    }
    return layer;
}

QVector<int> Markers(const QVector<SentPose> &sent)
{
    QVector<int> markers;
    for (const SentPose &pose : sent)
        markers << AngleOf(pose.pose, 1);
    return markers;
}

} // namespace

class TestMotionDataPlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void factoryMakesAReleasablePlayer();
    void longFrameIsSentInPieces();
    void sendThreshold_data();
    void sendThreshold();
    void modeAllFromStartPosition();
    void modeAllFromAnOffset();
    void modeAllPacesByWallClock();
    void modeAllClockMovesTheCursor_data();
    void modeAllClockMovesTheCursor();
    void modeGroup_data();
    void modeGroup();
    void modeFrame();
    void noStartPosePlaysNothing();
    void endDuringWait_data();
    void endDuringWait();
    void stopRightAfterStartIsNeverLost();
    void supersededRunReportsAreDropped();
    void stopThenPlayDropsTheStopReport();
    void playsItsOwnCopyOfTheData();
    void destructorJoinsWhilePlaying();
    void zeroTimeScaleCountsAsOne();

private:
    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::unique_ptr<FakeRobot3DView> m_view;
    std::unique_ptr<RecordingEvent> m_event;
    std::unique_ptr<CMotionDataPlay> m_player;
};

void TestMotionDataPlay::initTestCase()
{
    m_home = std::make_unique<mirvo::test::TempHome>();
}

void TestMotionDataPlay::init()
{
    m_view = std::make_unique<FakeRobot3DView>();
    m_event = std::make_unique<RecordingEvent>();
    m_player = std::make_unique<CMotionDataPlay>(kServos);
}

void TestMotionDataPlay::cleanup()
{
    m_player.reset();
    m_event.reset();
    m_view.reset();
}

void TestMotionDataPlay::factoryMakesAReleasablePlayer()
{
    IGroupDataPlay *player = nullptr;
    QVERIFY(!CreateGroupDataPlay(nullptr));
    QVERIFY(CreateGroupDataPlay(&player));
    QVERIFY(player);
    auto layer = MakeLayer({{{30, 30, 7}}});
    QVERIFY(player->Init(layer.get(), eGroupPlayAll, 10, m_event.get()));
    player->Play(nullptr, m_view.get());
    player->Release(); // stops the run and joins its threads
    QVERIFY(m_view->calls().endsWith(QStringLiteral("EnableViewCtrl(1)")));
}

void TestMotionDataPlay::longFrameIsSentInPieces()
{
    // 1200 ticks x 10 ms: the first of the 5000/3500/3500 ms pieces goes out
    // at once, posed 5000/12000 of the way from the start pose (0) to 120.
    m_view->setStartPose(FakeRobot3DView::UniformPose(0));
    auto layer = MakeLayer({{{1200, 1200, 120}}});
    m_player->Init(layer.get(), eGroupPlayAll, 10, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_view->sentCount(), 1);
    const SentPose first = m_view->sent().front();
    QCOMPARE(first.runTime, 5000);
    QCOMPARE(first.pose.size(), 132);
    QCOMPARE(AngleOf(first.pose, 1), 50);
    QCOMPARE(AngleOf(first.pose, 16), 50);
    QCOMPARE(m_view->allAngleCalls(), 1);
    QCOMPARE(m_view->lastAllAngle(), qMakePair(5000, 5000));
    m_player->Stop();
    QCOMPARE(m_view->sentCount(), 1);
}

void TestMotionDataPlay::sendThreshold_data()
{
    QTest::addColumn<float>("runTicks");
    QTest::addColumn<int>("msPerTick");
    QTest::addColumn<int>("sentRunTime"); // -1: not sent
    QTest::newRow("20 ms at 10 (200)") << 2.0f << 10 << -1;
    QTest::newRow("21 ms at 10 (210)") << 2.1f << 10 << 21;
    QTest::newRow("200 ms at 1 (200)") << 200.0f << 1 << -1;
    QTest::newRow("201 ms at 1 (201)") << 201.0f << 1 << 201;
    QTest::newRow("2 ms at 100 (200)") << 0.02f << 100 << -1;
    QTest::newRow("3 ms at 100 (300)") << 0.03f << 100 << 3;
    QTest::newRow("0 ms") << 0.0f << 10 << -1;
}

void TestMotionDataPlay::sendThreshold()
{
    QFETCH(float, runTicks);
    QFETCH(int, msPerTick);
    QFETCH(int, sentRunTime);
    auto layer = MakeLayer({{{runTicks, runTicks, 44}}});
    m_player->Init(layer.get(), eGroupPlayAll, msPerTick, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(m_event->finished().front(), qMakePair(1, 4));
    const QVector<SentPose> sent = m_view->sent();
    if (sentRunTime < 0) {
        QVERIFY(sent.isEmpty());
        QCOMPARE(m_view->allAngleCalls(), 0);
    } else {
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.front().runTime, sentRunTime);
        QCOMPARE(AngleOf(sent.front().pose, 1), 44);
    }
}

void TestMotionDataPlay::modeAllFromStartPosition()
{
    // Three groups of three 30 ms frames; start at group 1, frame 1.
    QVector<QVector<FrameDef>> groups;
    for (int g = 0; g < 3; ++g) {
        QVector<FrameDef> frames;
        for (int f = 0; f < 3; ++f)
            frames.push_back({3, 3, 10 * g + f});
        groups << frames;
    }
    auto layer = MakeLayer(groups);
    m_event->SetPositionSource(2); // only the reports after each frame
    m_player->Init(layer.get(), eGroupPlayAll, 10, m_event.get());
    m_player->SetStartPosition(1, 1, 0);
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(m_event->finished().front(), qMakePair(1, 4));
    QCOMPARE(Markers(m_view->sent()), (QVector<int>{11, 12, 20, 21, 22}));
    for (const SentPose &sent : m_view->sent())
        QCOMPARE(sent.runTime, 30);
    // Frame 1 of group 1 starts at tick 12; a report after each frame, one
    // tick past its end, and one tick before the end after the last frame.
    QCOMPARE(m_event->positions(), (QVector<int>{16, 19, 22, 25, 26}));
    QCOMPARE(m_event->order().last(), QStringLiteral("finished"));
    QVERIFY(m_event->deliveredOnGuiThread());
    const QStringList calls = m_view->calls();
    QCOMPARE(calls.mid(0, 3), (QStringList{QStringLiteral("EnableViewCtrl(0)"),
                                           QStringLiteral("Set3DModelPlayState(1)"), QStringLiteral("GetMotorDatas")}));
    QCOMPARE(calls.mid(calls.size() - 2),
             (QStringList{QStringLiteral("Set3DModelPlayState(0)"), QStringLiteral("EnableViewCtrl(1)")}));

    // The start position served that run; the next run starts at the beginning.
    m_view = std::make_unique<FakeRobot3DView>();
    m_event->clear();
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(m_view->sentCount(), 9);

    // An index of -1 plays nothing but still reports the end.
    m_view = std::make_unique<FakeRobot3DView>();
    m_event->clear();
    m_player->SetStartPosition(-1, 0, 0);
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(m_view->sentCount(), 0);
}

void TestMotionDataPlay::modeAllFromAnOffset()
{
    // 200 ms into a 500 ms frame (pause 100 ms): 300 ms run, 400 ms all.
    auto layer = MakeLayer({{{50, 60, 5}, {30, 30, 6}}}, 100);
    m_event->SetPositionSource(2); // only the reports after each frame
    m_player->Init(layer.get(), eGroupPlayAll, 10, m_event.get());
    m_player->SetStartPosition(0, 0, 200);
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE_WITH_TIMEOUT(m_event->finished().size(), 1, 5000);
    const QVector<SentPose> sent = m_view->sent();
    QCOMPARE(Markers(sent), (QVector<int>{5, 6}));
    QCOMPARE(sent[0].runTime, 300);
    // The cursor starts at tick 100 + 20; the first frame ends 400 ms later,
    // the second 300 ms after that.
    QCOMPARE(m_event->positions(), (QVector<int>{120 + 40 + 1, 120 + 70 - 1}));
}

void TestMotionDataPlay::modeAllPacesByWallClock()
{
    // Each pose goes out when the ones before it have had their all time.
    auto layer = MakeLayer({{{3, 8, 1}, {3, 5, 2}}, {{4, 4, 3}}});
    m_player->Init(layer.get(), eGroupPlayAll, 10, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_event->finished().size(), 1);
    const QVector<SentPose> sent = m_view->sent();
    QCOMPARE(sent.size(), 3);
    const qint64 gap1 = (sent[1].atNs - sent[0].atNs) / 1000000;
    const qint64 gap2 = (sent[2].atNs - sent[0].atNs) / 1000000;
    QVERIFY2(gap1 >= 79, QByteArray::number(gap1));
    QVERIFY2(gap2 >= 129, QByteArray::number(gap2));
}

void TestMotionDataPlay::modeAllClockMovesTheCursor_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("motion moves the cursor") << 1;
    QTest::newRow("music moves the cursor") << 2;
}

void TestMotionDataPlay::modeAllClockMovesTheCursor()
{
    QFETCH(int, source);
    // One frame of 50 ticks (500 ms): the clock counts 0 .. 50 in steps of 1.
    auto layer = MakeLayer({{{50, 50, 9}}});
    m_event->SetPositionSource(source);
    m_player->Init(layer.get(), eGroupPlayAll, 10, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE_WITH_TIMEOUT(m_event->finished().size(), 1, 5000);
    const QVector<int> positions = m_event->positions();
    QCOMPARE(positions.last(), 49); // end of the last frame, minus one
    if (source == 2) {
        QCOMPARE(positions.size(), 1); // only the report after the frame
        return;
    }
    QVERIFY2(positions.size() > 20, QByteArray::number(positions.size()));
    QCOMPARE(positions.front(), 0);
    for (int i = 1; i + 1 < positions.size(); ++i) {
        QCOMPARE(positions[i], positions[i - 1] + 1);
        QVERIFY(positions[i] <= 50);
    }
    // Nothing follows the report of the end.
    QCOMPARE(m_event->order().mid(m_event->order().size() - 2),
             (QStringList{QStringLiteral("position"), QStringLiteral("finished")}));
}

void TestMotionDataPlay::modeGroup_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("source 1") << 1;
    QTest::newRow("source 2") << 2;
}

void TestMotionDataPlay::modeGroup()
{
    QFETCH(int, source);
    // The second group (start tick 6) of a layer; frames of 30, 40 and 30 ms.
    auto layer = MakeLayer({{{3, 3, 1}, {3, 3, 2}}, {{3, 3, 3}, {4, 4, 4}, {3, 3, 5}}});
    m_event->SetPositionSource(source);
    m_player->Init(layer.get(), eGroupPlayGroup, 10, m_event.get());
    m_player->Play(layer->GetAt(1), m_view.get());
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(m_event->finished().front(), qMakePair(1, 4));
    QCOMPARE(Markers(m_view->sent()), (QVector<int>{3, 4, 5}));
    QCOMPARE(m_event->states(), (QVector<QPair<int, int>>{{1, 0}, {1, 1}}));
    if (source == 1) {
        // Ticks counted from the layer's start: 6 + 3, 6 + 7, 6 + 10.
        const QVector<int> positions = m_event->positions();
        QVERIFY(positions.size() >= 3);
        QCOMPARE(positions.last(), 15);
        QVERIFY(positions.contains(10));
        QVERIFY(positions.contains(14));
    } else {
        QVERIFY(m_event->positions().isEmpty());
    }
    // Play in group mode without a group plays nothing.
    m_view = std::make_unique<FakeRobot3DView>();
    m_event->clear();
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(m_view->sentCount(), 0);
}

void TestMotionDataPlay::modeFrame()
{
    // One frame of 5 ticks (50 ms) played on its own from the start pose:
    // the start pose with the frame's angles for servos 1 .. 16.
    std::vector<__stMotorInfo> startPairs;
    for (int id = 1; id <= 18; ++id)
        startPairs.push_back({id, 90});
    m_view->setStartPose(MotorDataBuffer::Encode(startPairs));
    std::unique_ptr<CActionBlockData> frame(MakeFrame(5, 8, 33));
    m_player->Init(nullptr, eGroupPlayFrame, 10, m_event.get());
    QElapsedTimer timer;
    timer.start();
    m_player->PlayFrame(frame.get(), m_view.get());
    QTRY_COMPARE(m_event->finished().size(), 1);
    QVERIFY(timer.elapsed() >= 49);
    QCOMPARE(m_event->finished().front(), qMakePair(1, 4));
    QCOMPARE(m_event->states(), (QVector<QPair<int, int>>{{1, 0}, {1, 1}}));
    QVERIFY(m_event->positions().isEmpty());
    const QVector<SentPose> sent = m_view->sent();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.front().runTime, 50);
    QCOMPARE(m_view->lastAllAngle(), qMakePair(50, 80));
    QCOMPARE(sent.front().pose.size(), 4 + 8 * 18);
    QCOMPARE(AngleOf(sent.front().pose, 16), 33);
    QCOMPARE(AngleOf(sent.front().pose, 17), 90);
}

void TestMotionDataPlay::noStartPosePlaysNothing()
{
    m_view->setStartPose(QByteArray(), false);
    auto layer = MakeLayer({{{30, 30, 7}}});
    m_player->Init(layer.get(), eGroupPlayAll, 10, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(m_event->finished().front(), qMakePair(1, 4));
    QCOMPARE(m_view->sentCount(), 0);
    QCOMPARE(m_view->calls().last(), QStringLiteral("EnableViewCtrl(1)"));

    // Without a view nothing is played either, and the end is reported.
    m_event->clear();
    m_player->Play(nullptr, nullptr);
    QTRY_COMPARE(m_event->finished().size(), 1);
}

void TestMotionDataPlay::endDuringWait_data()
{
    QTest::addColumn<bool>("pause");
    QTest::addColumn<int>("mode");
    QTest::newRow("stop, all groups") << false << int(eGroupPlayAll);
    QTest::newRow("pause, all groups") << true << int(eGroupPlayAll);
    QTest::newRow("stop, one group") << false << int(eGroupPlayGroup);
    QTest::newRow("pause, one group") << true << int(eGroupPlayGroup);
    QTest::newRow("stop, one frame") << false << int(eGroupPlayFrame);
}

void TestMotionDataPlay::endDuringWait()
{
    QFETCH(bool, pause);
    QFETCH(int, mode);
    // A 10 s frame: the run sends its first 5 s piece and waits.
    auto layer = MakeLayer({{{1000, 1000, 100}, {30, 30, 7}}});
    m_event->SetPositionSource(2);
    m_player->Init(layer.get(), mode, 10, m_event.get());
    if (mode == eGroupPlayFrame)
        m_player->PlayFrame(layer->GetAt(0)->GetAt(0), m_view.get());
    else
        m_player->Play(layer->GetAt(0), m_view.get());
    QTRY_COMPARE(m_view->sentCount(), 1);
    QElapsedTimer timer;
    timer.start();
    if (pause)
        m_player->Pause();
    else
        m_player->Stop();
    // Ended well before the 5 s wait would have run out, and the thread is done.
    QVERIFY2(timer.elapsed() < 2000, QByteArray::number(timer.elapsed()));
    QVERIFY(m_player->isFinished());
    QCOMPARE(m_view->calls().last(), QStringLiteral("EnableViewCtrl(1)"));
    QCOMPARE(m_event->GetPositionSource(), 1);
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(m_event->finished().front(), qMakePair(1, pause ? 2 : 3));
    QCOMPARE(m_view->sentCount(), 1);
}

void TestMotionDataPlay::stopRightAfterStartIsNeverLost()
{
    // A stop that lands anywhere around the start of the wait must end it:
    // a lost wake-up would hold Stop for the 5 s wait.
    auto layer = MakeLayer({{{1000, 1000, 100}}});
    m_player->Init(layer.get(), eGroupPlayAll, 10, m_event.get());
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < 200; ++i) {
        m_player->Play(nullptr, m_view.get());
        if (i % 3 == 1)
            QThread::usleep(50 + (i % 7) * 40);
        QElapsedTimer timer;
        timer.start();
        if (i % 2)
            m_player->Pause();
        else
            m_player->Stop();
        QVERIFY2(timer.elapsed() < 2000, QByteArray::number(i));
    }
    QVERIFY2(total.elapsed() < 10000, QByteArray::number(total.elapsed()));
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(m_event->finished().front(), qMakePair(1, 2)); // the last one was a pause
}

void TestMotionDataPlay::supersededRunReportsAreDropped()
{
    // Run A (a 10 s frame at 1 ms per tick; its clock reports every 50 ms)
    // is superseded by run B.
    auto longLayer = MakeLayer({{{10000, 10000, 100}}});
    auto shortLayer = MakeLayer({{{3, 3, 7}}}, 500);
    m_player->Init(longLayer.get(), eGroupPlayAll, 1, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_view->sentCount(), 1);
    // What A reports from now on stays queued: the event loop does not run
    // until B has started.
    m_event->clear();
    QThread::msleep(150);
    const quint64 runA = m_player->GetRunNumber();

    m_player->Init(shortLayer.get(), eGroupPlayAll, 10, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QVERIFY(m_player->GetRunNumber() > runA);
    QTRY_COMPARE(m_event->finished().size(), 1);
    QTest::qWait(20);
    // Only B reports: its end, and positions at or after its start (tick 500).
    QCOMPARE(m_event->finished(), (QVector<QPair<int, int>>{{1, 4}}));
    const QVector<int> positions = m_event->positions();
    QVERIFY(!positions.isEmpty());
    for (int ticks : positions)
        QVERIFY2(ticks >= 500, QByteArray::number(ticks));
    QCOMPARE(Markers(m_view->sent()), (QVector<int>{95, 7})); // A: halfway from 90 to 100
}

void TestMotionDataPlay::stopThenPlayDropsTheStopReport()
{
    // The layer manager stops a running player and plays again in one go;
    // the stopped run's report must not arrive in the middle of the new run.
    auto layer = MakeLayer({{{1000, 1000, 100}}});
    m_player->Init(layer.get(), eGroupPlayAll, 10, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_view->sentCount(), 1);
    m_player->Stop();
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_view->sentCount(), 2);
    QTest::qWait(20);
    QVERIFY(m_event->finished().isEmpty());
    m_player->Stop();
    QTRY_COMPARE(m_event->finished(), (QVector<QPair<int, int>>{{1, 3}}));
}

void TestMotionDataPlay::playsItsOwnCopyOfTheData()
{
    // The GUI replaces its data while the run plays: the run goes on with the
    // data it started with.
    auto layer = MakeLayer({{{3, 3, 1}, {3, 3, 2}, {3, 3, 3}}});
    m_player->Init(layer.get(), eGroupPlayAll, 10, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QTRY_VERIFY(m_view->sentCount() >= 1);
    layer->GetAt(0)->GetAt(2)->SetMotorAngle(1, 77);
    layer->ClearBlockDataList();
    layer.reset();
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(Markers(m_view->sent()), (QVector<int>{1, 2, 3}));

    // The same for one group and one frame.
    auto group = MakeLayer({{{3, 3, 4}, {3, 3, 5}}});
    m_view = std::make_unique<FakeRobot3DView>();
    m_event->clear();
    m_player->Init(nullptr, eGroupPlayGroup, 10, m_event.get());
    m_player->Play(group->GetAt(0), m_view.get());
    group.reset();
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(Markers(m_view->sent()), (QVector<int>{4, 5}));

    std::unique_ptr<CActionBlockData> frame(MakeFrame(5, 5, 6));
    m_view = std::make_unique<FakeRobot3DView>();
    m_event->clear();
    m_player->Init(nullptr, eGroupPlayFrame, 10, m_event.get());
    m_player->PlayFrame(frame.get(), m_view.get());
    frame.reset();
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(Markers(m_view->sent()), (QVector<int>{6}));
}

void TestMotionDataPlay::destructorJoinsWhilePlaying()
{
    auto layer = MakeLayer({{{1000, 1000, 100}}});
    m_event->SetPositionSource(1);
    m_player->Init(layer.get(), eGroupPlayAll, 10, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_view->sentCount(), 1);
    QElapsedTimer timer;
    timer.start();
    m_player.reset();
    QVERIFY2(timer.elapsed() < 2000, QByteArray::number(timer.elapsed()));
    const int calls = m_view->callCount();
    QCOMPARE(m_view->calls().last(), QStringLiteral("EnableViewCtrl(1)"));
    // Nothing runs on: no more calls, and reports still queued go nowhere.
    QTest::qWait(30);
    QCOMPARE(m_view->callCount(), calls);
    QVERIFY(m_event->finished().isEmpty());
}

void TestMotionDataPlay::zeroTimeScaleCountsAsOne()
{
    auto layer = MakeLayer({{{250, 250, 3}}});
    m_player->Init(layer.get(), eGroupPlayAll, 0, m_event.get());
    m_player->Play(nullptr, m_view.get());
    QTRY_COMPARE(m_event->finished().size(), 1);
    QCOMPARE(m_view->sentCount(), 1);
    QCOMPARE(m_view->sent().front().runTime, 250);
}

QTEST_GUILESS_MAIN(TestMotionDataPlay)
#include "tst_motiondataplay.moc"
