/*
 * Fills a pose buffer from the 3D view or from a frame, owning the new[] array the source returns.
 * It counts servo pairs only over the length that was kept.
 */
#include "PoseBuffer.h"

#include "CActionBlockData.h"
#include "IKVXRobot3DView.h"
#include "MotorDataBuffer.h"

bool PoseBuffer::TakeFromView(IKVXRobot3DView *view)
{
    // Clearing first means a null or failing source leaves the buffer empty rather than holding
    // the previous pose.
    m_data.reset();
    m_nLength = 0;
    if (!view)
        return false;
    char *data = nullptr;
    int length = 0;
    const bool ok = view->GetMotorDatas(&data, length);
    m_data.reset(data); // taken over whatever the answer was
    // The length is kept only when the call succeeded and returned data.
    m_nLength = (ok && data) ? length : 0;
    return !IsEmpty();
}

bool PoseBuffer::TakeFromFrame(const CActionBlockData *frame)
{
    m_data.reset();
    m_nLength = 0;
    if (!frame)
        return false;
    char *data = nullptr;
    int length = 0;
    frame->GetExtBlockData(&data, length);
    m_data.reset(data);
    m_nLength = data ? length : 0;
    return !IsEmpty();
}

int PoseBuffer::PairCount() const
{
    return IsEmpty() ? 0 : MotorDataBuffer::PairCount(m_data.get(), m_nLength);
}
