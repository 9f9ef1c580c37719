#pragma once
// The about box's widgets, laid out in DialogAboutForm.ui with the object
// names the code relies on. The form connects no slots by name: the box
// connects its close button itself.
#include "ui_DialogAboutForm.h"
