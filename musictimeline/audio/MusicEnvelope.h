#pragma once
// Amplitude envelope of decoded music: one point per three PCM frames, the
// mean of the first two channels (the one channel of mono music) of that
// frame, in signed 16-bit sample units. Point i lies at 3 i / sample rate
// seconds; only the values are stored, so an hour of music stays compact.
#include <cstddef>
#include <vector>

class MusicEnvelope
{
public:
    static constexpr int kFramesPerPoint = 3;

    MusicEnvelope() = default;
    explicit MusicEnvelope(int sampleRate) : m_nSampleRate(sampleRate) {}

    int sampleRate() const { return m_nSampleRate; }
    bool isEmpty() const { return m_values.empty(); }
    int size() const { return int(m_values.size()); }
    // Time of point i in seconds.
    double x(int i) const { return m_nSampleRate > 0 ? double(i) * kFramesPerPoint / m_nSampleRate : 0.0; }
    float y(int i) const { return m_values[std::size_t(i)]; }
    // Index of the first point whose time is not before seconds (size() when none).
    int firstIndexAtOrAfter(double seconds) const;
    // Rate of the points per second (sample rate / 3).
    double pointRate() const { return double(m_nSampleRate) / kFramesPerPoint; }

    const float *data() const { return m_values.data(); }
    void reserve(std::size_t n) { m_values.reserve(n); }
    void append(float value) { m_values.push_back(value); }
    void clear()
    {
        m_values.clear();
        m_values.shrink_to_fit();
    }

private:
    int m_nSampleRate = 0;
    std::vector<float> m_values;
};
