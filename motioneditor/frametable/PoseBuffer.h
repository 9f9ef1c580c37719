#pragma once
// A pose (motor data buffer) handed out with new[], freed on every path.
#include <memory>

class CActionBlockData;
class IKVXRobot3DView;

class PoseBuffer
{
public:
    PoseBuffer() = default;

    // The 3D view's current pose; false (and empty) when it gives none.
    bool TakeFromView(IKVXRobot3DView *view);
    // A copy of a frame's pose; false (and empty) when it has none.
    bool TakeFromFrame(const CActionBlockData *frame);

    bool IsEmpty() const { return !m_data || m_nLength < 1; }
    char *Data() const { return m_data.get(); }
    int Length() const { return m_nLength; }
    // Whole servo pairs, counted from the real byte length.
    int PairCount() const;

private:
    std::unique_ptr<char[]> m_data;
    int m_nLength = 0;
};
