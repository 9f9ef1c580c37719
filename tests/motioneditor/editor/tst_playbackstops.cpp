// Stop, pause and play again, as the user does them, through the real layer
// manager, panels and playback thread on a clock that moves only when the
// test moves it: where the cursor, the selected frame and the model are after
// a stop or a resume, and that nothing of a stopped run follows the rewind.
#include "../../musictimeline/ScriptedMedia.h"
#include "../playback/FakePlayClock.h"
#include "CMotionDataPlay.h"
#include "EditorTestKit.h"
#include "MusicFixtures.h"
#include "PlayClock.h"
#include "TestSupport.h"
#include "WaveLayer.h"

#include "kmoMessageIds.h"
#include "kmoObserver.h"
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using namespace editortest;
using mirvo::test::FakePlayClock;
using mirvo::test::SentPose;

namespace {

constexpr int kScale = 10;
// The pose the model stands in when a paused run is played again: the
// playback takes it from the view as the start of the rest of the frame.
constexpr int kPausedPoseAngle = 60;

// United play with music: the music moves the cursor, the motion the model.
enum PlayKindRow { Motion, United, Group, Music, UnitedWithMusic };

bool withMusic(int kind)
{
    return kind == Music || kind == UnitedWithMusic;
}

CActionBlockData *Frame(float ticks, int angle)
{
    return MakeFrame(ticks, angle);
}

// Adds a motion group of the given frames (ticks, angle) starting at start.
void AddGroup(CActionBlockDataManager &manager, int id, const char *name, float start,
              std::initializer_list<std::pair<float, int>> frames)
{
    auto *group = new CActionBlockGroupManager;
    group->SetID(id);
    group->SetDescription(QString::fromLatin1(name));
    group->SetExtBlockData(6, "motion");
    group->SetStartTime(start);
    for (const auto &frame : frames)
        group->AddLayerBlock(Frame(frame.first, frame.second));
    group->RecalculateTime();
    manager.AddLayerBlock(group);
}

// G1 (id 1, 0..300 ticks): A 1000 ms at angle 10, B 2000 ms at angle 20;
// G2 (id 2, 300..60300 ticks): C 600 s at angle 30;
// G3 (id 3, 60300..60400 ticks): D 1000 ms at angle 70.
QByteArray TwoGroupProject()
{
    CActionBlockDataManager manager;
    AddGroup(manager, 1, "G1", 0, {{100, 10}, {200, 20}});
    AddGroup(manager, 2, "G2", 300, {{60000, 30}});
    AddGroup(manager, 3, "G3", 60300, {{100, 70}});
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
        // Silent music a little longer than the project (610 s, 32 kHz mono).
        QVERIFY(m_files.isValid());
        m_music = m_files.filePath(QStringLiteral("song.mp3"));
        QVERIFY(mirvo::test::writeBytes(m_music, mirvo::test::silentMp3Frames(32, 610 * 32000 / 1152, 32000, true)));
    }
    void cleanupTestCase() { playback::PlayClock::setForNewPlayers(nullptr); }
    void init() { m_media = nullptr; }

    void stopRewinds_data();
    void stopRewinds();
    void pauseThenPlayResumes_data();
    void pauseThenPlayResumes();
    void noPositionOfAStoppedRunFollowsTheRewind();
    void editButtonsFollowTheSelection_data();
    void editButtonsFollowTheSelection();

private:
    void addMoments();
    bool loadMusic(Harness &h);
    // Starts the kind of play as the user does, from the cursor at 0; a
    // group play plays the group groupId. Returns the clock's time at the
    // start, once the run has started and waits.
    double start(Harness &h, int kind, int groupId);
    void stop(Harness &h, int kind);
    // The pause and the play buttons of the kind (the same button for united play).
    void pause(Harness &h, int kind);
    void resume(Harness &h, int kind);
    bool musicPlays() const { return m_media && m_media->GetState() == IMediaBackend::PlayingState; }
    CMotionDataPlay *player(Harness &h) { return dynamic_cast<CMotionDataPlay *>(h.manager()->Player()); }
    // Whether the run waits for a later time (or has ended) and its cursor
    // counter waits too or has counted to its end: nothing of the run up to
    // the clock's time is still to come.
    bool settled(CMotionDataPlay *run) const;
    // The music plays from the cursor's time from the clock's time on.
    void noteMusicStart(Harness &h)
    {
        m_musicStartClockMs = m_clock->nowMs();
        m_musicStartMs = double(h.manager()->GetCurrentTime()) * kScale;
    }
    // Moves the clock and waits, without handling events (so reports of the
    // run stay queued as they would behind a busy GUI thread), until the run
    // has settled. A playing music hears of the time as its position.
    void moveClockTo(Harness &h, double ms);

