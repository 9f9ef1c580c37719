// The waveform layer: loads and releases answered in order through signals,
// and the waveform drawing rule.
#include "MusicFixtures.h"
#include "TestSupport.h"
#include "WaveLayer.h"

#include "CConfigs.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

// Registers MusicEnvelope with the meta-type system so that drawingRule_data can hold it in a
// QTest data column and drawingRule can fetch it.
Q_DECLARE_METATYPE(MusicEnvelope)

using namespace mirvo::test;

namespace {

// Points 10 ms apart (an envelope rate of 100 per second), with the given values.
MusicEnvelope envelopeOf(const QVector<float> &values)
{
    MusicEnvelope envelope(300);
    // Values are appended in the given order, so value i becomes point i; with the rate of 100
    // that drawingRule passes to WaveSegments, point i lies at i × 10 ms.
    for (float v : values)
        envelope.append(v);
    return envelope;
}

// n points alternating between +a and -a.
MusicEnvelope alternating(int n, float a)
{
    // Even indices get +a and odd ones -a, so n = 4 and a = 2 give 2, -2, 2, -2; point 1000 (10 s)
    // is positive and point 1001 is negative.
    QVector<float> values;
    for (int i = 0; i < n; ++i)
        values << (i % 2 ? -a : a);
    return envelopeOf(values);
}

} // namespace

// Each test builds its own WaveLayer; the MP3 files it loads are generated into m_dir and are
// removed with it when the test object is destroyed.
class TestWaveLayer : public QObject
{
    Q_OBJECT
private:
    TempHome m_home;
    QTemporaryDir m_dir;

    // Writes `frames` silent MP3 frames at `kbps` into m_dir and returns the path. At 48 kHz one
    // frame lasts 24 ms, so 400 frames make 9.6 s (reported as 9) and 100 frames make 2.4 s
    // (reported as 2).
    QString silent(const QString &name, int kbps, int frames)
    {
        const QString p = m_dir.filePath(name);
        writeBytes(p, silentMp3Frames(kbps, frames));
        return p;
    }

private slots:
    // Four requests are queued back to back. The answers must come only from the event loop, and
    // in request order. SigLoadingChanged fires once when the queue starts (true) and once when it
    // drains (false), not once per request.
    void answersComeQueuedAndInOrder()
    {
        const QString good = silent(QStringLiteral("good.mp3"), 128, 400); // 9.6 s
        // The failed load of this file is still answered with its bit rate, 160, but with length
        // 0.
        const QString loud = silent(QStringLiteral("loud.mp3"), 160, 100);
        WaveLayer layer;
        QStringList order;
        // The lambdas capture `order` by reference and use `this` as context; each answer is
        // recorded as text so that the final QCOMPARE checks kind, outcome and order together.
        connect(&layer, &WaveLayer::SigMusicLoaded, this, [&](bool ok, Constants::MP3Info info, int bitRate) {
            order << QStringLiteral("loaded %1 %2 %3 %4")
                         .arg(ok)
                         .arg(QFileInfo(info.strName).fileName())
                         .arg(info.nLength)
                         .arg(bitRate);
        });
        connect(&layer, &WaveLayer::SigMusicRelease, this,
                [&](bool ok) { order << QStringLiteral("released %1").arg(ok); });
        QSignalSpy loading(&layer, &WaveLayer::SigLoadingChanged);

        layer.OnLoadMusic(good);
        layer.OnReleaseMusic();
        layer.OnLoadMusic(loud);
        layer.OnReleaseMusic(); // a release right after a failed load still answers true
        QVERIFY(layer.IsLoading());
        QVERIFY(order.isEmpty()); // nothing is answered within the request itself
        // WaitForIdle processes the queued work until the layer is idle and must return true
        // within the given bound; only after this call may any answer appear in `order`.
        QVERIFY(layer.WaitForIdle(20000));
        QCOMPARE(order, QStringList({QStringLiteral("loaded 1 good.mp3 9 128"), QStringLiteral("released 1"),
                                     QStringLiteral("loaded 0 loud.mp3 0 160"), QStringLiteral("released 1")}));
        QCOMPARE(loading.count(), 2);
        QCOMPARE(loading.at(0).at(0).toBool(), true);
        QCOMPARE(loading.at(1).at(0).toBool(), false);
        QVERIFY(!layer.IsLoaded());
    }

