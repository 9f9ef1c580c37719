// The layer manager: play mode from the bus, playback runs and their reports,
// undo restore of the motion layer, layer bookkeeping, the time layer record
// and where music may be loaded from.
#include "CConfigs.h"
#include "CMarkLineContainer.h"
#include "EditorTestKit.h"
#include "KVXBase.h"
#include "KVXUndoRedoManager.h"
#include "TestSupport.h"
#include "kmoObserver.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace editortest;

namespace {

// A play status carried by a signal spy (the enumeration is registered by name only).
emPlayStatus StatusOf(const QVariant &value)
{
    // The variant's payload is read in place as an emPlayStatus with no conversion, so the spy
    // argument must hold exactly that type for the value to mean anything.
    return *static_cast<const emPlayStatus *>(value.constData());
}

// Builds a serialised music layer holding one group, id 1, tagged "music", with one frame whose
// extension data is the given path and whose run and total time are 100; the bytes go into Project
// as the music record.
QByteArray MusicLayerWithPath(const QString &path)
{
    CActionBlockDataManager manager;
    auto *group = new CActionBlockGroupManager;
    group->SetID(1);
    // The length 5 is the number of characters in "music", so no terminator is stored.
    group->SetExtBlockData(5, "music");
    auto *frame = new CActionBlockData;
    const QByteArray utf8 = path.toUtf8();
    // The length passed is the UTF-8 byte count, so a non-ASCII path is measured in bytes, not in
    // characters.
    frame->SetExtBlockData(utf8.size(), utf8.constData());
    frame->SetRunTime(100.0f);
    frame->SetAllTime(100.0f);
    group->AddLayerBlock(frame);
    // The group's times are recalculated after its frame is added, so the serialised group covers
    // the frame.
    group->RecalculateTime();
    manager.AddLayerBlock(group);
    return manager.ToBytes();
}

// Creates or truncates the file and writes three bytes; a failed open records a failure and
// returns from this helper only, so the calling test goes on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ID3");
}

} // namespace

