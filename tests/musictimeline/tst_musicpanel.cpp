// The music layer's panel: its buttons through the play state machine (music,
// motion, united; pause, stop, finish), the play states it sends and receives
// on the bus, the layer manager's calls, and adding and deleting music as
// undoable steps.
#include "CConfigs.h"
#include "CIniConfig.h"
#include "CMarkLine.h"
#include "CMarkLineAdm.h"
#include "CMarkLineContainer.h"
#include "KVXUndoRedoManager.h"
#include "MP3Player.h"
#include "MainWidget.h"
#include "MusicFixtures.h"
#include "ScriptedMedia.h"
#include "TestSupport.h"
#include "TimelineTestKit.h"
#include "WaveLayer.h"
#include "kmoMessageIds.h"
#include "kmoObserver.h"
#include <motioneditor/interfaces/MusicOptionHandlerFactory.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>

using namespace timelinetest;

namespace {

QString WriteMusic(const QString &folder, const QString &name, int kbps, double seconds)
{
    const QString path = folder + QLatin1Char('/') + name;
    const int frames = int(seconds * 48000.0 / 1152.0);
    return mirvo::test::writeBytes(path, mirvo::test::silentMp3Frames(kbps, frames)) ? path : QString();
}

// Records the play messages on the bus as "name value".
class BusRecorder : public kmoObserverBaseEx
{
public:
    BusRecorder()
    {
        AddSubscribe({NOTIFY_MSG_PLAY_MUSIC, NOTIFY_MSG_PLAY_MOTION, NOTIFY_MSG_UNITED_PLAY, NOTIFY_MSG_STOP_PLAY});
        EnableRecvNotify(1);
    }
    ~BusRecorder() override { EnableRecvNotify(0); }
    void OnNotify(int id, DWORD, WPARAM, LPARAM lParam) override
    {
        const char *name = id == NOTIFY_MSG_PLAY_MUSIC    ? "music"
                           : id == NOTIFY_MSG_PLAY_MOTION ? "motion"
                           : id == NOTIFY_MSG_UNITED_PLAY ? "united"
                                                          : "stop";
        messages << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(int(lParam));
    }
    QStringList messages;
};

// Records the start folder of the open-file dialog.
class FolderPrompts : public mirvo::test::ScriptedPrompts
{
public:
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        folders << dir;
        filters << filter;
        return ScriptedPrompts::openFileName(parent, caption, dir, filter);
    }
    QStringList folders;
    QStringList filters;
};

struct PanelFixture
{
    PanelFixture()
    {
        host.setLayout(new QVBoxLayout);
        ILayerOptionHandler *handler = nullptr;
        CreateMusicOptionHandler(&handler);
        panel = dynamic_cast<MainWidget *>(handler);
        panel->Connect(&host, &layer);
        host.resize(1100, 300);
        host.show();
        view()->SetMediaBackendFactory([this] { return media = new ScriptedMedia; });
    }
    ~PanelFixture() { panel->Disconnect(); }

    MP3Widget *view() const { return panel->GetMP3Widget(); }
    QPushButton *button(const char *name) const { return panel->findChild<QPushButton *>(QLatin1String(name)); }
    // Names of the enabled buttons among the eight, in form order.
    QStringList live() const
    {
        QStringList out;
        for (const char *name : {"btnAddMusic", "btnDeleteMusic", "playMP3", "pauseMP3", "stopMP3", "playMotion",
                                 "pauseMotion", "stopMotion"})
            if (button(name)->isEnabled())
                out << QLatin1String(name);
        return out;
    }
    bool shown(const char *name) const { return !button(name)->isHidden(); }
    void click(const char *name)
    {
        QTest::mouseClick(button(name), Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
    }
    // Runs the queued hand-overs (bus event, request, decoder answer) until
    // the decoder is idle and nothing is left to hand over.
    bool settle()
    {
        bool idle = true;
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            idle = view()->GetWaveLayer()->WaitForIdle(20000) && idle;
        }
        QCoreApplication::processEvents();
        return idle;
    }
    bool load(const QString &path)
    {
        panel->LoadMusic(path);
        return settle() && panel->IsMusicLoaded();
    }

    RecordingHost layer;
    BusRecorder bus;
    QWidget host;
    MainWidget *panel = nullptr;
    ScriptedMedia *media = nullptr;
};

