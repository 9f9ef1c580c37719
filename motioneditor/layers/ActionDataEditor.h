#pragma once
// Edits of a layer's action data that the frame table and the timeline layers
// share, on the data alone: no widget, no selection, no repaint. Each edit
// checks everything before it changes anything, so that a refused edit
// returns false with the data untouched, and a done edit is one undo step.
// The callers show the result.
#include <QString>

#include <vector>

class CActionBlockDataManager;
class IUILayerManager;

class ActionDataEditor
{
public:
    // data may be null (every edit is refused); layerManager gives the cursor
    // time stored with the undo states (0 without one).
    ActionDataEditor(CActionBlockDataManager *data, IUILayerManager *layerManager);

    // Appends the frames of the source groups, in the given order, to the
    // target group and removes the sources. The timeline closes up: each
    // source's span leaves the timeline and the target grows by the spans it
    // took in, so later groups keep their places when the groups were side by
    // side. Refused when the target is missing or holds no frames, or when no
    // source other than the target exists (missing sources are skipped).
    bool MergeGroups(int targetId, const std::vector<int> &sourceIds);

    // Gives a group a new span (ticks) and name. Refused for a missing group,
    // an empty name or a span that ends before it starts.
    bool EditGroup(int groupId, float startTicks, float endTicks, const QString &name);

private:
    CActionBlockDataManager *m_pData;
    IUILayerManager *m_pLayerManager;
};
