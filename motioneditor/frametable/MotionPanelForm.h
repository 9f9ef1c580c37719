#pragma once
// The widgets of the frame table panel, laid out in MotionPanelForm.ui with
// the object names the panel's slots are wired to by name (the panel wires
// them itself once its own connections stand).
#include "ui_MotionPanelForm.h"

class MotionPanelForm : public Ui_COptionsMotionWidget
{
};
