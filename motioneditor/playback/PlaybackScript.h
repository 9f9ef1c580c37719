#pragma once
// A private copy of the action data a playback run walks. It is taken on the
// GUI thread when the run starts, so the GUI may edit, undo or reload its
// data while the playback thread plays the copy.
#include "PlaybackPieces.h"

#include <vector>

class CActionBlockData;
class CActionBlockGroupManager;
class CActionBlockDataManager;

namespace playback {

struct ScriptFrame
{
    bool present = false;    // false: the data had no frame at this index
    float startTicks = 0.0f; // absolute start of the frame in its group
    PlayFrameData frame;
};

struct ScriptGroup
{
    bool present = false; // false: the data had no group at this index
    float startTime = 0.0f;
    std::vector<ScriptFrame> frames;
};

struct PlayScript
{
    std::vector<ScriptGroup> groups;
};

PlayFrameData copyFrame(const CActionBlockData &frame);
// Empty (not present) for a null group.
ScriptGroup copyGroup(const CActionBlockGroupManager *group);
// Every group of the layer; groups before firstGroup are left empty, since a
// walk from firstGroup never reads them. No group for a null manager.
PlayScript copyLayer(const CActionBlockDataManager *layer, int firstGroup = 0);

} // namespace playback