// Each private slot runs as a test function; rows of a slot ending in _data are fed to the slot of
// the same name without the suffix.
class TestLayerManager : public QObject
{
    Q_OBJECT
private slots:
    // One temporary home is made before any test and kept in m_home for the whole run.
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }
    // Runs after every test function and every data row.
    void cleanup()
    {
        // Clears the undo and redo lists so no test can undo another test's edits.
        KVXUndoRedoManager::getInstance()->clearAllList();
        // Removes the music folder so files touched by one music test are not found by a later
        // load's folder scan.
        QDir(CConfigs::getLocalMusicDir()).removeRecursively();
    }

    // Each row sends one bus message with the given status as its last argument and expects a play
    // mode; from the rows, 2 follows a motion play, 1 a music play, 3 a united play and 0 a stop
    // or finish.
    void playModeFollowsTheBus_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("mode");
        QTest::newRow("motion play") << int(NOTIFY_MSG_PLAY_MOTION) << 1 << 2;
        QTest::newRow("motion pause") << int(NOTIFY_MSG_PLAY_MOTION) << 2 << 2;
        QTest::newRow("motion stop") << int(NOTIFY_MSG_PLAY_MOTION) << 3 << 0;
        QTest::newRow("music play") << int(NOTIFY_MSG_PLAY_MUSIC) << 1 << 1;
        QTest::newRow("music pause") << int(NOTIFY_MSG_PLAY_MUSIC) << 2 << 1;
        QTest::newRow("music finished") << int(NOTIFY_MSG_PLAY_MUSIC) << 4 << 0;
        // A status the music handler does not know, here 7, still leaves the mode at 0.
        QTest::newRow("music unknown status") << int(NOTIFY_MSG_PLAY_MUSIC) << 7 << 0;
        QTest::newRow("united play") << int(NOTIFY_MSG_UNITED_PLAY) << 1 << 3;
        QTest::newRow("united stop") << int(NOTIFY_MSG_UNITED_PLAY) << 3 << 0;
        // (a stop of united play, lParam 3, makes the frame table stop its united play)
        QTest::newRow("stop play is ignored") << int(NOTIFY_MSG_STOP_PLAY) << 0 << 2;
        // The music panel answers a stop of the motion with the motion's stop.
        QTest::newRow("stop of the motion") << int(NOTIFY_MSG_STOP_PLAY) << 2 << 0;
    }

    // Every row starts from a running motion play, mode 2, so rows that leave the mode alone are
    // seen to keep 2.
    void playModeFollowsTheBus()
    {
        QFETCH(int, message);
        QFETCH(int, status);
        QFETCH(int, mode);
        Harness h;
        QVERIFY(h.load(QByteArray()));
        kmoLib::NotifyObservers(NOTIFY_MSG_PLAY_MOTION, 0, 0, 1);
        // Posted events are flushed so that any handling queued by the notification runs before
        // the check.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.manager()->GetPlayMode(), 2);
        kmoLib::NotifyObservers(message, 0, 0, status);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.manager()->GetPlayMode(), mode);
        QCOMPARE(h.motion()->GetPlayMode(), mode); // what the panels read back
    }

    // Deleting a group must be undone and redone as a whole motion layer, with the timeline and
    // panels following the restored data.
    void undoAndRedoRestoreTheMotionLayer()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 20, LayerOf({1000.0f, 500.0f}))));
        const QByteArray before = h.motionData()->ToBytes();
        // The press at tick 1200 selects a group, so DeleteSelectedGroups(true) removes one of the
        // two.
        h.motion()->OnLButtonDown(1200, 0, 0, 0.0f);
        h.motion()->DeleteSelectedGroups(true);
        QCOMPARE(h.motionData()->GetCount(), 1);
        QCOMPARE(h.manager()->GetCellCount(), 15); // 1000 ticks: 10 cells + 5
        // Kept so the redo can be compared byte for byte with the state after the delete.
        const QByteArray after = h.motionData()->ToBytes();

        // True means something was undone; the flush that follows lets the restore reach the
        // panels.
        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.motionData()->GetCount(), 2);
        QCOMPARE(h.motionData()->ToBytes(), before);
        QCOMPARE(h.manager()->GetCellCount(), 20); // the timeline covers the restored 1500 ticks
        // The panels were handed the restored data.
        QCOMPARE(h.timeline()->GetDataManager(), h.motionData());
        QCOMPARE(h.currentPanel(), h.motion()->GetOptionHandler());

        QVERIFY(KVXUndoRedoManager::getInstance()->executeRedoOperation());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.motionData()->ToBytes(), after);
    }

    // Undo and redo messages with other codes must leave the project's bytes and the shown group
    // untouched.
    void undoOfOtherDataLeavesTheMotionLayer()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 20, LayerOf({100.0f}))));
        const QByteArray before = h.save();
        const int shownGroup = h.motionPanel()->CurrentGroupId();
        // Mark lines (code 1): not the layer manager's to restore.
        CMarkLineContainer noLines;
        // Code 1 carries a pointer to a mark line container in the last argument.
        kmoLib::NotifyObservers(WM_MSG_EXECUTE_UNDO, 1, 0, LPARAM(&noLines));
        kmoLib::NotifyObservers(WM_MSG_EXECUTE_REDO, 0, 0, 0); // code 0 without state
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.save(), before);
        QCOMPARE(h.motionPanel()->CurrentGroupId(), shownGroup);
    }

    // An undo that arrives while the motion plays must end the run before the layer is restored.
    void undoStopsMotionPlaybackFirst()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 20, LayerOf({1000.0f, 1000.0f}))));
        // The press at tick 1500 falls in a 1000-tick group, and the delete leaves one group.
        h.motion()->OnLButtonDown(1500, 0, 0, 0.0f);
        h.motion()->DeleteSelectedGroups(true);
        // From the start of the group left, so the run lasts until the undo
        // stops it (from the cursor past the end it would finish at once).
        h.manager()->SetMusicGroupAndTime(1, 0.0f);
        h.manager()->PlayLayer(1);
        QVERIFY(h.manager()->IsMotionPlaying());
        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        QCoreApplication::sendPostedEvents();
        QVERIFY(!h.manager()->IsMotionPlaying());
        QCOMPARE(h.motionData()->GetCount(), 2);
        // The stop status reaches the frame table later than IsMotionPlaying changes, hence the
        // retrying compare.
        QTRY_COMPARE(h.motionPanel()->UnitedPlayStatus(), 3);
    }

    // Replaying while a run is under way must not let the old run's end switch off the new one.
    void aSupersededRunDoesNotEndTheNewOne()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 20, LayerOf({1000.0f}))));
        CUILayerManager *manager = h.manager();
        manager->PlayLayer(1);
        IGroupDataPlay *player = manager->Player();
        QVERIFY(player != nullptr);
        // Waits for at least one sent pose, so the first run is truly under way before it is
        // replaced.
        QTRY_VERIFY(h.view.sentCount() >= 1);
        manager->PlayLayer(1); // stops the first run, reuses the player
        QCOMPARE(manager->Player(), player);
        // Gives any end report of the first run time to arrive; the checks that follow show the
        // second run is still treated as playing.
        QTest::qWait(150);
        QVERIFY(manager->IsMotionPlaying());
        QVERIFY(!h.motionPanel()->ControlsEnabled());
        QVERIFY(h.motion()->IsGroupPlaying());
        QCOMPARE(h.motionPanel()->UnitedPlayStatus(), 0);

        // StopPlay changes IsMotionPlaying at once, while the panels learn of the stop later.
        manager->StopPlay();
        QVERIFY(!manager->IsMotionPlaying());
        QTRY_COMPARE(h.motionPanel()->UnitedPlayStatus(), 3);
        QVERIFY(h.motionPanel()->ControlsEnabled());
        QVERIFY(!h.motion()->IsGroupPlaying());
        QCOMPARE(h.musicPanel()->GetMotionPlayStatus(), 3);
    }

    // A 25-tick group ends on its own, and its end must reach the frame table as status 4.
    void playbackEndsWithFinishedReport()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 20, LayerOf({25.0f}))));
        h.manager()->PlayLayer(1);
        QTRY_VERIFY(!h.manager()->IsMotionPlaying());
        QCOMPARE(h.motionPanel()->UnitedPlayStatus(), 4);
        QVERIFY(h.view.sentCount() >= 1);
    }

    void unitedPlayWithoutMusic()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 20, LayerOf({1000.0f}))));
        // The cursor at tick 30 is where the united play must start.
        h.timeline()->SetCursorTicks(30);
        QSignalSpy playCalls(h.timeline(), &MP3Widget::SigOnPlayMP3);
        QSignalSpy controlStates(h.musicPanel(), &MainWidget::SigSetControlState);
        // Even with no music loaded, PlayUnited asks the timeline once to play from the cursor
        // with the playing status.
        h.manager()->PlayUnited();
        QVERIFY(h.manager()->IsMotionPlaying());
        QVERIFY(!h.manager()->IsMusicPlaying()); // no music was loaded
        QCOMPARE(h.manager()->GetPositionSource(), 1);
        QCOMPARE(playCalls.size(), 1);
        QCOMPARE(playCalls.last().at(0).toInt(), 30);
        QCOMPARE(StatusOf(playCalls.last().at(2)), ePlayStatusPlaying);
        QCOMPARE(controlStates.size(), 1);
        QCOMPARE(controlStates.last().at(1).toInt(), 5);

        // Stopping sends the stop status to the timeline, resets the music panel's time to 0 and
        // reports finished to the frame table.
        h.manager()->StopUnited();
        QVERIFY(!h.manager()->IsMotionPlaying());
        QCOMPARE(StatusOf(playCalls.last().at(2)), ePlayStatusStop);
        QCOMPARE(h.musicPanel()->GetCurrentTime(), 0);
        QCOMPARE(h.motionPanel()->UnitedPlayStatus(), int(ePlayStatusFinished));
    }

    void musicStoppedWhileMotionPlays()
    {
        Harness h;
        QVERIFY(h.load(Project(10, 20, LayerOf({1000.0f}))));
        h.manager()->PlayLayer(1);
        // Marks the music as playing although none is loaded, so the music-stop path can run.
        h.manager()->MarkMusicPlaying();
        h.manager()->SetPlayPosition(40);
        QCOMPARE(h.musicPanel()->GetCurrentTime(), 40);
        // A music stop during a motion run resets only the music time: the motion keeps running
        // and the frame table gets no finished report.
        h.manager()->OnMusicStopped();
        QCOMPARE(h.musicPanel()->GetCurrentTime(), 0);
        QVERIFY(!h.manager()->IsMusicPlaying());
        QVERIFY(h.manager()->IsMotionPlaying());
        QVERIFY(h.motionPanel()->UnitedPlayStatus() != int(ePlayStatusFinished));
        h.manager()->StopPlay();

        h.manager()->OnMusicStopped(); // nothing plays: the end reaches the frame table
        QCOMPARE(h.motionPanel()->UnitedPlayStatus(), 4);
        // Both compares pass only because ePlayStatusFinished equals 4.
        QCOMPARE(h.motionPanel()->UnitedPlayStatus(), int(ePlayStatusFinished));
    }

    void layersAreOnePerTypeAndPlacedInOrder()
    {
        Harness h;
        QVERIFY(h.load(QByteArray()));
        CUILayerManager *manager = h.manager();
        int first = -1;
        int second = -1;
        // The second tag value follows the layer's place: 20 for type 4 and 120 for type 1.
        manager->GetLayer(4)->GetLayerTag(&first, &second);
        QCOMPARE(second, 20);
        manager->GetLayer(1)->GetLayerTag(&first, &second);
        QCOMPARE(second, 120);

        // A second layer of type 1 is refused, and so is type 2; the count stays 3.
        QVERIFY(!manager->CreateLayer(1));
        QVERIFY(!manager->CreateLayer(2));
        QCOMPARE(manager->GetLayerCount(), 3);
        ILayerOptionHandler *motionPanel = h.motion()->GetOptionHandler();
        // The first removal succeeds, the second fails because the layer is gone, and afterwards
        // type 1 can be created again.
        QVERIFY(manager->RemoveLayer(1));
        QVERIFY(manager->GetLayer(1) == nullptr);
        QVERIFY(h.currentPanel() != motionPanel); // the options area forgot the deleted panel
        QVERIFY(!manager->RemoveLayer(1));
        QVERIFY(manager->CreateLayer(1));
        QVERIFY(manager->GetLayer(1) != nullptr);
        QVERIFY(!manager->AddLayer(nullptr));
    }

    void timeLayerRecord_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("timeScale");
        QTest::addColumn<int>("cells");
        // The 4-byte form holds a single int32, here 1000; the expected scale 20 and 50 cells fit
        // 1000 divided by 20.
        QByteArray four(4, 0);
        qToLittleEndian<qint32>(1000, four.data());
        QTest::newRow("4 bytes") << four << 20 << 50;
        // An 8-byte record from EncodeTimeLayer(scale, cells) reads back as the same two values.
        QTest::newRow("8 bytes") << ActionFileContainer::EncodeTimeLayer(10, 12) << 10 << 12;
        QTest::newRow("8 bytes, scale 15") << ActionFileContainer::EncodeTimeLayer(15, 7) << 15 << 7;
    }

    void timeLayerRecord()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, timeScale);
        QFETCH(int, cells);
        Harness h;
        QByteArray project;
        // The container holds only the time record, and the load still succeeds.
        ActionFileContainer::Write({{ActionFileContainer::kLayerTime, record}}, &project);
        QVERIFY(h.load(project));
        QCOMPARE(h.manager()->GetTimeScale(), timeScale);
        QCOMPARE(h.manager()->GetCellCount(), cells);

        // A time scale below 1 handed to the layer directly is not taken.
        QByteArray zero = ActionFileContainer::EncodeTimeLayer(0, 9);
        // SetData still returns true: the cell count 9 is taken while the scale of 0 is dropped.
        QVERIFY(h.manager()->GetLayer(0)->SetData(zero.data(), zero.size()));
        QCOMPARE(h.manager()->GetTimeScale(), timeScale);
        QCOMPARE(h.manager()->GetCellCount(), 9);
    }

    // Paths are written with the prefixes music: and outside:, which the test replaces with real
    // folders; only an existing mp3 inside the music folder may load.
    void musicIsLoadedOnlyFromTheMusicFolder_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("in the music folder") << QStringLiteral("music:song.mp3") << true;
        QTest::newRow("elsewhere") << QStringLiteral("outside:song.mp3") << false;
        QTest::newRow("escaping with ..") << QStringLiteral("music:../outside/song.mp3") << false;
        QTest::newRow("not an mp3") << QStringLiteral("music:song.wav") << false;
        QTest::newRow("missing file") << QStringLiteral("music:gone.mp3") << false;
    }

    void musicIsLoadedOnlyFromTheMusicFolder()
    {
        QFETCH(QString, where);
        QFETCH(bool, loaded);
        const QString musicDir = CConfigs::getLocalMusicDir();
        QDir().mkpath(musicDir);
        // The outside folder lives in a temporary directory that is removed when the row ends.
        QTemporaryDir outsideRoot;
        const QString outside = outsideRoot.path() + QStringLiteral("/outside");
        QDir().mkpath(outside);
        touch(musicDir + QStringLiteral("/song.mp3"));
        touch(musicDir + QStringLiteral("/song.wav"));
        touch(outside + QStringLiteral("/song.mp3"));
        // "music:../outside" must resolve next to the music folder for the escape case.
        QDir().mkpath(musicDir + QStringLiteral("/../outside"));
        touch(musicDir + QStringLiteral("/../outside/song.mp3"));

        QString path = where;
        // Each prefix occurs at most once in a row's path.
        path.replace(QStringLiteral("music:"), musicDir + QLatin1Char('/'));
        path.replace(QStringLiteral("outside:"), outside + QLatin1Char('/'));

        Harness h;
        QVERIFY(h.load(Project(10, 20, ActionFileContainer::EmptyLayerData(), MusicLayerWithPath(path))));
        QSignalSpy requested(h.timeline(), &MP3Widget::SigLoadMusic); // after the folder scan
        // The music layer holds one group with one frame; LoadFrameMusic(0, 0) reports whether
        // that frame's path was accepted.
        QCOMPARE(h.music()->LoadFrameMusic(0, 0), loaded);
        QCOMPARE(requested.size(), loaded ? 1 : 0);
        if (loaded)
            QCOMPARE(requested.last().at(0).toString(), path);
        // Positions past the single group or frame load nothing.
        QVERIFY(!h.music()->LoadFrameMusic(5, 0));
        QVERIFY(!h.music()->LoadFrameMusic(0, 3));
        // The sibling folder lies beside the music folder, so cleanup's removal of the music
        // folder does not reach it.
        QDir(musicDir + QStringLiteral("/../outside")).removeRecursively();
    }

    void loadingAProjectScansTheMusicFolder()
    {
        const QString musicDir = CConfigs::getLocalMusicDir();
        // A folder whose name ends in .mp3 must not be taken as music.
        QDir().mkpath(musicDir + QStringLiteral("/c.mp3")); // a folder, skipped
        Harness h;
        QVERIFY(h.load(Project(10, 20, LayerOf({100.0f}))));
        QVERIFY(h.timeline()->GetMusicPath().isEmpty()); // no music file

        touch(musicDir + QStringLiteral("/a.MP3"));
        touch(musicDir + QStringLiteral("/b.mp3"));
        touch(musicDir + QStringLiteral("/notes.txt"));
        QVERIFY(h.load(Project(10, 20, LayerOf({100.0f}))));
        // Of a.MP3, b.mp3 and notes.txt, the chosen path is b.mp3, in native separators.
        QCOMPARE(h.timeline()->GetMusicPath(), QDir::toNativeSeparators(musicDir + QStringLiteral("/b.mp3")));
        // An empty project does not scan, so the earlier path is cleared.
        QVERIFY(h.load(QByteArray())); // an empty project does not scan
        QVERIFY(h.timeline()->GetMusicPath().isEmpty());
    }

private:
    // Keeps the temporary home alive until the test object is destroyed.
    std::unique_ptr<mirvo::test::TempHome> m_home;
};

// Expands to a main that creates the application and runs every slot of the class.
QTEST_MAIN(TestLayerManager)
#include "tst_layermanager.moc"
