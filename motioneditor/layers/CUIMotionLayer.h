#pragma once
// The motion layer (type 1): the robot's action groups and frames, edited in
// the frame table panel and on the music timeline.
#include "CUILayerCommonImpl.h"

class CUIMotionLayer : public CUILayerCommonImpl
{
public:
    CUIMotionLayer() = default;

    bool Connect(QWidget *parent) override;
    bool Disconnect() override;
    void CreateOptionHandler() override;
    QString GetLayerName() override;
    void OnLButtonDown(int time, int x, int y, float exactTime) override;
    void OnRButtonDown(int time) override;
    void OnSelectAt(int time) override;
    // Plays the frame at time (unless a group preview runs).
    void OnLButtonDbClick(int time) override;
    void OnCancelSelect() override;
    void OnFrameAt(int time) override;
    void SetCurrentGroupFrame(int groupId, int frameIndex) override;
    // The group name dialog, also for the motion layer.
    void ShowGroupDescription(int time) override;
    void OnMenuAction(int code, int time) override;
    void GetSelectGroupFrameIndex(int time, int *groupIndex, int *frameIndex, int *offset) override;

    // The look-up with a finer time: exactTime is used when it lies within
    // the tick time names.
    virtual void GetSelectGroupFrameIndexExact(int time, int *groupIndex, int *frameIndex, int *offset,
                                               float exactTime);

private:
    // Hands the selection to the frame table, then moves the timeline
    // cursor to time (moveCursor) or hands the selection to the timeline.
    void PublishPick(int time, int frameIndex, bool moveCursor);
    // Selects only the group at time and reports the pick.
    void SelectOnlyAt(int time, bool moveCursor);

    QWidget *m_pMotionParent = nullptr;
};
