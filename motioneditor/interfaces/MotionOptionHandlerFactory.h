#pragma once
// Factory of the motion layer's options panel (the frame table).
class ILayerOptionHandler;

// Creates the panel without parent; false only when it cannot be created.
bool CreateMotionOptionHandler(ILayerOptionHandler **out);