// A disk that fills up right after the next decode: the decoding itself has
// room, the copies made after it fail with "File too large" (the process
// file-size limit stands in for the full disk). The room comes back with the
// next decode and when this goes.
class DiskFullAfterNextDecode
{
public:
    explicit DiskFullAfterNextDecode(WaveLayer *layer)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        m_armed = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        if (!m_armed)
            return;
        auto first = std::make_shared<std::atomic<bool>>(true);
        const struct rlimit saved = m_saved;
        layer->SetDecoder([saved, first](Wave &wave, const QString &path) {
            setrlimit(RLIMIT_FSIZE, &saved);
            wave.Load(path.toUtf8().constData());
            if (first->exchange(false)) {
                struct rlimit full = saved;
                full.rlim_cur = 1024; // far less than any music file
                setrlimit(RLIMIT_FSIZE, &full);
            }
        });
    }
    ~DiskFullAfterNextDecode()
    {
        if (m_armed)
            setrlimit(RLIMIT_FSIZE, &m_saved);
    }
    DiskFullAfterNextDecode(const DiskFullAfterNextDecode &) = delete;
    DiskFullAfterNextDecode &operator=(const DiskFullAfterNextDecode &) = delete;
    bool armed() const { return m_armed; }

private:
    struct rlimit m_saved = {};
    bool m_armed = false;
};

const QStringList kMusicGroup = {QStringLiteral("playMP3"), QStringLiteral("pauseMP3"), QStringLiteral("stopMP3")};
const QStringList kMotionGroup = {QStringLiteral("playMotion"), QStringLiteral("pauseMotion"),
                                  QStringLiteral("stopMotion")};

} // namespace

class TestMusicPanel : public QObject
{
    Q_OBJECT
private:
    mirvo::test::TempHome m_home;
    QTemporaryDir m_files;
    QString m_song;

private slots:
    void initTestCase()
    {
        m_song = WriteMusic(m_files.path(), QStringLiteral("song.mp3"), 128, 12.6);
        QVERIFY(!m_song.isEmpty());
    }

    void init() { KVXUndoRedoManager::getInstance()->clearAllList(); }

    void freshPanel()
    {
        PanelFixture f;
        QCOMPARE(f.live(), QStringList{QStringLiteral("btnAddMusic")});
        QVERIFY(!f.shown("pauseMP3"));
        QVERIFY(!f.shown("pauseMotion"));
        QVERIFY(f.shown("playMP3") && f.shown("playMotion"));
        for (QPushButton *button : f.panel->findChildren<QPushButton *>())
            QVERIFY2(!button->text().isEmpty() || !button->toolTip().isEmpty(), qPrintable(button->objectName()));
        QCOMPARE(f.panel->findChild<QLabel *>(QStringLiteral("labelMusicTitle"))->text(), QStringLiteral("Music"));
        QVERIFY(!f.panel->styleSheet().isEmpty());
    }

    void layerCallsReachTheView()
    {
        PanelFixture f;
        QSignalSpy loads(f.view(), &MP3Widget::SigLoadMusic);
        f.panel->LoadMusic(QString());
        QCOMPARE(loads.size(), 0);
        f.panel->SetTimeScale(10);
        f.view()->SetCursorTicks(12.9);
        QCOMPARE(f.panel->GetCurrentTime(), 12);

        // The playback clock reports from its own thread; the view follows on the GUI thread, in order.
        QThread clock;
        QObject worker;
        worker.moveToThread(&clock);
        clock.start();
        QMetaObject::invokeMethod(
            &worker,
            [&f] {
                for (int ticks : {100, 200, 300})
                    f.panel->UpdatePlayPosition(ticks);
            },
            Qt::BlockingQueuedConnection);
        clock.quit();
        clock.wait();
        QCOMPARE(f.panel->GetCurrentTime(), 12); // nothing touched the view yet
        QCoreApplication::processEvents();
        QCOMPARE(f.panel->GetCurrentTime(), 300);

        QTest::mouseDClick(f.view(), Qt::LeftButton, Qt::NoModifier, QPoint(50, f.view()->GetRulerHeight() + 20));
        QVERIFY(f.layer.calls.contains(QStringLiteral("double %1").arg(f.panel->GetCurrentTime())));
    }

    // ------------------------------------------------------------- music

