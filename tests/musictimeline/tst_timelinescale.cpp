// Zoom table, conversions, ruler labels and the total-length rule of the
// music timeline.
#include "TimelineScale.h"

#include <QtTest>

// Every check calls static TimelineScale functions; QTEST_APPLESS_MAIN runs them without an
// application object.
class TestTimelineScale : public QObject
{
    Q_OBJECT
private slots:
    void zoomTable_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("msPerCell");
        QTest::addColumn<int>("samplesPerPixel"); // at 44100 Hz
        const int ms[] = {10, 50, 100, 1000, 5000, 10000, 60000, 300000, 600000};
        // Each value is 44100 samples × ms per cell / 100 px / 1000, truncated: 10 ms gives 4.41,
        // so 4, and 50 ms gives 22.05, so 22.
        const int samples[] = {4, 22, 44, 441, 2205, 4410, 26460, 132300, 264600};
        for (int z = 0; z < 9; ++z)
            QTest::addRow("zoom %d", z) << z << ms[z] << samples[z];
    }

    void zoomTable()
    {
        QFETCH(int, zoom);
        QFETCH(int, msPerCell);
        QFETCH(int, samplesPerPixel);
        QCOMPARE(TimelineScale::msPerCell(zoom), msPerCell);
        // Each cell spans msPerCell and each cell is 100 px wide, so pixels per ms is 100 /
        // msPerCell.
        QCOMPARE(TimelineScale::cellsToMs(2.5, zoom), 2.5 * msPerCell);
        QCOMPARE(TimelineScale::pixelsPerMs(zoom), 100.0 / msPerCell);
        // One stride of pixels is one cell of time at every zoom.
        QCOMPARE(TimelineScale::cellsToMs(1.0, zoom) * TimelineScale::pixelsPerMs(zoom), 100.0);
        QCOMPARE(TimelineScale::samplesPerPixel(44100, 100, zoom), samplesPerPixel);
        // A 95.4 s music (95 whole seconds) plus one second.
        QCOMPARE(TimelineScale::cellCountFor(96, zoom), int(std::ceil(96000.0 / msPerCell)));
    }

    void outsideTheTableConvertsNothing()
    {
        // Indexes -1 and 9 lie outside the nine-entry table: cells pass through unchanged as ms,
        // pixels per ms is 100 and no label is made.
        for (int zoom : {-1, 9}) {
            QCOMPARE(TimelineScale::cellsToMs(3.0, zoom), 3.0);
            QCOMPARE(TimelineScale::pixelsPerMs(zoom), 100.0);
            QCOMPARE(TimelineScale::rulerLabel(5, zoom), QString());
        }
    }

    void slowMusicNeverStepsByZero()
    {
        // 8000 Hz at 10 ms per cell gives 0.8 samples per pixel and a rate of 0 gives 0; both are
        // raised to 1 so the step is never zero.
        QCOMPARE(TimelineScale::samplesPerPixel(8000, 100, 0), 1);
        QCOMPARE(TimelineScale::samplesPerPixel(0, 100, 3), 1);
    }

    void rulerLabels_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("label");
        // A label is n × ms per cell: 1234 × 10 ms = 12.340 s. Milliseconds show only at zooms 0
        // to 2; at zoom 8, 7 × 600000 ms = 70 min gives 01:10:00.
        QTest::newRow("zoom 0") << 0 << 1234 << "00:00:12.340";
        QTest::newRow("zoom 1") << 1 << 21 << "00:00:01.050";
        QTest::newRow("zoom 2") << 2 << 615 << "00:01:01.500";
        QTest::newRow("zoom 3") << 3 << 75 << "00:01:15";
        QTest::newRow("zoom 4") << 4 << 13 << "00:01:05";
        QTest::newRow("zoom 5") << 5 << 400 << "01:06:40";
        QTest::newRow("zoom 6") << 6 << 61 << "01:01:00";
        QTest::newRow("zoom 7") << 7 << 13 << "01:05:00";
        QTest::newRow("zoom 8") << 8 << 7 << "01:10:00";
    }

    void rulerLabels()
    {
        QFETCH(int, zoom);
        QFETCH(int, n);
        QFETCH(QString, label);
        QCOMPARE(TimelineScale::rulerLabel(n, zoom), label);
    }

    void totalLength_data()
    {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<float>("lastEnd");
        QTest::addColumn<int>("music");
        QTest::addColumn<int>("total");
        // lastEnd is in ticks of 10 ms. The rows fit whole seconds plus 5 (12345 ticks → 123 + 5 =
        // 128) and music seconds plus 1, the larger taken, with at least 10 s.
        QTest::newRow("nothing") << false << 0.0f << -1 << 10;
        QTest::newRow("groups end at 12345 ticks") << true << 12345.0f << -1 << 128;
        QTest::newRow("groups end at 300 ticks") << true << 300.0f << -1 << 10;
        QTest::newRow("music of 37 s") << false << 0.0f << 37 << 38;
        QTest::newRow("groups longer than the music") << true << 12345.0f << 37 << 128;
        QTest::newRow("music longer than the groups") << true << 12345.0f << 200 << 201;
    }

    void totalLength()
    {
        QFETCH(bool, groups);
        QFETCH(float, lastEnd);
        QFETCH(int, music);
        QFETCH(int, total);
        QCOMPARE(TimelineScale::totalLength(groups, lastEnd, music), qint64(total));
    }

    void drawnWidthEndsWithTheTimeline()
    {
        // The width is cut to the cells left from the first visible one: 20 − 15 = 5 cells gives
        // 500 px, and 10 cells give 1000 px out of 1250.
        QCOMPARE(TimelineScale::drawnWidth(850, 0, 20), 850);
        QCOMPARE(TimelineScale::drawnWidth(850, 15, 20), 500);
        QCOMPARE(TimelineScale::drawnWidth(1250, 0, 10), 1000);
    }
};

QTEST_APPLESS_MAIN(TestTimelineScale)
#include "tst_timelinescale.moc"
