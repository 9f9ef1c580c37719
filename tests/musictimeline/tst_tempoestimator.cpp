// Tempo estimate over amplitude envelopes built in the test.
#include "TempoEstimator.h"

#include <QtTest>
#include <cmath>
#include <vector>

namespace {

// Equal to 44100 / 3; at this rate the geometry test expects 160-sample blocks with an 80-sample
// hop.
constexpr float kRate = 14700.0f; // the envelope rate of music decoded at 44100 Hz

// Clicks: 10 ms bursts of a 1 kHz tone of equal strength every 60/bpm s.
std::vector<float> clicks(double bpm, double seconds, float rate = kRate)
{
    // Length is truncated to whole samples, so 20 s at kRate gives 294000 samples of silence
    // before the clicks are written.
    std::vector<float> out(std::size_t(seconds * rate), 0.0f);
    // Seconds between click starts: 0.5 s at 120 BPM, 0.6 s at 100 BPM.
    const double period = 60.0 / bpm;
    // Burst length in samples, truncated: 147 at kRate, and only 1 at a 100 Hz rate.
    const int burst = int(0.01 * rate);
    // The start time is built by repeated addition, so later clicks carry accumulated rounding; no
    // click starts at or after the end.
    for (double t = 0.0; t < seconds; t += period) {
        const std::size_t first = std::size_t(t * rate);
        // The bound stops a burst that starts near the end from writing past the buffer.
        for (int j = 0; j < burst && first + std::size_t(j) < out.size(); ++j)
            out[first + std::size_t(j)] = float(12000.0 * std::sin(2.0 * M_PI * 1000.0 * j / rate));
    }
    return out;
}

} // namespace

class TestTempoEstimator : public QObject
{
    Q_OBJECT
private slots:
    void geometryForMusicAt44100()
    {
        TempoEstimator estimator(kRate);
        QCOMPARE(estimator.BlockSize(), 160);
        QCOMPARE(estimator.Hop(), 80);
        QCOMPARE(estimator.LowBandFirstBin(), 0);
        QCOMPARE(estimator.LowBandBinCount(), 6);
        QCOMPARE(estimator.HighBandFirstBin(), 97);
        QCOMPARE(estimator.HighBandBinCount(), 1);
        QCOMPARE(estimator.ShortestLag(), 58);
        QCOMPARE(estimator.LongestLag(), 200);
    }

    void clickTracks_data()
    {
        QTest::addColumn<double>("bpm");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("120 BPM") << 120.0 << 120.0 << 0.05;
        // At 100 BPM the estimator's value at this rate is pinned as 100.06 with a looser
        // tolerance, not as exactly 100.
        QTest::newRow("100 BPM") << 100.0 << 100.06 << 0.1;
    }
    void clickTracks()
    {
        QFETCH(double, bpm);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        const std::vector<float> signal = clicks(bpm, 20.0);
        TempoEstimator estimator(kRate);
        const double tempo = estimator.Estimate(signal.data(), int(signal.size()));
        // On failure the message shows the estimated tempo to four decimals.
        QVERIFY2(std::fabs(tempo - expected) <= tolerance, qPrintable(QString::number(tempo, 'f', 4)));
        // Both values are rounded half up, so the whole-BPM result must also match.
        QCOMPARE(int(std::floor(tempo + 0.5)), int(std::floor(expected + 0.5)));
        // The span at 20 s; the next test shows it halving as the music shortens (1603 at 10 s,
        // 801 at 5 s).
        QCOMPARE(estimator.AutocorrelationLength(), 3207);
    }

