// Music on the timeline: load, refusal above 128 kbps, release, the copy in
// the music folder, and the cursor keeping its time through all of them.
#include "CConfigs.h"
#include "MP3Player.h"
#include "MusicFixtures.h"
#include "TestSupport.h"
#include "TimelineTestKit.h"
#include "WaveLayer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace timelinetest;

namespace {

// kbps frames of silence at 48 kHz, about seconds long.
QString WriteMusic(const QString &folder, const QString &name, int kbps, double seconds)
{
    // The name is joined with a forward slash, so the path is in Qt's form and not the native one.
    const QString path = folder + QLatin1Char('/') + name;
    // An MP3 frame carries 1152 samples, so at 48 kHz 12.6 s gives 525 frames, 20.5 s gives 854
    // (about 20.496 s) and 3.0 s gives 125.
    const int frames = int(seconds * 48000.0 / 1152.0);
    // An empty string means the write failed, which is why callers check isEmpty before loading.
    return mirvo::test::writeBytes(path, mirvo::test::silentMp3Frames(kbps, frames)) ? path : QString();
}

// Returns bare file names in the music folder; subfolders are left out, so comparisons see only
// copies of music.
QStringList MusicFolder()
{
    return QDir(CConfigs::getLocalMusicDir()).entryList(QDir::Files);
}

} // namespace

class TestTimelineMusic : public QObject
{
    Q_OBJECT
private:
    mirvo::test::TempHome m_home;
    // QTemporaryDir deletes its folder with the test object; music written here lies outside the
    // music folder, so a load has to copy it in.
    QTemporaryDir m_files;

    // QVERIFY inside this helper returns from the helper only; the calling test carries on to its
    // own checks.
    static void Settle(ViewFixture &f)
    {
        // The request reaches the layer queued, and so does its answer.
        QCoreApplication::processEvents();
        // Waits up to 20 s for the layer to finish decoding or releasing before the answer is
        // collected.
        QVERIFY(f.view()->GetWaveLayer()->WaitForIdle(20000));
        // Delivers the layer's queued answer, so the signal spies and host records are filled
        // before the checks run.
        QCoreApplication::processEvents();
    }

private slots:
    // Qt Test runs this before every test function; the folder is wiped and remade so MusicFolder
    // starts empty each time.
    void init()
    {
        QDir(CConfigs::getLocalMusicDir()).removeRecursively();
        QDir().mkpath(CConfigs::getLocalMusicDir());
    }

    void loadLaysTheMusicOutAndKeepsTheCursorTime()
    {
        ViewFixture f(8);
        const QString music = WriteMusic(m_files.path(), QStringLiteral("song.mp3"), 128, 12.6);
        QVERIFY(!music.isEmpty());
        mirvo::test::writeBytes(CConfigs::getLocalMusicDir() + QStringLiteral("/old.mp3"), "old");
        // Zoom 6 before the load; the load puts the view back to zoom 3, at 1 s per cell, while
        // the cursor keeps its 250 ticks.
        f.view()->SetZoomIndex(6);
        f.view()->SetCursorTicks(250); // 2.5 s
        QSignalSpy loaded(f.view(), &MP3Widget::SigNotifyLoadedMusic);
        f.view()->LoadMusic(music);
        Settle(f);
        QCOMPARE(loaded.size(), 1);
        QVERIFY(f.view()->IsMusicLoaded());
        QCOMPARE(f.view()->GetZoomIndex(), 3);
        QVERIFY(qAbs(f.view()->GetCurrentTime() - 250.0) < 1e-6);
        // 12.6 s is 12 whole seconds plus one gives 13 s; at 1 s per cell that is 13 cells, more
        // than the 8 visible.
        QCOMPARE(f.view()->GetTotalLength(), qint64(13)); // 12 whole seconds plus one
        QCOMPARE(f.view()->GetCellCount(), 13);
        QCOMPARE(f.host.musicChanged, 1);
        // Host info has the form path|name|whole seconds, so 12.6 s is reported as 12.
        QCOMPARE(f.host.musicInfo, QStringList{music + QStringLiteral("|song.mp3|12")});
        QCOMPARE(f.host.musicModified, QList<bool>{true});
        QVERIFY(QFileInfo::exists(f.view()->GetWavePath()));
        QCOMPARE(MusicFolder(), QStringList{"song.mp3"}); // the old copy went first
        QVERIFY(QFileInfo::exists(music));                // the chosen file stays

        // Release: the folder empties, the timeline falls back to 10 s, the
        // cursor keeps its time whatever the zoom was.
        f.view()->SetZoomIndex(1);
        QSignalSpy released(f.view(), &MP3Widget::SigNotifyReleasedMusic);
        f.view()->OnDeleteSelectedMusic();
        // The path is cleared at once, before the layer answers.
        QVERIFY(f.view()->GetMusicPath().isEmpty());
        Settle(f);
        QCOMPARE(released.size(), 1);
        QVERIFY(!f.view()->IsMusicLoaded());
        QVERIFY(MusicFolder().isEmpty());
        QCOMPARE(f.view()->GetTotalLength(), qint64(10));
        QCOMPARE(f.view()->GetZoomIndex(), 3);
        QVERIFY(qAbs(f.view()->GetCurrentTime() - 250.0) < 1e-6);
        // After release the info carries an empty path, an empty name and 0 s.
        QCOMPARE(f.host.musicInfo.last(), QStringLiteral("||0"));
        // A second delete without music does nothing.
        f.view()->OnDeleteSelectedMusic();
        Settle(f);
        QCOMPARE(released.size(), 1);
    }

