/*
 * Shared rules for a block appended to the motion layer, in ticks at the layer's scale.
 */
#include "NewGroupLength.h"

namespace NewGroupLength {

namespace {
constexpr int kDefaultTimeScale = 10;
}

float Clamp(float start, float end, int msPerTick)
{
    const int scale = msPerTick >= 1 ? msPerTick : kDefaultTimeScale;
    const float d = end - start;
    // The limits are cut to whole ticks by integer division: at 10 ms per tick, 600000 / 10 =
    // 60000 and 200 / 10 = 20.
    const float maxLength = float(kMaxMs / scale);
    const float minLength = float(kMinMs / scale);
    if (d > maxLength)
        return maxLength;
    if (d < minLength)
        return minLength;
    return d;
}

bool Possible(bool hasGroups, float lastEnd, int cursorTicks)
{
    return !hasGroups || !(lastEnd > float(cursorTicks));
}

} // namespace NewGroupLength
