// The music player's rules against a scripted media backend, and a real
// playback of a WAV file where the platform has audio output.
#include "MP3Player.h"
#include "ScriptedMedia.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <sndfile.h>
#include <vector>

namespace {

struct Rig
{
    ScriptedMedia *media = new ScriptedMedia;
    // The spies are made after the player, so they catch only signals sent after construction.
    MP3Player player{media, nullptr};
    QSignalSpy positions{&player, &MP3Player::SigPositionChanged};
    QSignalSpy finished{&player, &MP3Player::SigFinishPlaying};
    QSignalSpy errors{&player, &MP3Player::SigPlayError};

    QList<qulonglong> reported() const
    {
        // The first argument of each SigPositionChanged, in the order sent.
        QList<qulonglong> out;
        for (const QList<QVariant> &args : positions)
            out << args.at(0).toULongLong();
        return out;
    }
};

// Writes the given seconds of a 440 Hz sine, stereo 16-bit at 44100 Hz. i / 2 is the frame index,
// so both channels of a frame get the same sample; 3 s is 264600 shorts. Returns false if the file
// cannot be opened or not every sample is written.
bool writeSineWav(const QString &path, int seconds)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(path.toUtf8().constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> samples(std::size_t(44100 * seconds * 2));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = short(8000 * std::sin(2.0 * M_PI * 440.0 * double(i / 2) / 44100.0));
    const bool ok = sf_write_short(file, samples.data(), sf_count_t(samples.size())) == sf_count_t(samples.size());
    sf_close(file);
    return ok;
}

} // namespace

class TestMP3Player : public QObject
{
    Q_OBJECT
private slots:
    void constructionAsksForFastReports()
    {
        Rig rig;
        // The scripted media starts at -1, so 1 shows that construction set the notify interval to
        // 1 ms.
        QCOMPARE(rig.media->notifyInterval, 1);
        QVERIFY(!rig.player.IsPlaying());
    }

    void sameMediaIsNotReloaded()
    {
        Rig rig;
        rig.player.SetMedia(QStringLiteral("/music/a.wav"));
        rig.player.SetMedia(QStringLiteral("/music/a.wav"));
        // Paths are compared case-sensitively: a.wav again is skipped, while A.wav loads.
        rig.player.SetMedia(QStringLiteral("/music/A.wav"));
        QCOMPARE(rig.media->calls,
                 QStringList({QStringLiteral("media /music/a.wav"), QStringLiteral("media /music/A.wav")}));
    }