    // A failed load clears IsLoaded and sets the error. The file name and the wave file of the
    // earlier good load are kept, so GetWavePath still returns the same path afterwards.
    void failedLoadKeepsTheLoadedMusicButIsNotLoaded()
    {
        const QString good = silent(QStringLiteral("first.mp3"), 128, 100);
        const QString bad = m_dir.filePath(QStringLiteral("notes.mp3"));
        writeBytes(bad, "just text");
        WaveLayer layer;
        layer.OnLoadMusic(good);
        QVERIFY(layer.WaitForIdle(20000));
        QVERIFY(layer.IsLoaded());
        QCOMPARE(layer.GetLastError(), Wave::NoError);
        // Kept so that the comparison at the end can show that the failed load left the previous
        // wave file in place.
        const QString wavePath = layer.GetWavePath();
        QVERIFY(QFileInfo::exists(wavePath));
        QCOMPARE(layer.GetSampleRate(), 48000);
        QCOMPARE(layer.GetDuration(), 2);

        QSignalSpy loaded(&layer, &WaveLayer::SigMusicLoaded);
        layer.OnLoadMusic(bad);
        QVERIFY(layer.WaitForIdle(20000));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toBool(), false);
        QVERIFY(!layer.IsLoaded());
        QCOMPARE(layer.GetLastError(), Wave::ErrorNotMpeg);
        QVERIFY(!layer.GetLastErrorText().isEmpty());
        QCOMPARE(layer.GetFileName(), QStringLiteral("first.mp3"));
        QCOMPARE(layer.GetWavePath(), wavePath);
    }

    // 20000 frames make 480 s of audio, so the load is still running when the layer is destroyed.
    // No SigMusicLoaded may reach the spy, even after pending events are processed.
    void destroyingDuringALoadIsSafe()
    {
        const QString longer = silent(QStringLiteral("long.mp3"), 128, 20000);
        auto layer = std::make_unique<WaveLayer>();
        QSignalSpy loaded(layer.get(), &WaveLayer::SigMusicLoaded);
        layer->OnLoadMusic(longer);
        layer.reset();
        QCoreApplication::processEvents();
        QCOMPARE(loaded.count(), 0);
    }

    // Points sit 10 ms apart and x = (t − startMs) × pixelsPerMs. An amplitude of 6553.6 lands 10
    // px from the centre line at y 50. Each expected segment runs from the newly drawn point back
    // to the previously drawn one.
    void drawingRule_data()
    {
        QTest::addColumn<MusicEnvelope>("envelope");
        QTest::addColumn<double>("startMs");
        QTest::addColumn<double>("endMs");
        QTest::addColumn<double>("pixelsPerMs");
        QTest::addColumn<int>("step");
        QTest::addColumn<QVector<QLineF>>("expected");

        // Scrolled to 10 s: points at or before 10 s are left out; the point
        // at the right edge (10.03 s) is drawn, the next one ends the drawing.
        // Positive amplitudes lie below the centre line.
        QTest::newRow("visible range only")
            << alternating(2000, 6553.6f) << 10000.0 << 10030.0 << 1.0 << 1
            << QVector<QLineF>{{QPointF(20, 60), QPointF(10, 40)}, {QPointF(30, 40), QPointF(20, 60)}};
        // 0.5 px apart on a flat line: every other point is skipped and the
        // next one is joined to the last drawn one.
        QTest::newRow("sub-pixel points skipped") << envelopeOf(QVector<float>(8, 0.0f)) << 0.0 << 1000.0 << 0.05 << 1
                                                  << QVector<QLineF>{{QPointF(1.5, 50), QPointF(0.5, 50)},
                                                                     {QPointF(2.5, 50), QPointF(1.5, 50)},
                                                                     {QPointF(3.5, 50), QPointF(2.5, 50)}};
        // A step of 3 visits points 0, 3, 6, ... also when scrolled: 10.02 s
        // (point 1002) is the first visible one on that grid.
        QTest::newRow("step grid when scrolled")
            << alternating(2000, 6553.6f) << 10000.0 << 10080.0 << 1.0 << 3
            << QVector<QLineF>{{QPointF(50, 40), QPointF(20, 60)}, {QPointF(80, 60), QPointF(50, 40)}};
        // With no points there is nothing to join, so no segment is produced.
        QTest::newRow("empty envelope") << MusicEnvelope(300) << 0.0 << 1000.0 << 1.0 << 1 << QVector<QLineF>();
    }
    void drawingRule()
    {
        QFETCH(MusicEnvelope, envelope);
        QFETCH(double, startMs);
        QFETCH(double, endMs);
        QFETCH(double, pixelsPerMs);
        QFETCH(int, step);
        QFETCH(QVector<QLineF>, expected);
        WaveDrawGeometry geometry;
        geometry.dViewStartMs = startMs;
        geometry.dViewEndMs = endMs;
        geometry.dPixelsPerMs = pixelsPerMs;
        geometry.nSamplesPerPixel = step;
        geometry.nVisibleWidth = 400;
        // WaveSegments is called statically with an envelope rate of 100 points per second, so the
        // drawing rule is tested without loading any music.
        const QVector<QLineF> lines = WaveLayer::WaveSegments(envelope, 100, geometry);
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i) {
            // Each coordinate is compared within 1e-6 instead of comparing the QLineF values
            // directly, because x comes from floating-point products such as 0.05 × 10. On a
            // mismatch, the actual segment is printed.
            QVERIFY2(std::abs(lines[i].x1() - expected[i].x1()) < 1e-6 &&
                         std::abs(lines[i].y1() - expected[i].y1()) < 1e-6 &&
                         std::abs(lines[i].x2() - expected[i].x2()) < 1e-6 &&
                         std::abs(lines[i].y2() - expected[i].y2()) < 1e-6,
                     qPrintable(QStringLiteral("segment %1: (%2,%3)-(%4,%5)")
                                    .arg(i)
                                    .arg(lines[i].x1())
                                    .arg(lines[i].y1())
                                    .arg(lines[i].x2())
                                    .arg(lines[i].y2())));
        }
    }

    // Drawing onto a null pixmap, or with a default geometry before any load, must return without
    // painting or crashing.
    void paintsBackgroundCentreLineAndWave()
    {
        WaveLayer layer;
        layer.DrawBackground(nullptr);
        QPixmap empty;
        layer.DrawWave(&empty, WaveDrawGeometry());

        layer.OnLoadMusic(silent(QStringLiteral("quiet.mp3"), 128, 100));
        QVERIFY(layer.WaitForIdle(20000));
        // Pixmap is 101 rows high, so the centre line is row 50. At 0.1 px/ms, 1000 ms span x 0 to
        // 100. The visible width of 150 bounds the centre line, which leaves x 190 as background.
        QPixmap pixmap(200, 101);
        layer.DrawBackground(&pixmap);
        QCOMPARE(pixmap.toImage().pixelColor(3, 3), QColor(51, 51, 51));
        WaveDrawGeometry geometry;
        geometry.dViewStartMs = 0;
        geometry.dViewEndMs = 1000;
        geometry.dPixelsPerMs = 0.1;
        geometry.nSamplesPerPixel = 1;
        geometry.nVisibleWidth = 150;
        layer.DrawWave(&pixmap, geometry);
        const QImage image = pixmap.toImage();
        // Silence lies on the centre line; the wave colour covers it where music is.
        QCOMPARE(image.pixelColor(50, 50), QColor(221, 141, 95));
        QCOMPARE(image.pixelColor(120, 50), QColor(Qt::red)); // the centre line spans the drawn width
        QCOMPARE(image.pixelColor(190, 50), QColor(51, 51, 51));
        // A pixel off the centre line keeps the background colour, since the silent audio has no
        // amplitude.
        QCOMPARE(image.pixelColor(100, 20), QColor(51, 51, 51));
    }
};

// QTEST_MAIN creates a GUI application object, which QPixmap and QPainter need.
QTEST_MAIN(TestWaveLayer)
#include "tst_wavelayer.moc"
