/*
 * Copies the action data a run walks into plain values, so the playback thread reads none of the
 * GUI's objects.
 */
#include "PlaybackScript.h"

#include "CActionBlockDataManager.h"

namespace playback {

PlayFrameData copyFrame(const CActionBlockData &frame)
{
    PlayFrameData copy;
    copy.runTime = frame.GetRunTime();
    copy.allTime = frame.GetAllTime();
    copy.pose = frame.ExtBlockData();
    copy.pose.detach(); // a copy of its own; nothing is shared with the GUI's data
    return copy;
}

ScriptGroup copyGroup(const CActionBlockGroupManager *group)
{
    ScriptGroup copy;
    if (!group)
        return copy;
    copy.present = true;
    copy.startTime = group->GetStartTime();
    const int count = group->GetActionCount();
    // frames takes the group's action count, and a null frame leaves its slot not present, so
    // indices stay those of the data.
    copy.frames.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const CActionBlockData *frame = group->GetAt(i);
        if (!frame)
            continue;
        ScriptFrame &target = copy.frames[size_t(i)];
        target.present = true;
        target.startTicks = group->GetActionStartTimeByIndex(i);
        target.frame = copyFrame(*frame);
    }
    return copy;
}

PlayScript copyLayer(const CActionBlockDataManager *layer, int firstGroup)
{
    PlayScript script;
    if (!layer)
        return script;
    const int count = layer->GetCount();
    script.groups.resize(size_t(count));
    // qMax turns a negative firstGroup into 0; groups before it keep their default, not present.
    for (int i = qMax(0, firstGroup); i < count; ++i)
        script.groups[size_t(i)] = copyGroup(layer->GetAt(i));
    return script;
}

} // namespace playback
