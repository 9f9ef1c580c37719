#include "TempoEstimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>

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

// Forward radix-2 FFTs of one power-of-two size, real and imaginary parts
// kept apart; the twiddle factors are computed once per size.
class Fft
{
public:
    explicit Fft(std::size_t size) : m_size(size), m_cos(size / 2), m_sin(size / 2)
    {
        for (std::size_t k = 0; k < size / 2; ++k) {
            const double angle = -2.0 * kPi * double(k) / double(size);
            m_cos[k] = std::cos(angle);
            m_sin[k] = std::sin(angle);
        }
    }

    void transform(std::vector<double> &re, std::vector<double> &im) const
    {
        const std::size_t n = m_size;
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j) {
                std::swap(re[i], re[j]);
                std::swap(im[i], im[j]);
            }
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const std::size_t half = len / 2;
            const std::size_t stride = n / len;
            for (std::size_t i = 0; i < n; i += len) {
                for (std::size_t k = 0; k < half; ++k) {
                    const double wr = m_cos[k * stride];
                    const double wi = m_sin[k * stride];
                    const std::size_t p = i + k;
                    const std::size_t q = p + half;
                    const double vr = re[q] * wr - im[q] * wi;
                    const double vi = re[q] * wi + im[q] * wr;
                    re[q] = re[p] - vr;
                    im[q] = im[p] - vi;
                    re[p] += vr;
                    im[p] += vi;
                }
            }
        }
    }

private:
    std::size_t m_size;
    std::vector<double> m_cos;
    std::vector<double> m_sin;
};

// The normalised autocorrelation of x for lags 0 .. length-1: a(k) is the
// mean of x(j) x(j - k) over j = k .. count-1; then everything is divided by
// the largest a(k) when that is above 0. The sums come from the power
// spectrum (zero-padded, so they do not wrap), which costs count log count
// instead of count x length; values are kept to nine decimals, so that lags
// whose sums are equal stay equal despite rounding in the transform.
std::vector<double> autocorrelation(const std::vector<double> &x, int length)
{
    std::vector<double> a(std::size_t(std::max(length, 0)), 0.0);
    const int count = int(x.size());
    const int lags = std::min(length, count);
    if (lags <= 0)
        return a;
    std::size_t size = 1;
    while (size < std::size_t(count) + std::size_t(lags))
        size <<= 1;
    const Fft transform(size);
    std::vector<double> re(size, 0.0);
    std::vector<double> im(size, 0.0);
    std::copy(x.begin(), x.end(), re.begin());
    transform.transform(re, im);
    for (std::size_t i = 0; i < size; ++i) {
        re[i] = re[i] * re[i] + im[i] * im[i];
        im[i] = 0.0;
    }
    transform.transform(re, im); // the power spectrum is real and even: forward = inverse x size
    double largest = 0.0;
    for (int k = 0; k < lags; ++k) {
        a[std::size_t(k)] = re[std::size_t(k)] / double(size) / double(count - k);
        largest = std::max(largest, a[std::size_t(k)]);
    }
    if (largest > 0.0) {
        for (double &v : a)
            v = std::round(v / largest * 1e9) / 1e9;
    } else {
        std::fill(a.begin(), a.end(), 0.0);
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

// Scores of the candidate lags shortest .. shortest + size - 1; a lag without
// any window has none.
struct LagScores
{
    int nShortest = 0;
    std::vector<double> score;
    std::vector<bool> scored;
    int size() const { return int(score.size()); }
};

// Each lag scores the mean of the largest autocorrelation in its windows.
LagScores scoreLags(const std::vector<double> &ac, int length, int shortest, int longest)
{
    LagScores lags;
    lags.nShortest = shortest;
    lags.score.assign(std::size_t(longest - shortest + 1), 0.0);
    lags.scored.assign(lags.score.size(), false);
    for (int lag = shortest; lag <= longest; ++lag) {
        double sum = 0.0;
        int windows = 0;
        forEachWindow(lag, length, [&](int, int start, int width) {
            sum += *std::max_element(ac.begin() + start, ac.begin() + start + width);
            ++windows;
        });
        if (windows > 0) {
            lags.score[std::size_t(lag - shortest)] = sum / windows;
            lags.scored[std::size_t(lag - shortest)] = true;
        }
    }
    return lags;
}

// Brings the scores to 0..1 and weights them towards the preferred tempo.
void weightTowardsPreferredTempo(LagScores &lags, double blocksPerSecond)
{
    double low = 0.0, high = 0.0;
    bool any = false;
    for (int i = 0; i < lags.size(); ++i) {
        if (!lags.scored[std::size_t(i)])
            continue;
        const double s = lags.score[std::size_t(i)];
        low = any ? std::min(low, s) : s;
        high = any ? std::max(high, s) : s;
        any = true;
    }
    for (int i = 0; i < lags.size(); ++i) {
        double &s = lags.score[std::size_t(i)];
        if (!lags.scored[std::size_t(i)])
            continue;
        if (high > low)
            s = (s - low) / (high - low);
        const double tempo = blocksPerSecond * 60.0 / (lags.nShortest + i);
        const double r = std::fabs(kPreferredBpm - tempo) / (tempo < kPreferredBpm ? 100.0 : 80.0);
        s *= std::max(0.0, 1.0 - std::pow(r, 2.4));
    }
}

// Index of the highest peak (a score above both scored neighbours; the last
// of equal peaks), or -1 when there is none.
int highestPeak(const LagScores &lags)
{
    int best = -1;
    for (int i = 1; i + 1 < lags.size(); ++i) {
        if (!lags.scored[std::size_t(i - 1)] || !lags.scored[std::size_t(i)] || !lags.scored[std::size_t(i + 1)])
            continue;
        const double s = lags.score[std::size_t(i)];
        if (s > lags.score[std::size_t(i - 1)] && s > lags.score[std::size_t(i + 1)] &&
            (best < 0 || s >= lags.score[std::size_t(best)]))
            best = i;
    }
    return best;
}

// The lag refined from where the autocorrelation peaks in each of its
// windows (each peak divided by its multiple), or lag when none peaks.
double refinedLag(const std::vector<double> &ac, int lag, int length)
{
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
    return counted > 0 ? sum / counted : double(lag);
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
}

double TempoEstimator::Finish()
{
    if (m_nHop < 1)
        return 0.0;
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

    // The three autocorrelations are independent: two run beside this thread.
    auto highAcLater = std::async(std::launch::async, [&] { return autocorrelation(m_highChange, length); });
    auto rmsAcLater = std::async(std::launch::async, [&] { return autocorrelation(m_rms, length); });
    std::vector<double> ac = autocorrelation(m_lowChange, length);
    const std::vector<double> highAc = highAcLater.get();
    const std::vector<double> rmsAc = rmsAcLater.get();
    for (int k = 0; k < length; ++k)
        ac[std::size_t(k)] += 0.5 * highAc[std::size_t(k)] + 0.1 * rmsAc[std::size_t(k)];

    LagScores lags = scoreLags(ac, length, shortest, longest);
    weightTowardsPreferredTempo(lags, perSecond);
    const int best = highestPeak(lags);
    if (best < 0)
        return 0.0;
    return perSecond * 60.0 / refinedLag(ac, shortest + best, length);
}