    void bitRateLimit_data()
    {
        QTest::addColumn<int>("kbps");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("128 kbps") << 128 << true;
        QTest::newRow("192 kbps") << 192 << false;
    }

    void bitRateLimit()
    {
        QFETCH(int, kbps);
        QFETCH(bool, accepted);
        // Answers the warning box with Ok, so the refusal does not block the test waiting for a
        // click.
        mirvo::test::ScriptedPrompts prompts;
        prompts.answerButton(QMessageBox::Ok);
        ViewFixture f(8);
        // 20.5 s gives 854 frames, 20 whole seconds, so an accepted load reaches 21 s; a refused
        // one keeps the default 10.
        const QString music = WriteMusic(m_files.path(), QStringLiteral("rate%1.mp3").arg(kbps), kbps, 20.5);
        f.view()->LoadMusic(music);
        Settle(f);
        QCOMPARE(f.view()->IsMusicLoaded(), accepted);
        QCOMPARE(f.view()->GetTotalLength(), qint64(accepted ? 21 : 10));
        QCOMPARE(prompts.calls().size(), accepted ? 0 : 1);
        if (!accepted) {
            QCOMPARE(prompts.calls().first().kind, QStringLiteral("warning"));
            QCOMPARE(prompts.calls().first().title, QStringLiteral("MirvoRobotk7"));
            QVERIFY(prompts.calls().first().text.contains(QStringLiteral("is 192kbps")));
            QVERIFY(f.host.musicInfo.isEmpty());
            QVERIFY(MusicFolder().isEmpty());
        }
    }

    // The file is written straight into the music folder and passed with native separators, so the
    // load has to see that it is already in place.
    void musicFromTheMusicFolderIsNotCopiedOverItself()
    {
        ViewFixture f(8);
        const QString music = WriteMusic(CConfigs::getLocalMusicDir(), QStringLiteral("kept.mp3"), 128, 3.0);
        f.view()->LoadMusic(QDir::toNativeSeparators(music));
        Settle(f);
        QVERIFY(f.view()->IsMusicLoaded());
        QCOMPARE(MusicFolder(), QStringList{"kept.mp3"});
        // The size still equals the 125 generated frames, so the copy step did not truncate or
        // overwrite the file.
        QCOMPARE(QFileInfo(music).size(), qint64(mirvo::test::silentMp3Frames(128, int(3.0 * 48000 / 1152)).size()));
    }

    void unreadableMusicIsSilentAndChangesNothing()
    {
        mirvo::test::ScriptedPrompts prompts;
        ViewFixture f(8);
        const QString path = m_files.path() + QStringLiteral("/noise.mp3");
        // 4000 bytes of 'x' hold no MP3 frame header, so decoding fails.
        mirvo::test::writeBytes(path, QByteArray(4000, 'x'));
        f.view()->LoadMusic(path);
        Settle(f);
        QVERIFY(!f.view()->IsMusicLoaded());
        QCOMPARE(f.view()->GetTotalLength(), qint64(10));
        // No prompt is scripted here, and none may be raised: an unreadable file fails silently.
        QVERIFY(prompts.calls().isEmpty());
        QVERIFY(f.host.musicInfo.isEmpty());
    }

    void playerIsConnectedOnceAndLetGoOnStop()
    {
        ViewFixture f(8);
        f.view()->LoadMusic(WriteMusic(m_files.path(), QStringLiteral("play.mp3"), 128, 12.6));
        Settle(f);
        QVERIFY(f.view()->IsMusicLoaded());
        QSignalSpy finished(f.view(), &MP3Widget::SigFinishMusicPlaying);
        f.view()->OnPlayMP3(0, 0, emPlayStatus(2)); // pause: the player is made, nothing plays
        f.view()->OnPlayMP3(0, 0, emPlayStatus(2));
        MP3Player *player = f.view()->GetPlayer();
        QVERIFY(player);
        QCOMPARE(player->GetMediaPath(), f.view()->GetWavePath());
        emit player->SigFinishPlaying();
        QCOMPARE(finished.size(), 1); // one connection after two requests
        // 3000 ms at zoom 3 (0.1 px per ms) places the cursor at x 300.
        emit player->SigPositionChanged(3000);
        QCOMPARE(f.view()->GetCursorX(), 300.0);

        // After stop the player's signals no longer reach the view: the finish count and the
        // cursor stay where they were.
        f.view()->OnStopMP3();
        emit player->SigFinishPlaying();
        emit player->SigPositionChanged(6000);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(f.view()->GetCursorX(), 300.0);
        f.view()->OnPlayMP3(0, 0, emPlayStatus(3)); // the next request connects again
        emit player->SigFinishPlaying();
        QCOMPARE(finished.size(), 2);
        f.view()->OnStopMP3();
    }

    void playRequestsNeedDecodedMusic()
    {
        ViewFixture f(8);
        // Neither entry point creates a player while no music is loaded.
        f.view()->OnPlayMP3FromCur();
        f.view()->OnPlayMP3(100, 200, emPlayStatus(1));
        QVERIFY(!f.view()->GetPlayer()); // no player without music
    }
};

QTEST_MAIN(TestTimelineMusic)
#include "tst_timelinemusic.moc"
