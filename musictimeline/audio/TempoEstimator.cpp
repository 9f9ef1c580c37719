#include "TempoEstimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kSlowestBpm = 55.0;
constexpr double kFastestBpm = 190.0;
constexpr int kBeatsPerBar = 4;
constexpr double kLowBandFrom = 0.0;
constexpr double kLowBandTo = 550.0;
constexpr double kHighBandFrom = 9000.0;
constexpr double kHighBandTo = 9001.0;
constexpr double kPreferredBpm = 130.0;
constexpr double kPi = 3.14159265358979323846;

using Doubles4 = double __attribute__((vector_size(32)));

// Sum of a[j] * b[j] for j < n, in sixteen independent running sums (vector
// lanes where the processor has them).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
double
dot(const double *a, const double *b, int n)
{
    Doubles4 s[4] = {};
    int j = 0;
    for (; j + 16 <= n; j += 16) {
        for (int v = 0; v < 4; ++v) {
            Doubles4 x, y;
            std::memcpy(&x, a + j + 4 * v, sizeof x);
            std::memcpy(&y, b + j + 4 * v, sizeof y);
            s[v] += x * y;
        }
    }
    const Doubles4 t = (s[0] + s[1]) + (s[2] + s[3]);
    double sum = (t[0] + t[1]) + (t[2] + t[3]);
    for (; j < n; ++j)
        sum += a[j] * b[j];
    return sum;
}

// Adds the products x(j) x(j - k) for j in [j0, j1) and every lag k < lags
// (k <= j) to sums. Walking j in tiles keeps the few thousand values a tile
// reads in the cache; feeding the tiles in order gives the same sums however
// the input arrives.
void accumulateTile(const std::vector<double> &x, int j0, int j1, std::vector<double> &sums)
{
    const int lags = int(sums.size());
    for (int k = 0; k < lags; ++k) {
        const int from = std::max(j0, k);
        if (from < j1)
            sums[std::size_t(k)] += dot(x.data() + from, x.data() + from - k, j1 - from);
    }
}

// The autocorrelation of the first length lags from the sums over count
// entries: means, then divided by their largest value when that is above 0.
std::vector<double> normalised(const std::vector<double> &sums, int count, int length)
{
    std::vector<double> a(std::size_t(length), 0.0);
    double largest = 0.0;
    for (int k = 0; k < length && k < count; ++k) {
        a[std::size_t(k)] = sums[std::size_t(k)] / double(count - k);
        largest = std::max(largest, a[std::size_t(k)]);
    }
    if (largest > 0.0) {
        for (double &v : a)
            v /= largest;
    }
    return a;
}

// Windows of a lag: multiples 1, 4, 8, 16, ... until a window passes the end.
template <typename Visit> void forEachWindow(int lag, int length, Visit visit)
{
    for (int c = 1;; c = (c == 1) ? kBeatsPerBar : c * 2) {
        const int start = c == 1 ? lag : c * lag - c / 4;
        const int width = c == 1 ? 1 : c / 4 + c / 2;
        if (start + width > length)
            return;
        visit(c, start, width);
    }
}

} // namespace

// One frequency band of an N-point DFT, with precomputed windowed tables.
class TempoEstimator::DftBand
{
public:
    DftBand(int n, double sampleRate, double lower, double upper) : m_n(n)
    {
        m_first = int(std::floor(lower * n) / sampleRate);
        const int last = int(std::ceil(upper * n) / sampleRate);
        m_bins = std::max(0, last - m_first + 1);
        m_sin.resize(std::size_t(m_bins) * std::size_t(n));
        m_cos.resize(std::size_t(m_bins) * std::size_t(n));
        for (int i = 0; i < m_bins; ++i) {
            for (int j = 0; j < n; ++j) {
                const double angle = double(j) * double(m_first + i) * 2.0 * kPi / n;
                const double w = 0.5 - 0.5 * std::cos(2.0 * kPi * j / n);
                m_sin[std::size_t(i) * n + j] = w * std::sin(angle);
                m_cos[std::size_t(i) * n + j] = w * std::cos(angle);
            }
        }
    }

    int First() const { return m_first; }
    int Bins() const { return m_bins; }

    void Magnitudes(const double *block, double *out) const
    {
        for (int i = 0; i < m_bins; ++i) {
            const double re = dot(block, &m_cos[std::size_t(i) * m_n], m_n);
            const double im = dot(block, &m_sin[std::size_t(i) * m_n], m_n);
            out[i] = std::sqrt(re * re + im * im);
        }
    }

private:
    int m_n;
    int m_first = 0;
    int m_bins = 0;
    std::vector<double> m_sin;
    std::vector<double> m_cos;
};

