#pragma once
// The title bar's widgets, laid out in TitleBarForm.ui with the object names
// the style sheets and the slot connections rely on. The form connects no
// slots by name: the title bar connects its buttons itself.
#include "ui_TitleBarForm.h"
