#pragma once
// The main window's widgets, laid out in MainWindowForm.ui with the object
// names that the style sheets and the by-name slot connections rely on.
#include "ui_MainWindowForm.h"
