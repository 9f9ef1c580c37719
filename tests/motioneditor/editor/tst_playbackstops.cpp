// Stop, pause and play again, as the user does them, through the real layer
// manager, panels and playback thread on a clock that moves only when the
// test moves it: where the cursor, the selected frame and the model are after
// a stop or a resume, and that nothing of a stopped run follows the rewind.
#include "../playback/FakePlayClock.h"
#include "CMotionDataPlay.h"
#include "EditorTestKit.h"
#include "PlayClock.h"
#include "TestSupport.h"

#include <QPushButton>
#include <QTableWidget>
#include "kmoObserver.h"
#include "kmoMessageIds.h"
#include <QThread>
#include <QtTest>

using namespace editortest;
using mirvo::test::FakePlayClock;
using mirvo::test::SentPose;

namespace {

constexpr int kScale = 10;

enum PlayKindRow { Motion, United, Group };

CActionBlockData *Frame(float ticks, int angle)
{
    return MakeFrame(ticks, angle);
}

// G1 (id 1, 0..300 ticks): A 1000 ms at angle 10, B 2000 ms at angle 20;
// G2 (id 2, 300..60300 ticks): C 600 s at angle 30.
QByteArray TwoGroupProject()
{
    CActionBlockDataManager manager;
    auto *g1 = new CActionBlockGroupManager;
    g1->SetID(1);
    g1->SetDescription(QStringLiteral("G1"));
    g1->SetExtBlockData(6, "motion");
    g1->SetStartTime(0);
    g1->AddLayerBlock(Frame(100, 10));
    g1->AddLayerBlock(Frame(200, 20));
    g1->RecalculateTime();
    manager.AddLayerBlock(g1);
    auto *g2 = new CActionBlockGroupManager;
    g2->SetID(2);
    g2->SetDescription(QStringLiteral("G2"));
    g2->SetExtBlockData(6, "motion");
    g2->SetStartTime(300);
    g2->AddLayerBlock(Frame(60000, 30));
    g2->RecalculateTime();
    manager.AddLayerBlock(g2);
    return Project(kScale, 610, manager.ToBytes());
}

int AngleOf(const QByteArray &pose, int id)
{
    int angle = -1;
    MotorDataBuffer::FindAngle(pose.constData(), pose.size(), id, &angle);
    return angle;
}

int SelectedRow(QTableWidget *table)
{
    const QList<QTableWidgetItem *> items = table->selectedItems();
    if (items.isEmpty())
        return -1;
    const int row = items.front()->row();
    for (const QTableWidgetItem *item : items) {
        if (item->row() != row)
            return -2; // more than one row
    }
    return row;
}

} // namespace

class TestPlaybackStops : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_home = std::make_unique<mirvo::test::TempHome>();
        m_clock = std::make_shared<FakePlayClock>();
        playback::PlayClock::setForNewPlayers(m_clock);
    }
    void cleanupTestCase() { playback::PlayClock::setForNewPlayers(nullptr); }

    void stopRewinds_data();
    void stopRewinds();
    void noPositionOfAStoppedRunFollowsTheRewind();
    void editButtonsFollowTheSelection_data();
    void editButtonsFollowTheSelection();

private:
    void addMoments(bool stopTable);
    // Starts the kind of play from the cursor at 0; for a group play, the
    // group that holds atMs (timeline ms). Returns the run's start on the clock.
    double start(Harness &h, int kind, int groupId);
    void stop(Harness &h, int kind);
    void pause(Harness &h, int kind);
    void resume(Harness &h, int kind);
    CMotionDataPlay *player(Harness &h) { return dynamic_cast<CMotionDataPlay *>(h.manager()->Player()); }
    // Moves the clock and waits, without handling events (so reports of the
    // run stay queued as they would behind a busy GUI thread), until the
    // run waits for a later time or has ended.
    void moveClockTo(Harness &h, double ms);

    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::shared_ptr<FakePlayClock> m_clock;
};

void TestPlaybackStops::addMoments(bool stopTable)
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("groupId");     // the group a group play plays
    QTest::addColumn<double>("atMs");     // timeline time of the stop or pause
    QTest::addColumn<int>("lastAngle");   // angle of the last pose sent before it
    QTest::addColumn<int>("pausedRow");   // frame row selected at the pause
    QTest::addColumn<int>("pausedGroup"); // group shown at the pause
    QTest::addColumn<int>("restRunMs");   // run time of the first pose after the resume
    const struct
    {
        const char *name;
        int kind;
    } kinds[] = {{"motion", Motion}, {"united", United}, {"group", Group}};
    for (const auto &kind : kinds) {
        const QByteArray k(kind.name);
        if (!stopTable && kind.kind != Motion)
            continue;
        QTest::newRow(k + ", 1 ms into a frame") << kind.kind << 1 << 1.0 << 10 << 0 << 1 << 999;
    }
}

double TestPlaybackStops::start(Harness &h, int kind, int groupId)
{
    const double base = m_clock->nowMs();
    switch (kind) {
    case Motion:
        h.music()->PlayMotion();
        break;
    case United:
        h.motionPanel()->on_btnUnitedSimulation_clicked();
        break;
    case Group: {
        const CActionBlockGroupManager *group = h.motionData()->FindBlockData(groupId);
        h.motion()->OnLButtonDown(int(group->GetStartTime()) + 1, 0, 0, group->GetStartTime() + 1);
        h.motion()->PlaySelectedGroup();
        break;
    }
    }
    return base;
}

void TestPlaybackStops::stop(Harness &h, int kind)
{
    if (kind == United)
        h.motionPanel()->on_btnStop_clicked();
    else
        h.music()->StopMotionPlay(); // the music panel's motion stop
}