    // The autocorrelation span halves with the music's length, down to nothing.
    void spanFollowsLength_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("span");
        QTest::addColumn<bool>("found");
        QTest::newRow("10 s") << 10.0 << 1603 << true;
        QTest::newRow("5 s") << 5.0 << 801 << true;
        // The length is given as 300 hops plus one block of samples and turned into seconds for
        // clicks().
        QTest::newRow("300 blocks: span equals the longest lag") << (300 * 80 + 160) / double(kRate) << 200 << true;
        // A span of 100 is shorter than the longest lag of 200, so no tempo is reported.
        QTest::newRow("1 s: shorter than the slowest beat span") << 1.0 << 100 << false;
    }
    void spanFollowsLength()
    {
        QFETCH(double, seconds);
        QFETCH(int, span);
        QFETCH(bool, found);
        const std::vector<float> signal = clicks(120.0, seconds);
        TempoEstimator estimator(kRate);
        const double tempo = estimator.Estimate(signal.data(), int(signal.size()));
        QCOMPARE(estimator.AutocorrelationLength(), span);
        // A tempo of 0.0 is how Estimate reports that nothing was found.
        QCOMPARE(tempo > 0.0, found);
    }

    void nothingToFind_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<float>("level");
        QTest::newRow("silence") << int(20 * kRate) << 0.0f;
        QTest::newRow("constant level") << int(20 * kRate) << 1000.0f;
        // Exactly one block of a constant level must still yield 0.0.
        QTest::newRow("no whole block") << 160 << 1000.0f;
        QTest::newRow("empty") << 0 << 0.0f;
    }
    void nothingToFind()
    {
        QFETCH(int, samples);
        QFETCH(float, level);
        const std::vector<float> signal(std::size_t(samples), level);
        TempoEstimator estimator(kRate);
        // Every row, including an empty buffer with a length of 0, must give exactly 0.0.
        QCOMPARE(estimator.Estimate(signal.data(), samples), 0.0);
    }

    // Music fed as it is decoded gives exactly the tempo of the whole.
    void piecesGiveTheSameTempo_data()
    {
        QTest::addColumn<int>("piece");
        QTest::newRow("one sample") << 1;
        QTest::newRow("less than a hop") << 79;
        QTest::newRow("one block") << 160;
        QTest::newRow("decoder-sized") << 49152;
    }
    void piecesGiveTheSameTempo()
    {
        QFETCH(int, piece);
        const std::vector<float> signal = clicks(100.0, 20.0);
        TempoEstimator whole(kRate);
        const double expected = whole.Estimate(signal.data(), int(signal.size()));
        TempoEstimator fed(kRate);
        // Each piece is at most `piece` samples, and min trims the last one to what remains.
        for (std::size_t at = 0; at < signal.size(); at += std::size_t(piece))
            fed.Feed(signal.data() + at, int(std::min<std::size_t>(std::size_t(piece), signal.size() - at)));
        // The comparison is exact, so where the pieces split the input must not change the result
        // at all.
        QCOMPARE(fed.Finish(), expected);
    }

    void rateTooLowForABlock()
    {
        const std::vector<float> signal = clicks(120.0, 20.0, 100.0f);
        // At 100 Hz the estimator gets a hop of 0, and Estimate must then return 0.0 rather than
        // divide or loop on it.
        TempoEstimator estimator(100.0f);
        QCOMPARE(estimator.Hop(), 0);
        QCOMPARE(estimator.Estimate(signal.data(), int(signal.size())), 0.0);
    }

    // Other envelope rates (music at 48000 and 22050 Hz) find the same tempo.
    void otherRates_data()
    {
        QTest::addColumn<float>("rate");
        // Each envelope rate is the music rate divided by 3, as kRate is for 44100 Hz.
        QTest::newRow("48000 Hz music") << 16000.0f;
        QTest::newRow("22050 Hz music") << 7350.0f;
        QTest::newRow("32000 Hz music") << float(32000.0 / 3.0);
    }
    void otherRates()
    {
        QFETCH(float, rate);
        const std::vector<float> signal = clicks(120.0, 20.0, rate);
        TempoEstimator estimator(rate);
        const double tempo = estimator.Estimate(signal.data(), int(signal.size()));
        // Across rates the test accepts any result within 1 BPM of 120.
        QVERIFY2(std::fabs(tempo - 120.0) < 1.0, qPrintable(QString::number(tempo, 'f', 4)));
    }
};

QTEST_APPLESS_MAIN(TestTempoEstimator)
#include "tst_tempoestimator.moc"
