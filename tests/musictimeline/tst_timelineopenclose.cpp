// The music view owns its wave layer and its player through std::unique_ptr;
// the wave layer owns a worker that lives on the layer's thread and goes only
// after that thread has ended. Each is opened and closed again: idle, in the
// middle of a load, and with a player made, so that the sanitizer build sees
// nothing used after it was freed and nothing left behind.
#include "CConfigs.h"
#include "MP3Player.h"
#include "MusicFixtures.h"
#include "ScriptedMedia.h"
#include "TestSupport.h"
#include "TimelineTestKit.h"
#include "WaveLayer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// kbps frames of silence at 48 kHz, about seconds long.
QString writeMusic(const QString &folder, const QString &name, double seconds)
{
    const QString path = folder + QLatin1Char('/') + name;
    const int frames = int(seconds * 48000.0 / 1152.0);
    return mirvo::test::writeBytes(path, mirvo::test::silentMp3Frames(128, frames)) ? path : QString();
}

} // namespace

class TestTimelineOpenClose : public QObject
{
    Q_OBJECT
    mirvo::test::TempHome m_home;
    QTemporaryDir m_files;
    QString m_music;

private slots:
    void initTestCase()
    {
        QDir().mkpath(CConfigs::getLocalMusicDir());
        m_music = writeMusic(m_files.path(), QStringLiteral("song.mp3"), 60.0);
        QVERIFY(!m_music.isEmpty());
    }

    void viewOpensAndCloses()
    {
        auto view = std::make_unique<MP3Widget>();
        view->resize(850, 296);
        view->show();
        QCoreApplication::processEvents();
        QVERIFY(view->GetWaveLayer());
        QVERIFY(!view->GetPlayer());
        view.reset();
    }

    void viewClosesInTheMiddleOfALoad()
    {
        auto view = std::make_unique<MP3Widget>();
        view->show();
        view->LoadMusic(m_music);
        QCoreApplication::processEvents(); // the request reaches the worker
        view.reset();                      // the worker is stopped and freed after its thread
    }

    void viewClosesWithItsPlayer()
    {
        auto view = std::make_unique<MP3Widget>();
        view->SetMediaBackendFactory([] { return new ScriptedMedia; });
        view->show();
        view->LoadMusic(m_music);
        QCoreApplication::processEvents();
        QVERIFY(view->GetWaveLayer()->WaitForIdle(60000));
        QCoreApplication::processEvents();
        QVERIFY(view->IsMusicLoaded());
        view->OnPlayMP3(0, 0, emPlayStatus(2)); // the player is made, nothing plays
        QVERIFY(view->GetPlayer());
        view.reset();
    }

    void waveLayerClosesInTheMiddleOfALoad_data()
    {
        QTest::addColumn<int>("requests");
        QTest::newRow("one load") << 1;
        QTest::newRow("load, release, load") << 3;
    }
    void waveLayerClosesInTheMiddleOfALoad()
    {
        QFETCH(int, requests);
        auto layer = std::make_unique<WaveLayer>();
        layer->OnLoadMusic(m_music);
        if (requests > 1) {
            layer->OnReleaseMusic();
            layer->OnLoadMusic(m_music);
        }
        QVERIFY(layer->IsLoading());
        layer.reset();
    }
};

QTEST_MAIN(TestTimelineOpenClose)
#include "tst_timelineopenclose.moc"
