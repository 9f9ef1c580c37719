// The music libraries are opened when the first song needs them, not at
// start: a shown timeline without music maps none of them; decoding a song
// opens the decoder and the WAV writer; the first player opens Qt
// Multimedia's module.
#include "MP3Widget.h"
#include "MusicFixtures.h"
#include "QtMediaBackend.h"
#include "TestSupport.h"
#include "Wave.h"
#include "mp3Container.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using mirvo::test::isLibraryMapped;

class TestMusicLibraries : public QObject
{
    Q_OBJECT
    std::unique_ptr<mirvo::test::TempHome> m_home;

private slots:
    void initTestCase() { m_home = std::make_unique<mirvo::test::TempHome>(); }

    void noneBeforeTheFirstSong()
    {
        mp3Container container;
        container.resize(850, 314);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        QCoreApplication::processEvents();
        for (const char *library : {"libmpg123.so", "libsndfile.so", "libQt5Multimedia.so", "libmirvo_mediaengine.so"})
            QVERIFY2(!isLibraryMapped(library), library);
    }

    void decodingOpensTheDecoderAndTheWavWriter()
    {
        if (!mirvo::test::haveEncoder())
            QSKIP("sox and lame are needed for encoded fixtures");
        QTemporaryDir dir;
        const QString song = dir.filePath(QStringLiteral("song.mp3"));
        QString error;
        QVERIFY2(mirvo::test::makeMp3(
                     song, 44100, 2,
                     {QStringLiteral("synth"), QStringLiteral("1"), QStringLiteral("sine"), QStringLiteral("440")},
                     {QStringLiteral("-b"), QStringLiteral("128")}, &error),
                 qPrintable(error));
        Wave wave;
        QVERIFY(!isLibraryMapped("libmpg123.so")); // an empty wave opens nothing
        QVERIFY2(wave.Load(song.toUtf8().constData()), qPrintable(wave.GetErrorText()));
        QVERIFY(isLibraryMapped("libmpg123.so"));
        QVERIFY(isLibraryMapped("libsndfile.so"));
        QVERIFY(wave.GetDuration() > 0);
    }

    void theFirstPlayerOpensTheModule()
    {
        QtMediaBackend backend;
        QVERIFY2(!backend.HasError(), qPrintable(backend.ErrorText()));
        QVERIFY(isLibraryMapped("libmirvo_mediaengine.so"));
        QVERIFY(isLibraryMapped("libQt5Multimedia.so"));
        QCOMPARE(backend.GetState(), IMediaBackend::StoppedState);
    }
};

QTEST_MAIN(TestMusicLibraries)
#include "tst_musiclibraries.moc"