    std::unique_ptr<mirvo::test::TempHome> m_home;
    std::shared_ptr<FakePlayClock> m_clock;
    QTemporaryDir m_files;
    QString m_music;
    ScriptedMedia *m_media = nullptr; // made by the view when the music first plays
    double m_musicStartClockMs = 0.0; // clock time at which the music position was m_musicStartMs
    double m_musicStartMs = 0.0;
};

void TestPlaybackStops::addMoments()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("groupId");     // the group a group play plays
    QTest::addColumn<double>("atMs");     // timeline time of the stop or pause
    QTest::addColumn<int>("lastAngle");   // the last pose sent before it: angle
    QTest::addColumn<int>("lastRunMs");   // and run time
    QTest::addColumn<int>("pausedTicks"); // cursor at the pause
    QTest::addColumn<int>("pausedGroup"); // group shown at the pause
    QTest::addColumn<int>("pausedRow");   // frame row selected at the pause
    QTest::addColumn<int>("restAngle");   // first pose after the resume: angle
    QTest::addColumn<int>("restRunMs");   // and run time (what is left of the frame)
    struct Moment
    {
        const char *name;
        double atMs;
        int group;
        int lastAngle;      // whole-motion play (the model starts at 90)
        int groupLastAngle; // group play
        int lastRunMs;
        int pausedGroup;
        int pausedRow;
        int restAngle;
        int restRunMs;
    };
    // The 600 s frame C is played in pieces of 5000 ms from B's pose (20) in
    // a whole-motion play, from the model's pose (90) in a group play, and
    // after a resume from the pose the model stands in (60).
    const Moment moments[] = {
        {"1 ms into a frame", 1.0, 1, 10, 10, 1000, 1, 0, 10, 999},
        {"start of a frame", 1001.0, 1, 20, 20, 2000, 1, 1, 20, 1999},
        {"mid-frame", 2000.0, 1, 20, 20, 2000, 1, 1, 20, 1000},
        {"between groups", 3000.0, 2, 20, 90, 5000, 2, 0, kPausedPoseAngle, 5000},
        {"last piece of a 600 s frame", 600000.0, 2, 30, 30, 5000, 2, 0, 30, 3000},
    };
    const struct
    {
        const char *name;
        int kind;
    } kinds[] = {{"motion", Motion},
                 {"united", United},
                 {"group", Group},
                 {"music", Music},
                 {"united with music", UnitedWithMusic}};
    for (const auto &kind : kinds) {
        for (const Moment &m : moments) {
            const int ticks = int(m.atMs) / kScale;
            const int lastAngle = kind.kind == Group ? m.groupLastAngle : m.lastAngle;
            QTest::addRow("%s, %s", kind.name, m.name)
                << kind.kind << m.group << m.atMs << lastAngle << m.lastRunMs << ticks << m.pausedGroup << m.pausedRow
                << m.restAngle << m.restRunMs;
        }
    }
}

bool TestPlaybackStops::loadMusic(Harness &h)
{
    h.timeline()->SetMediaBackendFactory([this] { return m_media = new ScriptedMedia; });
    h.musicPanel()->LoadMusic(m_music);
    bool idle = true;
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        idle = h.timeline()->GetWaveLayer()->WaitForIdle(60000) && idle;
    }
    QCoreApplication::processEvents();
    return idle && h.musicPanel()->IsMusicLoaded();
}

double TestPlaybackStops::start(Harness &h, int kind, int groupId)
{
    const double base = m_clock->nowMs();
    switch (kind) {
    case Motion:
        h.musicPanel()->on_playMotion_clicked();
        break;
    case United:
    case UnitedWithMusic:
        noteMusicStart(h);
        h.motionPanel()->on_btnUnitedSimulation_clicked();
        break;
    case Group: {
        const CActionBlockGroupManager *group = h.motionData()->FindBlockData(groupId);
        h.motion()->OnLButtonDown(int(group->GetStartTime()) + 1, 0, 0, group->GetStartTime() + 1);
        h.motion()->PlaySelectedGroup();
        break;
    }
    case Music:
        noteMusicStart(h);
        h.musicPanel()->on_playMP3_clicked();
        break;
    }
    // The run takes its start from the clock on its own thread: the clock
    // may move only once the run waits.
    moveClockTo(h, base);
    return base;
}

void TestPlaybackStops::stop(Harness &h, int kind)
{
    switch (kind) {
    case United:
    case UnitedWithMusic:
        h.motionPanel()->on_btnStop_clicked();
        break;
    case Music:
        h.musicPanel()->on_stopMP3_clicked();
        break;
    default:
        h.musicPanel()->on_stopMotion_clicked();
        break;
    }
}

