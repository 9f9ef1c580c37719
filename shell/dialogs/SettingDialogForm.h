#pragma once
// The preferences dialog's frame (title strip, page area, Conform and Cancel),
// laid out in SettingDialogForm.ui with the object names the style sheet
// relies on. The form connects no slots by name: the dialog connects its
// buttons itself.
#include "ui_SettingDialogForm.h"