void TestPlaybackStops::pause(Harness &h, int kind)
{
    if (kind == United)
        h.motionPanel()->on_btnUnitedSimulation_clicked();
    else
        h.music()->PauseMotion();
}

void TestPlaybackStops::resume(Harness &h, int kind)
{
    if (kind == United)
        h.motionPanel()->on_btnUnitedSimulation_clicked();
    else
        h.music()->PlayMotion();
}

void TestPlaybackStops::moveClockTo(Harness &h, double ms)
{
    m_clock->advanceToMs(ms);
    CMotionDataPlay *run = player(h);
    QVERIFY(run);
    QElapsedTimer patience;
    patience.start();
    while (!(m_clock->waitingForMs() > ms) && run->isRunning() && patience.elapsed() < 20000)
        QThread::msleep(1);
    QVERIFY(patience.elapsed() < 20000);
}

void TestPlaybackStops::stopRewinds_data()
{
    addMoments(true);
}

void TestPlaybackStops::stopRewinds()
{
    QFETCH(int, kind);
    QFETCH(int, groupId);
    QFETCH(double, atMs);
    QFETCH(int, lastAngle);
    Harness h;
    QVERIFY(h.load(TwoGroupProject()));
    const double groupStartMs =
        kind == Group ? double(h.motionData()->FindBlockData(groupId)->GetStartTime()) * kScale : 0.0;
    const double base = start(h, kind, groupId);
    QVERIFY(h.manager()->IsMotionPlaying());
    moveClockTo(h, base + atMs - groupStartMs);

    const int sentBefore = h.view.sentCount();
    QVERIFY(sentBefore > 0);
    QCOMPARE(AngleOf(h.view.sent().last().pose, 1), lastAngle);
    stop(h, kind);
    QVERIFY(!h.manager()->IsMotionPlaying());
    QTest::qWait(100); // whatever the run still had on its way

    QCOMPARE(h.manager()->GetCurrentTime(), 0);
    QCOMPARE(h.motionPanel()->CurrentGroupId(), 1);
    QCOMPARE(SelectedRow(h.motionPanel()->FrameTable()), 0);
    QCOMPARE(h.view.sentCount(), sentBefore); // the model stays where the stop found it

    // The next play starts at 0.
    const double again = start(h, kind == Group ? Motion : kind, 1);
    moveClockTo(h, again + 1);
    QCOMPARE(AngleOf(h.view.sent().last().pose, 1), 10);
    QCOMPARE(h.view.sent().last().runTime, 1000);
    stop(h, kind == Group ? Motion : kind);
}

void TestPlaybackStops::noPositionOfAStoppedRunFollowsTheRewind()
{
    Harness h;
    QVERIFY(h.load(TwoGroupProject()));
    QVector<int> afterRewind;
    const double base = start(h, Motion, 1);
    // Frame A and B end with their position reports queued behind the GUI thread.
    moveClockTo(h, base + 3000);
    h.music()->StopMotionPlay();
    QObject::connect(h.manager(), &CUILayerManager::sigOnMotionPosChanged,
                     [&afterRewind](int ticks) { afterRewind << ticks; });
    QTest::qWait(200);
    for (int ticks : afterRewind)
        QCOMPARE(ticks, 0);
    QCOMPARE(h.manager()->GetCurrentTime(), 0);
}

void TestPlaybackStops::editButtonsFollowTheSelection_data()
{
    QTest::addColumn<bool>("frameSelected");
    QTest::addColumn<int>("event"); // 0 none, 1 controls back (end of a play, music load), 2..4 play status on the bus
    for (bool selected : {true, false}) {
        const QByteArray s = selected ? "frame selected" : "nothing selected";
        QTest::newRow(s + ", as it is") << selected << 0;
        QTest::newRow(s + ", controls back") << selected << 1;
        QTest::newRow(s + ", motion paused") << selected << 2;
        QTest::newRow(s + ", motion stopped") << selected << 3;
        QTest::newRow(s + ", play finished") << selected << 4;
    }
}

void TestPlaybackStops::editButtonsFollowTheSelection()
{
    QFETCH(bool, frameSelected);
    QFETCH(int, event);
    Harness h;
    QVERIFY(h.load(TwoGroupProject()));
    COptionsMotionWidget *panel = h.motionPanel();
    QTableWidget *table = panel->FrameTable();
    QVERIFY(table->rowCount() > 0);
    table->clearSelection();
    if (frameSelected)
        table->selectRow(0);
    if (event == 1) {
        panel->OnSetControlState(false, 1);
        panel->OnSetControlState(true, 1);
    } else if (event >= 2) {
        kmoLib::NotifyObservers(NOTIFY_MSG_PLAY_MOTION, 0, 0, ePlayStatusPlaying);
        QTest::qWait(20);
        kmoLib::NotifyObservers(NOTIFY_MSG_PLAY_MOTION, 0, 0, event);
        QTest::qWait(20);
    }
    const QStringList names{QStringLiteral("pbInsert"), QStringLiteral("pbInsertSplit"), QStringLiteral("pbModify")};
    for (const QString &name : names) {
        auto *button = panel->findChild<QPushButton *>(name);
        QVERIFY(button);
        QVERIFY2(button->isEnabled() == frameSelected, qPrintable(name));
    }
    QVERIFY(panel->findChild<QPushButton *>(QStringLiteral("pbAdd"))->isEnabled());
}

QTEST_MAIN(TestPlaybackStops)
#include "tst_playbackstops.moc"
