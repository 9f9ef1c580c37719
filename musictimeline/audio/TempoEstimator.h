#pragma once
// Tempo of music in beats per minute, estimated from an amplitude envelope.
//
// The envelope is cut into half-overlapping blocks; per block the RMS level
// and the spectral change in a low and a high band are taken, the three
// sequences are autocorrelated and combined, every candidate beat period is
// scored by the autocorrelation peaks at its multiples, weighted towards
// 130 BPM, and the best local maximum is refined from the peak positions.
// Plain double arithmetic on the caller's thread; one estimator per estimate.
#include <memory>
#include <vector>

class TempoEstimator
{
public:
    explicit TempoEstimator(float sampleRate);
    ~TempoEstimator();
    TempoEstimator(const TempoEstimator &) = delete;
    TempoEstimator &operator=(const TempoEstimator &) = delete;

    // Tempo in BPM, or 0 when none was found (too short, silent, no peak).
    double Estimate(const float *samples, int count);
    // The same in pieces: Feed the envelope as it arrives, then Finish once.
    // The result does not depend on how the input was cut.
    void Feed(const float *samples, int count);
    double Finish();

    // Geometry, for callers and tests.
    int BlockSize() const { return m_nBlock; }
    int Hop() const { return m_nHop; }
    int LowBandFirstBin() const;
    int LowBandBinCount() const;
    int HighBandFirstBin() const;
    int HighBandBinCount() const;
    // Length of the combined autocorrelation of the last estimate (0 before).
    int AutocorrelationLength() const { return m_nAcLength; }

    // The lag span searched, in blocks, for this sample rate.
    int ShortestLag() const;
    int LongestLag() const;

private:
    class DftBand;

    void ProcessBlock(const float *samples);
    double Finalise();
    double BlocksPerSecond() const;
    int MaxAutocorrelationLength() const;

    double m_dSampleRate;
    int m_nBlock = 0;
    int m_nHop = 0;
    std::unique_ptr<DftBand> m_pLow;
    std::unique_ptr<DftBand> m_pHigh;
    std::vector<double> m_block;
    std::vector<double> m_spectrum;
    std::vector<double> m_prevLow;
    std::vector<double> m_prevHigh;
    std::vector<double> m_lowChange;
    std::vector<double> m_highChange;
    std::vector<double> m_rms;
    std::vector<float> m_pending; // input not yet consumed by a block
    int m_nAcLength = 0;
};