void TestPlaybackStops::pause(Harness &h, int kind)
{
    switch (kind) {
    case United:
    case UnitedWithMusic:
        h.motionPanel()->on_btnUnitedSimulation_clicked();
        break;
    case Music:
        h.musicPanel()->on_playMP3_clicked();
        break;
    default:
        h.musicPanel()->on_playMotion_clicked(); // shown as the pause button while the motion plays
        break;
    }
}

void TestPlaybackStops::resume(Harness &h, int kind)
{
    noteMusicStart(h);
    pause(h, kind); // the same buttons play again
}

bool TestPlaybackStops::settled(CMotionDataPlay *run) const
{
    if (run->isRunning() && !m_clock->waitsAhead(run))
        return false;
    const CNumAutoChange &counter = run->GetCursorCounter();
    return m_clock->waitsAhead(&counter) || !counter.IsCounting();
}

void TestPlaybackStops::moveClockTo(Harness &h, double ms)
{
    m_clock->advanceToMs(ms);
    if (m_media && m_media->GetState() == IMediaBackend::PlayingState)
        m_media->report(qint64(m_musicStartMs + (ms - m_musicStartClockMs)));
    CMotionDataPlay *run = player(h);
    if (!run)
        return;
    QElapsedTimer patience;
    patience.start();
    while (!settled(run) && patience.elapsed() < 30000)
        QThread::msleep(1);
    QVERIFY2(settled(run), "the playback did not settle");
}

void TestPlaybackStops::stopRewinds_data()
{
    addMoments();
}

void TestPlaybackStops::stopRewinds()
{
    QFETCH(int, kind);
    QFETCH(int, groupId);
    QFETCH(double, atMs);
    QFETCH(int, lastAngle);
    QFETCH(int, lastRunMs);
    Harness h;
    QVERIFY(h.load(TwoGroupProject()));
    if (withMusic(kind))
        QVERIFY(loadMusic(h));
    const double groupStartMs =
        kind == Group ? double(h.motionData()->FindBlockData(groupId)->GetStartTime()) * kScale : 0.0;
    const double base = start(h, kind, groupId);
    QVERIFY(kind == Music ? musicPlays() : h.manager()->IsMotionPlaying());
    moveClockTo(h, base + atMs - groupStartMs);

    const int sentBefore = h.view.sentCount();
    if (kind == Music) {
        QCOMPARE(sentBefore, 0); // the music alone moves no servo
        QCOMPARE(h.manager()->GetCurrentTime(), int(atMs) / kScale);
    } else {
        QVERIFY(sentBefore > 0);
        QCOMPARE(AngleOf(h.view.sent().last().pose, 1), lastAngle);
        QCOMPARE(h.view.sent().last().runTime, lastRunMs);
    }
    stop(h, kind);
    QVERIFY(!h.manager()->IsMotionPlaying());
    QVERIFY(!musicPlays());
    QTest::qWait(100); // whatever the run still had on its way

    QCOMPARE(h.manager()->GetCurrentTime(), 0);
    QCOMPARE(h.motionPanel()->CurrentGroupId(), 1);
    QCOMPARE(SelectedRow(h.motionPanel()->FrameTable()), 0);
    QCOMPARE(h.view.sentCount(), sentBefore); // the model stays where the stop found it

    // The next play starts at 0.
    const int againKind = kind == Group ? Motion : kind;
    if (m_media)
        m_media->calls.clear();
    const double again = start(h, againKind, 1);
    moveClockTo(h, again + 1);
    if (withMusic(kind)) {
        QCOMPARE(m_media->calls, QStringList({QStringLiteral("seek 0"), QStringLiteral("play")}));
        QCOMPARE(h.manager()->GetCurrentTime(), 0);
    }
    if (kind != Music) {
        QCOMPARE(AngleOf(h.view.sent().last().pose, 1), 10);
        QCOMPARE(h.view.sent().last().runTime, 1000);
    }
    stop(h, againKind);
}

void TestPlaybackStops::pauseThenPlayResumes_data()
{
    addMoments();
}

