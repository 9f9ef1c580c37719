#pragma once
// Action groups and frames as the converters and the frame exports see them:
// names as text, frame times in milliseconds, one {id, angle} pair per servo.
#include "MotorTypes.h"

#include <QString>
#include <vector>

// One frame: the pose and its times in milliseconds.
struct FrameInfo
{
    std::vector<__stMotorInfo> motors;
    float runTime = 0.0f; // time to reach the pose
    float allTime = 0.0f; // total time of the frame
};

// One action group with its frames in order.
struct GroupInfo
{
    QString name;
    std::vector<FrameInfo> frames;
};

using GroupInfoList = std::vector<GroupInfo>;
