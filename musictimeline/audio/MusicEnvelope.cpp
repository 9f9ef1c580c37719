/*
 * Finds the first envelope point at or after a time: a guess from the point rate, then a walk to
 * the exact boundary.
 */
#include "MusicEnvelope.h"

#include <cmath>

int MusicEnvelope::firstIndexAtOrAfter(double seconds) const
{
    if (m_values.empty() || m_nSampleRate <= 0 || !(seconds > 0.0))
        return 0;
    // At 44100 Hz the point rate is 14700, so 1.0 s guesses index 14700.
    const double guess = std::floor(seconds * pointRate());
    if (guess >= double(m_values.size()))
        return size();
    int i = int(guess);
    // Settle rounding at the boundary.
    while (i > 0 && x(i - 1) >= seconds)
        --i;
    while (i < size() && x(i) < seconds)
        ++i;
    return i;
}
