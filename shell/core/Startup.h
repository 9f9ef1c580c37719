#pragma once
// Start-up steps of the program's entry that prepare process-wide state.
#include "MotorTypes.h"
#include <vector>

class QCoreApplication;
class QString;
class QWidget;

// A write beyond the process's file size limit (ulimit -f) would kill the
// program with SIGXFSZ, unsaved edits and all. Ignored, the write fails with
// EFBIG instead and the save reports it like any other failed save.
void ignoreFileSizeSignal();

// Registers the meta types that cross queued connections.
void registerStartupMetaTypes();

// Makes the robot type of the settings current; an empty or unknown type
// selects the default and writes its text back.
void applyRobotTypeSetting();

// Reads the servo maximum angles from the robot's motor file and hands them
// to the base library (for robot type 100). An unreadable file hands over an
// empty list.
void loadServoMaxAngles(std::vector<__stMotorInfo> &list);

// Installs the language of the settings.
void applyLanguageSetting(QCoreApplication *app);

// Whether the data folder that MIRVO_HOME names can be used as named. The
// program holds file names as text; a name whose bytes that text cannot hold
// (not valid in the local encoding, UTF-8) would silently become a folder of
// another name. Such a name is refused: message (when given) receives the
// text that names the folder, and the user is told it. True when MIRVO_HOME
// is not set or its name can be used.
bool checkDataFolderName(QString *message = nullptr, QWidget *parent = nullptr);
