#pragma once
// The robot type page's widgets, laid out in RobotTypeSettingWdgForm.ui. The
// page's on_<button>_clicked slots are connected by name.
#include "ui_RobotTypeSettingWdgForm.h"
