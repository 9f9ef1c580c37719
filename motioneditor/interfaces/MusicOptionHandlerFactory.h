#pragma once
// Factory of the music layer's options panel (the music timeline).
class ILayerOptionHandler;

// Creates the panel without parent; false only when it cannot be created.
bool CreateMusicOptionHandler(ILayerOptionHandler **out);