    void musicPlayPauseResumeStop()
    {
        PanelFixture f;
        QVERIFY(f.load(m_song));
        QCOMPARE(f.live(), QStringList({"btnAddMusic", "btnDeleteMusic"}) + kMusicGroup);
        f.view()->SetCursorTicks(300); // 3 s
        f.layer.playMode = ePlayModeNone;

        f.click("playMP3");
        QCOMPARE(f.bus.messages, QStringList({"stop 0", "music 1"}));
        QVERIFY(f.media);
        QCOMPARE(f.media->calls.mid(1), QStringList({"seek 3000", "play"}));
        QVERIFY(f.shown("pauseMP3") && !f.shown("playMP3"));
        QCOMPARE(f.live(), kMusicGroup); // add, delete and the motion off while it plays
        QVERIFY(f.panel->IsMusicPlaying());

        f.layer.playMode = ePlayModeMusic;
        f.bus.messages.clear();
        f.media->calls.clear();
        f.click("pauseMP3");
        QCOMPARE(f.bus.messages, QStringList({"music 2"}));
        QCOMPARE(f.media->calls, QStringList({"pause"}));
        QVERIFY(f.shown("playMP3") && !f.shown("pauseMP3"));
        QCOMPARE(f.live(), QStringList({"btnAddMusic", "btnDeleteMusic"}) + kMusicGroup);

        // Play after pause goes on from where it paused.
        f.view()->SetCursorTicks(0);
        f.media->calls.clear();
        f.click("playMP3");
        QCOMPARE(f.media->calls, QStringList({"play"}));
        QVERIFY(f.panel->IsMusicPlaying() && !f.panel->IsMusicPaused());

        f.bus.messages.clear();
        f.media->calls.clear();
        f.click("stopMP3");
        QCOMPARE(f.media->calls, QStringList({"stop"}));
        QCOMPARE(f.bus.messages, QStringList({"music 3"}));
        QVERIFY(f.layer.calls.contains(QStringLiteral("OnMusicStopped")));
        QCOMPARE(f.live(), QStringList({"btnAddMusic", "btnDeleteMusic"}) + kMusicGroup);
        QVERIFY(!f.panel->IsMusicPlaying() && !f.panel->IsMusicPaused());
    }

    void musicPlayWithoutMusicOnlyStopsTheRunningPlay()
    {
        PanelFixture f;
        f.layer.playMode = ePlayModeUnited;
        f.click("playMP3"); // disabled: the slot is what a keyboard shortcut would reach
        f.panel->on_playMP3_clicked();
        QCOMPARE(f.bus.messages, QStringList({"stop 3"}));
        QCOMPARE(f.live(), QStringList{QStringLiteral("btnAddMusic")});
        QVERIFY(!f.panel->IsMusicPlaying());
    }

    void musicPlayStopsTheMotionPlayingAlone()
    {
        PanelFixture f;
        QVERIFY(f.load(m_song));
        f.panel->EnableMotionButtons(true);
        f.layer.playMode = ePlayModeMotion;
        f.layer.calls.clear();
        f.click("playMP3");
        QCOMPARE(f.bus.messages, QStringList({"stop 2", "motion 3", "music 1"}));
        QCOMPARE(f.layer.calls, QStringList{QStringLiteral("StopMotionPlay")});
        QVERIFY(!f.panel->IsMotionPlaying());
    }