void TestPlaybackStops::pauseThenPlayResumes()
{
    QFETCH(int, kind);
    QFETCH(int, groupId);
    QFETCH(double, atMs);
    QFETCH(int, lastAngle);
    QFETCH(int, lastRunMs);
    QFETCH(int, pausedTicks);
    QFETCH(int, pausedGroup);
    QFETCH(int, pausedRow);
    QFETCH(int, restAngle);
    QFETCH(int, restRunMs);
    Harness h;
    QVERIFY(h.load(TwoGroupProject()));
    if (withMusic(kind))
        QVERIFY(loadMusic(h));
    const CActionBlockGroupManager *group = h.motionData()->FindBlockData(groupId);
    const double groupStartMs = kind == Group ? double(group->GetStartTime()) * kScale : 0.0;
    const double base = start(h, kind, groupId);
    moveClockTo(h, base + atMs - groupStartMs);
    const int sentBefore = h.view.sentCount();
    if (kind != Music) {
        QVERIFY(sentBefore > 0);
        QCOMPARE(AngleOf(h.view.sent().last().pose, 1), lastAngle);
        QCOMPARE(h.view.sent().last().runTime, lastRunMs);
    }

    CMotionDataPlay *run = player(h);
    QScopedPointer<QSignalSpy> finished(run ? new QSignalSpy(run, &CMotionDataPlay::sigPlayFinished) : nullptr);
    pause(h, kind);
    QVERIFY(!h.manager()->IsMotionPlaying());
    QVERIFY(!musicPlays());
    if (finished)
        QTRY_COMPARE_WITH_TIMEOUT(finished->count(), 1, 20000);

    // The cursor and the selection show where the play stopped; the model stays.
    QTRY_COMPARE_WITH_TIMEOUT(h.manager()->GetCurrentTime(), pausedTicks, 20000);
    const int shownGroup = kind == Music ? 1 : pausedGroup; // the music alone leaves the selection
    const int shownRow = kind == Music ? 0 : pausedRow;
    QTRY_COMPARE_WITH_TIMEOUT(h.motionPanel()->CurrentGroupId(), shownGroup, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(SelectedRow(h.motionPanel()->FrameTable()), shownRow, 20000);
    QTest::qWait(50); // nothing of the paused run follows
    QCOMPARE(h.manager()->GetCurrentTime(), pausedTicks);
    QCOMPARE(h.view.sentCount(), sentBefore);

    if (kind == Music) {
        m_media->calls.clear();
        resume(h, kind);
        // The music goes on where it was paused, and the cursor with it.
        QCOMPARE(m_media->calls, QStringList{QStringLiteral("play")});
        QVERIFY(musicPlays());
        moveClockTo(h, m_clock->nowMs() + 500);
        QCOMPARE(h.manager()->GetCurrentTime(), pausedTicks + 500 / kScale);
        QCOMPARE(h.view.sentCount(), 0);
        stop(h, kind);
        return;
    }

    h.view.setStartPose(mirvo::test::FakeRobot3DView::UniformPose(kPausedPoseAngle));
    if (m_media)
        m_media->calls.clear();
    QVector<int> positions;
    QObject::connect(run, &CMotionDataPlay::sigPlayPosition, [&positions](int ticks) { positions << ticks; });
    const double resumedAt = m_clock->nowMs();
    resume(h, kind);
    QVERIFY(h.manager()->IsMotionPlaying());
    QCOMPARE(player(h), run);
    moveClockTo(h, resumedAt); // the resumed run has started and waits

    // The rest of the paused frame, from the pose the model stands in.
    QVERIFY(h.view.sentCount() > sentBefore);
    const SentPose first = h.view.sent().at(sentBefore);
    QCOMPARE(AngleOf(first.pose, 1), restAngle);
    QCOMPARE(first.runTime, restRunMs);

    // The cursor goes on from the paused time: moved by the music where it
    // plays, else by the motion.
    if (kind == UnitedWithMusic) {
        QCOMPARE(m_media->calls,
                 QStringList({QStringLiteral("seek %1").arg(pausedTicks * kScale), QStringLiteral("play")}));
        moveClockTo(h, resumedAt + 500);
        QCOMPARE(h.manager()->GetCurrentTime(), pausedTicks + 500 / kScale);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!positions.isEmpty(), 20000);
        QCOMPARE(positions.first(), pausedTicks);
        moveClockTo(h, resumedAt + 500);
        QTRY_VERIFY_WITH_TIMEOUT(h.manager()->GetCurrentTime() > pausedTicks, 20000);
    }
    for (int ticks : positions)
        QVERIFY2(ticks >= pausedTicks && ticks <= pausedTicks + 500 / kScale + 1, qPrintable(QString::number(ticks)));

    if (kind == Group) {
        // A group play goes on to the end of its group and no further.
        const double groupEndMs = double(group->GetEndTime()) * kScale;
        moveClockTo(h, resumedAt + (groupEndMs - atMs) + 1);
        QTRY_VERIFY_WITH_TIMEOUT(!h.manager()->IsMotionPlaying(), 20000);
        const QVector<SentPose> sent = h.view.sent();
        QCOMPARE(AngleOf(sent.last().pose, 1), groupId == 1 ? 20 : 30);
        for (int i = sentBefore; i < sent.size(); ++i) {
            const int angle = AngleOf(sent[i].pose, 1);
            QVERIFY2(groupId == 1 ? angle == 10 || angle == 20 : angle >= 30 && angle <= kPausedPoseAngle,
                     qPrintable(QString::number(angle)));
        }
    }
    stop(h, kind);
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
