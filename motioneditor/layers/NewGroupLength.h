#pragma once
// A frame added as a new block at the end of the motion layer: where that is
// possible and how long the block becomes. The layer's add and the frame
// table's time field both ask here, so that the field shows what Add makes.
//
// Times are ticks of the layer; msPerTick is the layer's time scale.
namespace NewGroupLength {

// Group lengths lie between these (milliseconds).
constexpr int kMinMs = 200;
constexpr int kMaxMs = 600000;

// end - start within kMinMs .. kMaxMs, each limit whole ticks at msPerTick
// (a scale below 1 counts as 10).
float Clamp(float start, float end, int msPerTick);

// Whether an add at the cursor makes a new block: always on an empty layer,
// otherwise unless the cursor lies before the end of the last group.
bool Possible(bool hasGroups, float lastEnd, int cursorTicks);

} // namespace NewGroupLength