    void musicEndingByItselfBringsTheButtonsBack()
    {
        PanelFixture f;
        QVERIFY(f.load(m_song));
        f.panel->EnableMotionButtons(true);
        f.click("playMP3");
        QCOMPARE(f.live(), kMusicGroup);
        f.bus.messages.clear();
        f.layer.calls.clear();
        f.media->report(12000); // the end of the music
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.live(), QStringList({"btnAddMusic", "btnDeleteMusic"}) + kMusicGroup + kMotionGroup);
        QVERIFY(f.shown("playMP3") && !f.shown("pauseMP3"));
        QCOMPARE(f.bus.messages, QStringList({"music 3", "music 3"}));
        QCOMPARE(f.layer.calls, QStringList({"OnMusicStopped", "OnMusicStopped"}));
        QVERIFY(!f.panel->IsMusicPlaying());
    }

    // ------------------------------------------------------------ motion

    void motionPlayPauseAndStopReports()
    {
        PanelFixture f;
        QVERIFY(f.load(m_song));
        f.panel->EnableMotionButtons(true);
        f.layer.playMode = ePlayModeNone;

        f.click("playMotion");
        QCOMPARE(f.layer.calls, QStringList({"StopMotionPlay", "PauseMotion", "PlayMotion"}));
        QCOMPARE(f.bus.messages, QStringList({"stop 0", "motion 3", "motion 1"}));
        QVERIFY(f.shown("pauseMotion") && !f.shown("playMotion"));
        QCOMPARE(f.live(), QStringList({"btnAddMusic", "btnDeleteMusic"}) + kMotionGroup); // music off
        f.panel->SetControlState(false, 1);
        QCoreApplication::processEvents();
        QVERIFY(f.panel->IsMotionPlaying());

        // A running motion keeps its buttons; switching them off always works.
        f.panel->EnableMotionButtons(true);
        QVERIFY(f.shown("pauseMotion"));

        f.layer.playMode = ePlayModeMotion;
        f.layer.calls.clear();
        f.bus.messages.clear();
        f.click("pauseMotion");
        QCOMPARE(f.layer.calls, QStringList{QStringLiteral("PauseMotion")});
        QCOMPARE(f.bus.messages, QStringList({"motion 2"}));
        f.panel->MotionPlayStop(ePlayStatusPause);
        QCoreApplication::processEvents();

        // Played again after a pause: no stop first, so the run goes on where it paused.
        f.layer.calls.clear();
        f.click("playMotion");
        QCOMPARE(f.layer.calls, QStringList({"PauseMotion", "PlayMotion"}));

        // The run ends by itself: buttons back, the end goes out on the bus.
        f.bus.messages.clear();
        f.panel->MotionPlayStop(ePlayStatusFinished);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.bus.messages, QStringList({"motion 4"}));
        QCOMPARE(f.live(), QStringList({"btnAddMusic", "btnDeleteMusic"}) + kMusicGroup + kMotionGroup);
        QVERIFY(f.shown("playMotion") && !f.panel->IsMotionPlaying());

        // After a finish the next play stops first.
        f.layer.calls.clear();
        f.click("playMotion");
        QCOMPARE(f.layer.calls, QStringList({"StopMotionPlay", "PauseMotion", "PlayMotion"}));

        f.panel->EnableMotionButtons(false);
        QCOMPARE(f.live(), QStringList({"btnAddMusic", "btnDeleteMusic"})); // music still off: motion plays
    }

    void motionStopWhileMusicPlaysChangesNoButton()
    {
        PanelFixture f;
        QVERIFY(f.load(m_song));
        f.panel->EnableMotionButtons(true);
        f.panel->PlayMusic(0, 0, ePlayStatusPause); // the music counts as playing
        f.panel->SetControlState(false, 1);
        QCoreApplication::processEvents();
        const QStringList before = f.live();
        f.bus.messages.clear();
        f.panel->MotionPlayStop(ePlayStatusStop);
        QCoreApplication::processEvents();
        QCOMPARE(f.live(), before);
        QVERIFY(f.bus.messages.isEmpty());
        QVERIFY(!f.panel->IsMotionPlaying());
        // With the music counted as playing, the next click pauses it; the one after resumes.
        f.click("playMP3");
        QCOMPARE(f.bus.messages.last(), QStringLiteral("music 2"));
        f.click("playMP3");
        QCOMPARE(f.bus.messages.last(), QStringLiteral("music 1"));
        QCOMPARE(f.media->calls.last(), QStringLiteral("play"));
    }

    // ------------------------------------------------------------ united

    void unitedPlayStartsTheMusicAndLocksThePanel()
    {
        PanelFixture f;
        QVERIFY(f.load(m_song));
        f.panel->EnableMotionButtons(true);
        f.panel->PlayMusic(250, 0, ePlayStatusPlaying);
        f.panel->SetControlState(false, 5);
        QCoreApplication::processEvents();
        QCOMPARE(f.media->calls.mid(1), QStringList({"seek 2500", "play"}));
        QVERIFY(f.live().isEmpty() || f.live() == QStringList({"pauseMP3", "pauseMotion"}));
        QVERIFY(!f.button("playMP3")->isEnabled() && !f.button("playMotion")->isEnabled());
        QVERIFY(f.panel->IsMusicPlaying() && f.panel->IsMotionPlaying());

        f.layer.calls.clear();
        f.panel->PlayMusic(0, 0, ePlayStatusPause);
        QCOMPARE(f.media->calls.last(), QStringLiteral("pause"));
        QVERIFY(f.panel->IsMusicPlaying());
        f.panel->PlayMusic(0, 0, ePlayStatusStop);
        QCOMPARE(f.media->calls.last(), QStringLiteral("stop"));
        QCOMPARE(f.layer.calls, QStringList{QStringLiteral("OnMusicStopped")});
        QCOMPARE(f.live(), QStringList({"btnAddMusic", "btnDeleteMusic"}) + kMusicGroup + kMotionGroup);
    }

    void busPlayStatesSwitchTheOtherGroup_data()
    {
        QTest::addColumn<bool>("locked"); // a united play has switched both groups off first
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("live");
        const QStringList files = {QStringLiteral("btnAddMusic"), QStringLiteral("btnDeleteMusic")};
        QTest::newRow("music play") << false << int(NOTIFY_MSG_PLAY_MUSIC) << 1 << files + kMusicGroup;
        QTest::newRow("motion play") << false << int(NOTIFY_MSG_PLAY_MOTION) << 1 << files + kMotionGroup;
        QTest::newRow("united play") << false << int(NOTIFY_MSG_UNITED_PLAY) << 1 << files;
        QTest::newRow("unknown status") << false << int(NOTIFY_MSG_UNITED_PLAY) << 9
                                        << files + kMusicGroup + kMotionGroup;
        QTest::newRow("united finished") << true << int(NOTIFY_MSG_UNITED_PLAY) << 4
                                         << files + kMusicGroup + kMotionGroup;
        QTest::newRow("music paused") << true << int(NOTIFY_MSG_PLAY_MUSIC) << 2 << files + kMotionGroup;
        QTest::newRow("motion stopped") << true << int(NOTIFY_MSG_PLAY_MOTION) << 3 << files + kMusicGroup;
    }

    void busPlayStatesSwitchTheOtherGroup()
    {
        QFETCH(bool, locked);
        QFETCH(int, message);
        QFETCH(int, status);
        QFETCH(QStringList, live);
        PanelFixture f;
        QVERIFY(f.load(m_song));
        f.panel->EnableMotionButtons(true);
        if (locked)
            kmoLib::NotifyObservers(NOTIFY_MSG_UNITED_PLAY, 0, 0, ePlayStatusPlaying);
        kmoLib::NotifyObservers(message, 0, 0, status);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.live(), live);
    }

    // ------------------------------------------------------ add and delete

    void addAndDeleteMusicWithUndo()
    {
        FolderPrompts prompts;
        PanelFixture f;
        KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance();
        CIniConfig::getInstance()->setPath(CIniConfig::ePathMusic, m_files.path() + QStringLiteral("/gone"));
        prompts.answerPath(m_song);
        f.click("btnAddMusic");
        QCOMPARE(prompts.folders.last(), QDir::currentPath()); // the remembered folder no longer exists
        QCOMPARE(prompts.filters.last(), QStringLiteral("Music File(*.mp3)"));
        QCOMPARE(undo->getUndoListSize(), 0); // not before the music is decoded
        QVERIFY(f.settle());
        QVERIFY(f.panel->IsMusicLoaded());
        QCOMPARE(undo->getUndoListSize(), 1);
        QString folder;
        CIniConfig::getInstance()->getPath(CIniConfig::ePathMusic, folder);
        QCOMPARE(folder, m_files.path());

        f.click("btnDeleteMusic");
        QVERIFY(f.settle());
        QVERIFY(!f.panel->IsMusicLoaded());
        QVERIFY(f.view()->GetMusicPath().isEmpty());
        QCOMPARE(f.live(), QStringList{QStringLiteral("btnAddMusic")});
        QCOMPARE(undo->getUndoListSize(), 2);

        // Deleting nothing is no step.
        f.click("btnDeleteMusic");
        f.panel->on_btnDeleteMusic_clicked();
        QCOMPARE(undo->getUndoListSize(), 2);

        // Undo of the delete brings the music back, undo of the add removes
        // it, redo adds it again; none of them records a step.
        QVERIFY(undo->executeUndoOperation());
        QVERIFY(f.settle());
        QVERIFY(f.panel->IsMusicLoaded());
        QCOMPARE(f.view()->GetMusicPath(), QDir::toNativeSeparators(m_song));
        QVERIFY(undo->executeUndoOperation());
        QVERIFY(f.settle());
        QVERIFY(!f.panel->IsMusicLoaded());
        QVERIFY(f.view()->GetMusicPath().isEmpty());
        QVERIFY(undo->executeRedoOperation());
        QVERIFY(f.settle());
        QVERIFY(f.panel->IsMusicLoaded());
        QCOMPARE(undo->getUndoListSize() + undo->getRedoListSize(), 2);
        QCOMPARE(prompts.unexpected(), 0);
    }

    // A long file decodes slowly; the user presses "Delete Music" meanwhile.
    // The music buttons wait for the decoder, so the steps recorded are the
    // add and then a delete made after it, and undo takes them back in
    // that order.
    void deleteDuringASlowDecodeWaitsForIt()
    {
        // The decoder holds each file until the test lets it go.
        QSemaphore started;
        QSemaphore go;
        mirvo::test::ScriptedPrompts prompts;
        PanelFixture f;
        KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance();
        QVERIFY(f.load(m_song)); // the project's music
        QCOMPARE(undo->getUndoListSize(), 0);
        const QString longSong = WriteMusic(m_files.path(), QStringLiteral("long.mp3"), 128, 60.0);
        QVERIFY(!longSong.isEmpty());

        // Whatever happens below, the decoder never stays held past the test.
        const auto letGo = qScopeGuard([&go] { go.release(1000); });
        f.view()->GetWaveLayer()->SetDecoder([&started, &go](Wave &wave, const QString &path) {
            started.release();
            go.acquire();
            wave.Load(path.toUtf8().constData());
        });
        prompts.answerPath(longSong);
        f.click("btnAddMusic");
        QTRY_VERIFY_WITH_TIMEOUT(started.available() == 1, 20000); // decoding has begun
        QCoreApplication::processEvents();
        for (const char *name : {"btnAddMusic", "btnDeleteMusic", "playMP3", "stopMP3"})
            QVERIFY2(!f.button(name)->isEnabled(), name);
        f.click("btnDeleteMusic");
        f.click("playMP3");
        QCOMPARE(undo->getUndoListSize(), 0);
        QVERIFY(!f.panel->IsMusicPlaying());

        go.release(100); // this decode, and every later one, may go on
        QVERIFY(f.settle());
        QCOMPARE(f.view()->GetMusicPath(), QDir::toNativeSeparators(longSong));
        QVERIFY(f.panel->IsMusicLoaded());
        QCOMPARE(f.live(),
                 QStringList({QStringLiteral("btnAddMusic"), QStringLiteral("btnDeleteMusic")}) + kMusicGroup);
        QCOMPARE(undo->getUndoListSize(), 1);

        // Now the delete is a step of its own, after the add.
        f.click("btnDeleteMusic");
        QVERIFY(f.settle());
        QVERIFY(!f.panel->IsMusicLoaded());
        QCOMPARE(undo->getUndoListSize(), 2);
        QVERIFY(undo->executeUndoOperation()); // the delete: the long music is back
        QVERIFY(f.settle());
        QCOMPARE(f.view()->GetMusicPath(), QDir::toNativeSeparators(longSong));
        QVERIFY(f.panel->IsMusicLoaded());
        QVERIFY(undo->executeUndoOperation()); // the add: the project's music is back
        QVERIFY(f.settle());
        QCOMPARE(f.view()->GetMusicPath(), m_song);
        QVERIFY(f.panel->IsMusicLoaded());
    }

    void undoOfMusicStopsItsPlaybackFirst()
    {
        mirvo::test::ScriptedPrompts prompts;
        PanelFixture f;
        prompts.answerPath(m_song);
        f.click("btnAddMusic");
        QVERIFY(f.settle());
        f.click("playMP3");
        QVERIFY(f.panel->IsMusicPlaying());
        f.media->calls.clear();
        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.media->calls.value(0), QStringLiteral("stop"));
        QVERIFY(!f.panel->IsMusicPlaying());
        QVERIFY(f.settle());
        QVERIFY(!f.panel->IsMusicLoaded());
    }

    void refusedMusicRecordsNothingAndKeepsTheMusic_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kbps");
        QTest::addColumn<QString>("message");
        QTest::newRow("above 128 kbps") << QByteArray() << 192 << QStringLiteral("192kbps");
        QTest::newRow("not music") << QByteArray("just some text, no frames at all") << 0 << QString();
    }

    void refusedMusicRecordsNothingAndKeepsTheMusic()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kbps);
        QFETCH(QString, message);
        mirvo::test::ScriptedPrompts prompts;
        PanelFixture f;
        QVERIFY(f.load(m_song));
        const QString bad = m_files.path() + QStringLiteral("/bad.mp3");
        QVERIFY(kbps ? !WriteMusic(m_files.path(), QStringLiteral("bad.mp3"), kbps, 3.0).isEmpty()
                     : mirvo::test::writeBytes(bad, bytes));
        prompts.answerButton(QMessageBox::Ok);
        prompts.answerPath(bad);
        f.click("btnAddMusic");
        QVERIFY(f.settle()); // the previous music comes back
        QCOMPARE(KVXUndoRedoManager::getInstance()->getUndoListSize(), 0);
        QCOMPARE(prompts.calls().size(), 2); // the file, then one warning
        QCOMPARE(prompts.calls().last().kind, QStringLiteral("warning"));
        if (!message.isEmpty())
            QVERIFY(prompts.calls().last().text.contains(message));
        else
            QVERIFY(!prompts.calls().last().text.isEmpty());
        QVERIFY(f.panel->IsMusicLoaded());
        QCOMPARE(f.view()->GetMusicPath(), m_song);
        QVERIFY(f.button("btnDeleteMusic")->isEnabled());
    }

    // A data folder without room for the decoded copy: the file size limit
    // stands in for the full disk and fails the write with "File too large".
    void musicWhoseCopyCannotBeWrittenIsReportedAndRecordsNothing()
    {
        mirvo::test::ScriptedPrompts prompts;
        PanelFixture f;
        QVERIFY(f.load(m_song));
        const QStringList wavesBefore = QDir(CConfigs::getLocalWaveDir()).entryList(QDir::Files | QDir::Hidden);
        const QString longSong = WriteMusic(m_files.path(), QStringLiteral("long.mp3"), 128, 60.0);
        QVERIFY(!longSong.isEmpty());
        prompts.answerButton(QMessageBox::Ok);
        prompts.answerPath(longSong);

        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        small.rlim_cur = 4 * 1024 * 1024; // room for the 12.6 s copy, not for 60 s
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        f.click("btnAddMusic");
        const bool settled = f.settle();
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(settled);

        QCOMPARE(prompts.calls().size(), 2); // the file, then one warning
        const QString text = prompts.calls().last().text;
        QCOMPARE(prompts.calls().last().kind, QStringLiteral("warning"));
        QVERIFY2(text.contains(QDir::toNativeSeparators(CConfigs::getLocalWaveDir())) &&
                     text.contains(QString::fromLocal8Bit(strerror(EFBIG))),
                 qPrintable(text));
        QCOMPARE(KVXUndoRedoManager::getInstance()->getUndoListSize(), 0);
        QVERIFY(f.panel->IsMusicLoaded());
        QCOMPARE(f.view()->GetMusicPath(), m_song);
        // Neither the copy nor a part of it is left behind.
        QCOMPARE(QDir(CConfigs::getLocalWaveDir()).entryList(QDir::Files | QDir::Hidden), wavesBefore);
    }

    // The chosen file is decoded, but its copy in the music folder cannot be
    // written (the folder's disk is full): the add fails with the file and the
    // system's reason, records nothing, and the previous music stays, its
    // copy included, with no part of the new copy left beside it.
    void musicWhoseFolderCopyCannotBeWrittenIsReportedAndKeepsThePrevious()
    {
        mirvo::test::ScriptedPrompts prompts;
        PanelFixture f;
        QVERIFY(f.load(m_song));
        const QDir musicFolder(CConfigs::getLocalMusicDir());
        const QStringList copiesBefore = musicFolder.entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(copiesBefore, QStringList{QStringLiteral("song.mp3")});
        const QString other = WriteMusic(m_files.path(), QStringLiteral("other.mp3"), 128, 3.0);
        QVERIFY(!other.isEmpty());
        prompts.answerButton(QMessageBox::Ok);
        prompts.answerPath(other);

        // The decoding itself has room; the disk fills up right after it, for
        // that one load only.
        DiskFullAfterNextDecode full(f.view()->GetWaveLayer());
        QVERIFY(full.armed());
        f.click("btnAddMusic");
        QVERIFY(f.settle());

        QCOMPARE(prompts.calls().size(), 2); // the file, then one warning
        QCOMPARE(prompts.calls().last().kind, QStringLiteral("warning"));
        const QString text = prompts.calls().last().text;
        const QString target = QDir::toNativeSeparators(musicFolder.filePath(QStringLiteral("other.mp3")));
        QVERIFY2(text.contains(target) && text.contains(QString::fromLocal8Bit(strerror(EFBIG))), qPrintable(text));
        QCOMPARE(KVXUndoRedoManager::getInstance()->getUndoListSize(), 0);
        QVERIFY(f.panel->IsMusicLoaded());
        QCOMPARE(f.view()->GetMusicPath(), m_song);
        QCOMPARE(musicFolder.entryList(QDir::Files | QDir::Hidden), copiesBefore);
        QFile kept(musicFolder.filePath(QStringLiteral("song.mp3")));
        QFile original(m_song);
        QVERIFY(kept.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        QVERIFY(kept.readAll() == original.readAll());

        // With room again, the same add goes through and replaces the copy.
        prompts.answerPath(other);
        f.click("btnAddMusic");
        QVERIFY(f.settle());
        QCOMPARE(prompts.calls().size(), 3);
        QCOMPARE(f.view()->GetMusicPath(), QDir::toNativeSeparators(other));
        QCOMPARE(KVXUndoRedoManager::getInstance()->getUndoListSize(), 1);
        QCOMPARE(musicFolder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("other.mp3")});
    }

    // Undo of an add brings the earlier music back, whose copy in the music
    // folder must be written again; with the disk full that copy fails: the
    // user is told which file and why, and the music the timeline shows stays
    // the project's music (a save takes what the user sees).
    void undoWhoseMusicCopyCannotBeWrittenIsReported()
    {
        mirvo::test::ScriptedPrompts prompts;
        PanelFixture f;
        QVERIFY(f.load(m_song));
        const QString other = WriteMusic(m_files.path(), QStringLiteral("other.mp3"), 128, 3.0);
        QVERIFY(!other.isEmpty());
        prompts.answerPath(other);
        f.click("btnAddMusic");
        QVERIFY(f.settle());
        QCOMPARE(KVXUndoRedoManager::getInstance()->getUndoListSize(), 1);
        const QDir musicFolder(CConfigs::getLocalMusicDir());
        QCOMPARE(musicFolder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("other.mp3")});

        DiskFullAfterNextDecode full(f.view()->GetWaveLayer());
        QVERIFY(full.armed());
        prompts.answerButton(QMessageBox::Ok);
        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        QVERIFY(f.settle());

        QCOMPARE(prompts.calls().size(), 2); // the file chosen for the add, then one warning
        QCOMPARE(prompts.calls().last().kind, QStringLiteral("warning"));
        const QString text = prompts.calls().last().text;
        const QString target = QDir::toNativeSeparators(musicFolder.filePath(QStringLiteral("song.mp3")));
        QVERIFY2(text.contains(target) && text.contains(QString::fromLocal8Bit(strerror(EFBIG))), qPrintable(text));
        QVERIFY(f.panel->IsMusicLoaded());
        QCOMPARE(f.view()->GetMusicPath(), QDir::toNativeSeparators(other));
        QCOMPARE(musicFolder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("other.mp3")});
    }

    void refusedFirstMusicLeavesNoMusic()
    {
        mirvo::test::ScriptedPrompts prompts;
        PanelFixture f;
        const QString bad = m_files.path() + QStringLiteral("/empty.mp3");
        QVERIFY(mirvo::test::writeBytes(bad, QByteArray()));
        prompts.answerButton(QMessageBox::Ok);
        prompts.answerPath(bad);
        f.click("btnAddMusic");
        QVERIFY(f.settle());
        QVERIFY(f.view()->GetMusicPath().isEmpty());
        QCOMPARE(KVXUndoRedoManager::getInstance()->getUndoListSize(), 0);
        QCOMPARE(f.live(), QStringList{QStringLiteral("btnAddMusic")});
    }

    // A line dragged with the mouse and the drag undone and redone: the line
    // comes back at its place and is not held, so the next drag from an empty
    // spot is a rubber band and moves nothing.
    void draggedLineComesBackUnpressedOnUndoAndRedo()
    {
        PanelFixture f;
        MP3Widget *view = f.view();
        view->SetCellCount(100);
        QVERIFY(view->GetMarkLines()->AddMarkLine(2, 2000.0, view)); // x 200 at zoom 3
        const int y = view->GetRulerHeight() + 40;
        const auto mouse = [view, y](QEvent::Type type, int x, Qt::MouseButtons buttons) {
            const QPoint pos(x, y);
            QMouseEvent event(type, pos, view->mapToGlobal(pos),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };
        const auto lineState = [view] { return view->GetMarkLines()->GetContainer()->getLines().value(0)->m_nState; };
        const auto linePos = [view] { return view->GetMarkLines()->GetContainer()->getLines().value(0)->getPos(); };
        mouse(QEvent::MouseButtonPress, 201, Qt::LeftButton);
        mouse(QEvent::MouseMove, 251, Qt::LeftButton);
        mouse(QEvent::MouseMove, 301, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, 301, Qt::NoButton);
        QCOMPARE(linePos(), 3000.0);

        KVXUndoRedoManager *undo = KVXUndoRedoManager::getInstance();
        for (bool undoing : {true, false}) {
            QVERIFY(undoing ? undo->executeUndoOperation() : undo->executeRedoOperation());
            QCoreApplication::sendPostedEvents();
            QCOMPARE(linePos(), undoing ? 2000.0 : 3000.0);
            QCOMPARE(lineState(), int(CMarkLine::eStateNormal));
            QVERIFY(!view->GetMarkLines()->HasPressedLine());
            const double at = linePos();
            mouse(QEvent::MouseButtonPress, 600, Qt::LeftButton);
            mouse(QEvent::MouseMove, 650, Qt::LeftButton);
            mouse(QEvent::MouseMove, 700, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, 700, Qt::NoButton);
            QCOMPARE(linePos(), at);
        }
    }

    void markLinesComeBackOnUndo()
    {
        PanelFixture f;
        f.view()->GetMarkLines()->AddMarkLine(1, 2000.0, f.view());
        QCOMPARE(f.view()->GetMarkLines()->GetContainer()->count(), 1);
        QVERIFY(KVXUndoRedoManager::getInstance()->executeUndoOperation());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.view()->GetMarkLines()->GetContainer()->count(), 0);
        QVERIFY(KVXUndoRedoManager::getInstance()->executeRedoOperation());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.view()->GetMarkLines()->GetContainer()->count(), 1);
    }
};

QTEST_MAIN(TestMusicPanel)
#include "tst_musicpanel.moc"