TempoEstimator::TempoEstimator(float sampleRate) : m_dSampleRate(sampleRate)
{
    m_nBlock = m_dSampleRate > 0.0 ? int(m_dSampleRate * 6.0 / kLowBandTo) : 0;
    m_nHop = m_nBlock / 2;
    if (m_nHop < 1)
        return; // below 184 samples per second: no block fits, every estimate is 0
    m_pLow = std::make_unique<DftBand>(m_nBlock, m_dSampleRate, kLowBandFrom, kLowBandTo);
    m_pHigh = std::make_unique<DftBand>(m_nBlock, m_dSampleRate, kHighBandFrom, kHighBandTo);
    m_block.assign(std::size_t(m_nBlock), 0.0);
    m_spectrum.assign(std::size_t(std::max(m_pLow->Bins(), m_pHigh->Bins())), 0.0);
    m_prevLow.assign(std::size_t(m_pLow->Bins()), 0.0);
    m_prevHigh.assign(std::size_t(m_pHigh->Bins()), 0.0);
    // The autocorrelation never spans more lags than four bars at the slowest tempo.
    const std::size_t span = std::size_t(std::max(0, MaxAutocorrelationLength()));
    m_lowSums.assign(span, 0.0);
    m_highSums.assign(span, 0.0);
    m_rmsSums.assign(span, 0.0);
}

int TempoEstimator::MaxAutocorrelationLength() const
{
    return int(BlocksPerSecond() * 60.0 / (kSlowestBpm / (kBeatsPerBar * 4)) + 0.5);
}

TempoEstimator::~TempoEstimator() = default;

int TempoEstimator::LowBandFirstBin() const
{
    return m_pLow ? m_pLow->First() : 0;
}
int TempoEstimator::LowBandBinCount() const
{
    return m_pLow ? m_pLow->Bins() : 0;
}
int TempoEstimator::HighBandFirstBin() const
{
    return m_pHigh ? m_pHigh->First() : 0;
}
int TempoEstimator::HighBandBinCount() const
{
    return m_pHigh ? m_pHigh->Bins() : 0;
}

double TempoEstimator::BlocksPerSecond() const
{
    return m_nHop > 0 ? m_dSampleRate / m_nHop : 0.0;
}

int TempoEstimator::ShortestLag() const
{
    return int(BlocksPerSecond() * 60.0 / kFastestBpm + 0.5);
}

int TempoEstimator::LongestLag() const
{
    return int(BlocksPerSecond() * 60.0 / kSlowestBpm + 0.5);
}

void TempoEstimator::ProcessBlock(const float *samples)
{
    double energy = 0.0;
    for (int j = 0; j < m_nBlock; ++j) {
        m_block[std::size_t(j)] = samples[j];
        energy += m_block[std::size_t(j)] * m_block[std::size_t(j)];
    }
    m_rms.push_back(std::sqrt(energy / m_nBlock));

    const auto bandChange = [this](const DftBand &band, std::vector<double> &previous, std::vector<double> &out) {
        band.Magnitudes(m_block.data(), m_spectrum.data());
        double change = 0.0;
        for (int i = 0; i < band.Bins(); ++i) {
            const double now = m_spectrum[std::size_t(i)];
            const double before = previous[std::size_t(i)];
            change += std::sqrt(std::fabs(now * now - before * before));
            previous[std::size_t(i)] = now;
        }
        out.push_back(change);
    };
    bandChange(*m_pLow, m_prevLow, m_lowChange);
    bandChange(*m_pHigh, m_prevHigh, m_highChange);
}

double TempoEstimator::Estimate(const float *samples, int count)
{
    Feed(samples, count);
    return Finish();
}

void TempoEstimator::Feed(const float *samples, int count)
{
    if (m_nHop < 1 || !samples || count <= 0)
        return;
    // A block is processed once a sample after it has arrived, so that the
    // last block never reaches the music's last sample. Input is read in
    // place; only what a later block still needs is kept.
    const float *input = samples;
    std::size_t size = std::size_t(count);
    if (!m_pending.empty()) {
        m_pending.insert(m_pending.end(), samples, samples + count);
        input = m_pending.data();
        size = m_pending.size();
    }
    std::size_t at = 0;
    while (at + std::size_t(m_nBlock) < size) {
        ProcessBlock(input + at);
        at += std::size_t(m_nHop);
    }
    std::vector<float> rest(input + std::min(at, size), input + size);
    m_pending.swap(rest);
    AccumulateAutocorrelation(false);
}

