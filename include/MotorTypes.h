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
    TAC_None = 0,
    TAC_3DView = 1,         // picked and dragged in the 3D view
    TAC_ControlPanel = 2,   // edited in the servo control panel
    TAC_ModelUpdate = 3,    // model update or reset
    TAC_SingleServo = 5,    // single servo set
    TAC_ReadBack = 6,       // read back from the robot
    TAC_NoSmoothing = 7,    // pose set without smoothing
};
static_assert(sizeof(TypeAngleChanged) == 4, "registered as a 4-byte enumeration");

Q_DECLARE_METATYPE(TypeAngleChanged)
