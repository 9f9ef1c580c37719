#pragma once
// Servo records shared by the program and the 3D view library.
#include <QMetaType>

// One servo: id and angle (an initial, maximum, reset or debug angle).
struct __stMotorInfo
{
    int id = 0;
    int angle = 0;
};
static_assert(sizeof(__stMotorInfo) == 8, "the servo record is two 32-bit ints");

// Why a servo angle changed.
enum TypeAngleChanged : int {
    eAngleNone = 0,
    eAngle3DPick = 1,     // picked and dragged in the 3D view
    eAnglePanelEdit = 2,  // edited in the servo control panel
    eAngleModelReset = 3, // model update or reset
    eAngleSetMotor = 5,   // single servo set
    eAngleReadBack = 6,   // read back from the robot
    eAngleManualData = 7, // pose set without smoothing
};
static_assert(sizeof(TypeAngleChanged) == 4, "registered as a 4-byte enumeration");

Q_DECLARE_METATYPE(TypeAngleChanged)