void TempoEstimator::AccumulateAutocorrelation(bool all)
{
    const int blocks = int(m_rms.size());
    while (m_nAcDone < blocks && (all || blocks - m_nAcDone >= kAcTile)) {
        const int end = std::min(blocks, m_nAcDone + kAcTile);
        accumulateTile(m_lowChange, m_nAcDone, end, m_lowSums);
        accumulateTile(m_highChange, m_nAcDone, end, m_highSums);
        accumulateTile(m_rms, m_nAcDone, end, m_rmsSums);
        m_nAcDone = end;
    }
}

double TempoEstimator::Finish()
{
    if (m_nHop < 1)
        return 0.0;
    AccumulateAutocorrelation(true);
    return Finalise();
}

double TempoEstimator::Finalise()
{
    const int blocks = int(m_rms.size());
    const double perSecond = BlocksPerSecond();

    int length = MaxAutocorrelationLength();
    while (length > blocks)
        length /= 2;
    m_nAcLength = length;

    const int shortest = ShortestLag();
    const int longest = LongestLag();
    if (length < longest || length <= 0)
        return 0.0;

    std::vector<double> ac = normalised(m_lowSums, blocks, length);
    const std::vector<double> highAc = normalised(m_highSums, blocks, length);
    const std::vector<double> rmsAc = normalised(m_rmsSums, blocks, length);
    for (int k = 0; k < length; ++k)
        ac[std::size_t(k)] += 0.5 * highAc[std::size_t(k)] + 0.1 * rmsAc[std::size_t(k)];

    // Scores of the candidate lags; a lag without any window has none.
    const int candidates = longest - shortest + 1;
    std::vector<double> score(std::size_t(candidates), 0.0);
    std::vector<bool> scored(std::size_t(candidates), false);
    for (int lag = shortest; lag <= longest; ++lag) {
        double sum = 0.0;
        int windows = 0;
        forEachWindow(lag, length, [&](int, int start, int width) {
            sum += *std::max_element(ac.begin() + start, ac.begin() + start + width);
            ++windows;
        });
        if (windows > 0) {
            score[std::size_t(lag - shortest)] = sum / windows;
            scored[std::size_t(lag - shortest)] = true;
        }
    }

    double low = 0.0, high = 0.0;
    bool any = false;
    for (int i = 0; i < candidates; ++i) {
        if (!scored[std::size_t(i)])
            continue;
        const double s = score[std::size_t(i)];
        low = any ? std::min(low, s) : s;
        high = any ? std::max(high, s) : s;
        any = true;
    }
    for (int i = 0; i < candidates; ++i) {
        double &s = score[std::size_t(i)];
        if (!scored[std::size_t(i)])
            continue;
        if (high > low)
            s = (s - low) / (high - low);
        const double tempo = perSecond * 60.0 / (shortest + i);
        const double r = std::fabs(kPreferredBpm - tempo) / (tempo < kPreferredBpm ? 100.0 : 80.0);
        s *= std::max(0.0, 1.0 - std::pow(r, 2.4));
    }

    int best = -1;
    for (int i = 1; i + 1 < candidates; ++i) {
        if (!scored[std::size_t(i - 1)] || !scored[std::size_t(i)] || !scored[std::size_t(i + 1)])
            continue;
        const double s = score[std::size_t(i)];
        if (s > score[std::size_t(i - 1)] && s > score[std::size_t(i + 1)] &&
            (best < 0 || s >= score[std::size_t(best)]))
            best = i;
    }
    if (best < 0)
        return 0.0;

    const int lag = shortest + best;
    double sum = 0.0;
    int counted = 0;
    forEachWindow(lag, length, [&](int c, int start, int width) {
        double largest = 0.0;
        int at = -1;
        for (int p = start; p < start + width; ++p) {
            if (ac[std::size_t(p)] > largest) {
                largest = ac[std::size_t(p)];
                at = p;
            }
        }
        if (at >= 0) {
            sum += double(at) / c;
            ++counted;
        }
    });
    return counted > 0 ? perSecond * 60.0 / (sum / counted) : perSecond * 60.0 / lag;
}