    void playStartsAtTheRangeStart_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<QString>("seek");
        QTest::newRow("range") << qint64(1000) << qint64(5000) << "seek 1000";
        // A start equal to the end seeks to 0, not 3000.
        QTest::newRow("equal start and end play from the beginning") << qint64(3000) << qint64(3000) << "seek 0";
    }
    void playStartsAtTheRangeStart()
    {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(QString, seek);
        Rig rig;
        rig.player.Play(start, end);
        QCOMPARE(rig.media->calls, QStringList({seek, QStringLiteral("play")}));
        QVERIFY(rig.player.IsPlaying());
    }

    // A report before the range start right after Play seeks again rather
    // than moving the cursor back, a bounded number of times.
    void earlyPositionsSeekAgainBoundedly()
    {
        Rig rig;
        rig.player.Play(2000, 9000);
        rig.media->calls.clear();
        rig.media->report(0);
        // The early report pauses, seeks back to the range start and plays again, and it is not
        // passed on as a position.
        QCOMPARE(rig.media->calls,
                 QStringList({QStringLiteral("pause"), QStringLiteral("seek 2000"), QStringLiteral("play")}));
        QCOMPARE(rig.positions.count(), 0);
        for (int i = 0; i < 10; ++i)
            rig.media->report(5 * i);
        QCOMPARE(rig.positions.count(), 0);
        // Counting the first, there are exactly kMaxReseeks seeks back to 2000; further early
        // reports are dropped without a seek.
        QCOMPARE(rig.media->calls.count(QStringLiteral("seek 2000")), MP3Player::kMaxReseeks);
        rig.media->report(2001); // the media plays into the range
        rig.media->report(1990); // afterwards reports go through as they are
        QCOMPARE(rig.reported(), QList<qulonglong>({2001, 1990}));
    }

    void endOfRangeFinishesOnce()
    {
        Rig rig;
        rig.player.Play(0, 1000);
        rig.media->report(500);
        rig.media->report(1000);
        // A report equal to the range end counts as the end: 1000 is still reported, then the
        // media stops and one finish is sent. 1001 and 1002 afterwards are neither reported nor
        // finish again.
        QCOMPARE(rig.finished.count(), 1);
        QVERIFY(!rig.player.IsPlaying());
        QCOMPARE(rig.media->calls.count(QStringLiteral("stop")), 1);
        rig.media->report(1001);
        rig.media->report(1002);
        QCOMPARE(rig.finished.count(), 1);
        QCOMPARE(rig.reported(), QList<qulonglong>({500, 1000}));
    }

    void rangeStartAfterEndFinishesAtEveryReport()
    {
        Rig rig;
        rig.player.Play(5000, 1000);
        rig.media->report(10);
        rig.media->report(20);
        // With start 5000 after end 1000, reports 10 and 20 each send a finish, and neither is
        // reported as a position.
        QCOMPARE(rig.finished.count(), 2);
        QCOMPARE(rig.positions.count(), 0);
        QVERIFY(!rig.player.IsPlaying());
    }

    void stopTwiceStopsTheMediaOnce()
    {
        Rig rig;
        rig.player.Play(0, 1000);
        rig.player.Stop();
        rig.player.Stop();
        QCOMPARE(rig.media->calls.count(QStringLiteral("stop")), 1);
        // The second Stop does not reach the media again, and a Stop asked for by the caller sends
        // no finish.
        QCOMPARE(rig.finished.count(), 0);
    }

    void pauseAndResumeContinueWithoutSeeking()
    {
        Rig rig;
        rig.player.Play(1000, 9000);
        rig.media->report(1500);
        rig.player.Pause();
        QVERIFY(!rig.player.IsPlaying());
        rig.media->calls.clear();
        rig.player.Resume();
        QVERIFY(rig.player.IsPlaying());
        // Resume calls only play, with no seek, so playback goes on from 1500.
        QCOMPARE(rig.media->calls, QStringList({QStringLiteral("play")}));
        rig.media->report(1600);
        QCOMPARE(rig.reported(), QList<qulonglong>({1500, 1600}));
    }

    // Playback that ends before the range end (the media ran out) still
    // tells the panel, once.
    void mediaEndingEarlyFinishes()
    {
        Rig rig;
        rig.player.Play(0, 60000);
        rig.media->setState(IMediaBackend::StoppedState);
        // The media switching to stopped on its own sends one finish; the later Stop adds none.
        QCOMPARE(rig.finished.count(), 1);
        QVERIFY(!rig.player.IsPlaying());
        rig.player.Stop();
        QCOMPARE(rig.finished.count(), 1);
    }

    void unplayableMediaIsReported_data()
    {
        QTest::addColumn<bool>("brokenBeforePlay");
        QTest::newRow("known at play") << true;
        QTest::newRow("found while playing") << false;
    }
    void unplayableMediaIsReported()
    {
        QFETCH(bool, brokenBeforePlay);
        Rig rig;
        rig.player.SetMedia(QStringLiteral("/music/missing.wav"));
        rig.media->broken = brokenBeforePlay;
        if (brokenBeforePlay)
            emit rig.media->errorOccurred(QStringLiteral("cannot play")); // while idle: kept for Play
        QCOMPARE(rig.errors.count(), 0);
        rig.player.Play(0, 1000);
        if (!brokenBeforePlay) {
            rig.media->broken = true;
            emit rig.media->errorOccurred(QStringLiteral("cannot play"));
        }
        // Either way there is one error and one finish, and playback stops; repeating the same
        // error afterwards sends nothing more.
        QCOMPARE(rig.errors.count(), 1);
        QCOMPARE(rig.finished.count(), 1);
        QVERIFY(!rig.player.IsPlaying());
        emit rig.media->errorOccurred(QStringLiteral("cannot play")); // the same failure again
        QCOMPARE(rig.errors.count(), 1);
        QCOMPARE(rig.finished.count(), 1);
    }

    // Qt Multimedia on a real WAV file; skipped where there is no audio output.
    void realPlayback()
    {
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("tone.wav"));
        QVERIFY(writeSineWav(wav, 3));
        MP3Player player;
        QSignalSpy positions(&player, &MP3Player::SigPositionChanged);
        QSignalSpy finished(&player, &MP3Player::SigFinishPlaying);
        QSignalSpy errors(&player, &MP3Player::SigPlayError);
        player.SetMedia(wav);
        player.Play(200, 900);
        // Skipped only when neither a finish nor any position arrived within 8 s; a range of 200
        // to 900 ms should finish well inside that.
        if (!finished.wait(8000) && positions.isEmpty())
            QSKIP("no audio output on this platform");
        if (!errors.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no audio output on this platform: ") + errors.first().at(0).toString()));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!positions.isEmpty());
        qulonglong last = 0;
        for (const QList<QVariant> &args : positions) {
            const qulonglong position = args.at(0).toULongLong();
            // Each position is at or past the range start and never below the one before it.
            QVERIFY2(position >= 200 && position >= last, qPrintable(QString::number(position)));
            last = position;
        }
        // The last report reached the range end.
        QVERIFY(last >= 900);
        QVERIFY(!player.IsPlaying());
    }
};

QTEST_GUILESS_MAIN(TestMP3Player)
#include "tst_mp3player.moc"
